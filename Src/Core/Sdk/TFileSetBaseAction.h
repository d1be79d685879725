#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

class IOrvFileSet;

// Base of actions that work on one project file set: Execute finds the set
// named FileSetName through the project-object service and hands it to
// DoFileSetOperation, giving it back afterwards however that ends.
class ORVCORE_EXPORT TFileSetBaseAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
public:
  explicit TFileSetBaseAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;

  const QString& FileSetName() const { return m_fileSetName; }
  void SetFileSetName(const QString& name) { m_fileSetName = name; }

protected:
  virtual bool DoFileSetOperation(IOrvFileSet& fileSet) = 0;
  // Lists a set that was never listed, or whose last listing was refused, for
  // this action; False with the reason when it is refused (again), so an empty
  // list is never taken for a refusal.
  bool EnsureListed(IOrvFileSet& fileSet, QString& error);

  QString m_fileSetName;
};
