#pragma once

#include "Core/Base/OrvTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

class EXPPath : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Converts paths between absolute and relative to a base folder. Linux paths:
// "/" separates, a path is rooted when it starts with "/" or the meta
// character (a path such as %WORK%/src), and names compare with case.
class IXPPath {
public:
  virtual ~IXPPath() = default;
  virtual void SetMetaCharacter(const QString& text) = 0;
  virtual QString GetMetaCharacter() const = 0;
  // Raises EXPPath for a base that is not rooted or that climbs above its root.
  virtual void SetBasePath(const QString& path) = 0;
  virtual QString GetBasePath() const = 0;
  virtual bool RelativePath(const QString& path, QString& relative) const = 0;
  virtual bool AbsolutePath(const QString& path, QString& absolute) const = 0;
};

std::unique_ptr<IXPPath> CreateXPPath();
