#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// File Compare: compares two files by date, size and MD5, then either fails
// or decides whether its child actions run.
class TOrvFileCompareAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.compare")
  Q_CLASSINFO("DisplayName", "File Compare")
  Q_CLASSINFO("HelpTopic", "6090")
  Q_CLASSINFO("QuickHelp", "Plugins\\FileCompare.html")
  Q_CLASSINFO("Icon", "FILECOMPARE")
  Q_PROPERTY(QString FileA MEMBER m_fileA)
  Q_PROPERTY(QString FileB MEMBER m_fileB)
  Q_PROPERTY(bool CompareDate MEMBER m_compareDate)
  Q_PROPERTY(bool CompareSize MEMBER m_compareSize)
  Q_PROPERTY(bool CompareMD5 MEMBER m_compareMD5)
  Q_PROPERTY(bool Fail MEMBER m_fail)
  Q_PROPERTY(bool Inverted MEMBER m_inverted)
public:
  Q_INVOKABLE explicit TOrvFileCompareAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override;
  bool Validate() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void ResetBuildStatus() override;

  // The outcome of the last run when it decides the children.
  bool RunChildren() const { return m_runChildren; }

private:
  // False once the failure was logged.
  bool FilesDiffer(const QString& fileA, const QString& fileB, bool& different);
  bool MD5Text(const QString& file, QString& text);
  static const TOrvPropertyTable& PropertyTable();

  QString m_fileA;
  QString m_fileB;
  bool m_compareDate = false;
  bool m_compareSize = false;
  bool m_compareMD5 = true;
  bool m_fail = false;
  bool m_inverted = false;

  bool m_runChildren = true;
};
