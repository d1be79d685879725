#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

// Points a COM reference of a Visual Studio or MSBuild project at the newest
// type library registered for its ProgID.
class TOrvDotNetComReferenceFixAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.comreference.fix")
  Q_CLASSINFO("DisplayName", "Fix TlbImp Project Reference")
  Q_CLASSINFO("HelpTopic", "4220")
  Q_CLASSINFO("QuickHelp", "Plugins\\ComRefAction.html")
  Q_CLASSINFO("Icon", "ASSEMBLYUPATER")
  Q_PROPERTY(QString ProgID MEMBER m_progID)
  Q_PROPERTY(QString ReferenceName MEMBER m_referenceName)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
public:
  Q_INVOKABLE explicit TOrvDotNetComReferenceFixAction(QObject* parent = nullptr) : TOrvAction(parent) {}

  bool Execute() override;
  QString GetFormattedDescription() override;

  // The rank of a version subkey name ("2.4", "1.a"): major plus 0.minor, both read as
  // hexadecimal and the minor written in decimal; 0 for a name without ".".
  static double VersionRank(const QString& name);

private:
  QString m_progID, m_referenceName, m_projectFile;
};
