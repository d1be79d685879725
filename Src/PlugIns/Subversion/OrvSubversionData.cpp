/*
 * Stores one value per switch in an array indexed by the switch ordinal. Each slot has room for a
 * flag and a text, and the kind in the switch table decides which one may be used. The accessors
 * check before they touch the array, so a throw leaves the stored values as they were.
 */
#include "PlugIns/Subversion/OrvSubversionData.h"

namespace {

struct TSVNOptionData {
  bool Flag = false;
  QString Argument;
};

class TOptions : public ISVNOptions {
public:
  TSVNOptionKind GetOptionKind(TSVNOption option) const override {
    CheckRange(option);
    return SVNOptionTable(option).Kind;
  }
  bool GetFlag(TSVNOption option) const override {
    Check(option, svkFlag);
    return m_data[option].Flag;
  }
  QString GetArgument(TSVNOption option) const override {
    Check(option, svkArgument);
    return m_data[option].Argument;
  }
  void SetFlag(TSVNOption option, bool value) override {
    Check(option, svkFlag);
    m_data[option].Flag = value;
  }
  void SetArgument(TSVNOption option, const QString& value) override {
    Check(option, svkArgument);
    m_data[option].Argument = value;
  }

private:
  static void CheckRange(TSVNOption option) {
    if (option < 0 || option >= kSVNOptionCount)
      throw ESVNOptionAssertion(QStringLiteral("range error in AOption argument"));
  }
  static void Check(TSVNOption option, TSVNOptionKind kind) {
    // Has to come first: the table lookup below must not see an ordinal outside 0 to 39.
    CheckRange(option);
    if (SVNOptionTable(option).Kind != kind)
      throw ESVNOptionAssertion(QStringLiteral("wrong kind of value for argument AOption"));
  }

  TSVNOptionData m_data[kSVNOptionCount];
};

}  // namespace

std::unique_ptr<ISVNOptions> CreateSVNOptions() { return std::make_unique<TOptions>(); }
