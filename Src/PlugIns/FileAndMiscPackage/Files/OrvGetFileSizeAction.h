#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Get File Size: totals one file, a mask's matches, a folder tree (a name
// ending in a separator) or a file set, and may store the total and its text.
class TOrvGetFileSizeAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.getsize")
  Q_CLASSINFO("DisplayName", "Get File Size")
  Q_CLASSINFO("HelpTopic", "8230")
  Q_CLASSINFO("QuickHelp", "Plugins\\GetFileSize.html")
  Q_CLASSINFO("Icon", "FILESIZE")
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(QString FormattedSizeVariable MEMBER m_formattedSizeVariable)
  Q_PROPERTY(QString ValueInBytesVariable MEMBER m_valueInBytesVariable)
public:
  Q_INVOKABLE explicit TOrvGetFileSizeAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  // "1023 bytes", "12.5 KB", "1,023.9 MB", "3.25 GB".
  static QString SizeText(qint64 total);

private:
  void AddTree(const QString& folder, qint64& total, int& count);
  static const TOrvPropertyTable& PropertyTable();

  QString m_fileName;
  bool m_useFileSet = false;
  QString m_fileSetName;
  QString m_formattedSizeVariable;
  QString m_valueInBytesVariable;
};
