#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Concatenate Files: one or two files after each other into a destination,
// which is written under a temporary name and put in place only when complete.
class TConcatAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.concat")
  Q_CLASSINFO("DisplayName", "Concatenate Files")
  Q_CLASSINFO("HelpTopic", "1610")
  Q_CLASSINFO("QuickHelp", "Plugins\\ConcatenateFiles.html")
  Q_CLASSINFO("Keywords", "join")
  Q_CLASSINFO("Icon", "HCONCAT")
  Q_PROPERTY(QString SourceFile1 MEMBER m_sourceFile1)
  Q_PROPERTY(QString SourceFile2 MEMBER m_sourceFile2)
  Q_PROPERTY(QString DestinationFile MEMBER m_destinationFile)
  Q_PROPERTY(TDestExistsAct DestExistsAction MEMBER m_destExistsAction)
public:
  enum TDestExistsAct : int { FailIfExists = 0, AppendIfExists = 1, OverwriteIfExists = 2 };
  Q_ENUM(TDestExistsAct)

  Q_INVOKABLE explicit TConcatAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

private:
  static const TOrvPropertyTable& PropertyTable();

  QString m_sourceFile1;
  QString m_sourceFile2;
  QString m_destinationFile;
  TDestExistsAct m_destExistsAction = FailIfExists;
};
