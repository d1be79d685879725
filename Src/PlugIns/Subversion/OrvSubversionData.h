#pragma once

#include "Core/Base/OrvTypes.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"

#include <QString>

#include <memory>

// A misuse of the switch store: an option outside the table or of the other kind.
class ESVNOptionAssertion : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// The current value of every switch of one action: a flag for a flag-kind
// switch, a text for an argument-kind one. A wrong ordinal or kind raises
// ESVNOptionAssertion and changes nothing.
class ISVNOptions {
public:
  virtual ~ISVNOptions() = default;
  virtual TSVNOptionKind GetOptionKind(TSVNOption option) const = 0;
  virtual bool GetFlag(TSVNOption option) const = 0;
  virtual QString GetArgument(TSVNOption option) const = 0;
  virtual void SetFlag(TSVNOption option, bool value) = 0;
  virtual void SetArgument(TSVNOption option, const QString& value) = 0;
};

std::unique_ptr<ISVNOptions> CreateSVNOptions();
