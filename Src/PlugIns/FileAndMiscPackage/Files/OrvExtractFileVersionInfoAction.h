#pragma once

#include "Core/Sdk/IActionRenameVariableReferences.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

#include <optional>

struct TVersionRec;
class TOrvVersionInfo;

// Extract Version Info: copies fields of a file's version resource into
// project variables, one "Name=Variable" pair a line.
class TOrvExtractFileVerInfoAction : public TOrvAction, public IActionRenameVariableReferences {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.versioninfo.extract")
  Q_CLASSINFO("DisplayName", "Extract Version Info")
  Q_CLASSINFO("HelpTopic", "3280")
  Q_CLASSINFO("QuickHelp", "Plugins\\ExtractFileVersion.html")
  Q_CLASSINFO("Icon", "EXTRACTFILEINFO")
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(QStringList VerInfoList MEMBER m_verInfoList)
  Q_PROPERTY(bool IgnoreIfNotFound MEMBER m_ignoreIfNotFound)
  Q_PROPERTY(bool IgnoreVerBlockMissing MEMBER m_ignoreVerBlockMissing)
public:
  Q_INVOKABLE explicit TOrvExtractFileVerInfoAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void RenameVariableReference(const QStringList& renames) override;

  // A pair's parts: the text before the first "=" and the text after it
  // (empty when the line has none).
  static QString PairName(const QString& line);
  static QString PairVariable(const QString& line);
  // The value a name stands for: a field of the record, or a custom string.
  static QString ResolveName(const QString& name, const TVersionRec& record, const TOrvVersionInfo& info);

private:
  static const TOrvPropertyTable& PropertyTable();
  // The values in list order, or nothing when the resolution failed.
  std::optional<QStringList> ResolveAll(const TVersionRec& record, const TOrvVersionInfo& info);

  QString m_fileName;
  QStringList m_verInfoList;
  bool m_ignoreIfNotFound = true;
  bool m_ignoreVerBlockMissing = false;
};
