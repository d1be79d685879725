#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TFileSetBaseAction.h"

#include <QString>

// Carries FileSet Copy/Move's own failure texts.
class ECopyMoveError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// FileSet Copy/Move: every file of a file set into one folder, optionally
// below the same relative folders as under the set's base folder.
class TOrvFileSetCopyMoveAction : public TFileSetBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.fileset.copymove")
  Q_CLASSINFO("DisplayName", "FileSet Copy/Move")
  Q_CLASSINFO("HelpTopic", "6330")
  Q_CLASSINFO("QuickHelp", "FileSets.html")
  Q_CLASSINFO("Icon", "FILESETCOPY")
  Q_PROPERTY(QString DestinationFolder MEMBER m_destinationFolder)
  Q_PROPERTY(bool RecreateHierarchy MEMBER m_recreateHierarchy)
  Q_PROPERTY(bool Move MEMBER m_move)
  Q_PROPERTY(bool FailIfFileNotFound MEMBER m_failIfFileNotFound)
  Q_PROPERTY(bool RefreshBefore MEMBER m_refreshBefore)
  Q_PROPERTY(TCopyOverwriteMode OverwriteMode MEMBER m_overwriteMode)
  Q_PROPERTY(bool ClearAttributes MEMBER m_clearAttributes)
public:
  enum TCopyOverwriteMode : int { owFail = 0, owOverwrite = 1, owReadOnly = 2, owIgnore = 3 };
  Q_ENUM(TCopyOverwriteMode)

  Q_INVOKABLE explicit TOrvFileSetCopyMoveAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  QString GetVerb() const { return m_move ? QStringLiteral("Moving") : QStringLiteral("Copying"); }
  // Where a listed file goes: below the destination as below the base folder, or into it directly.
  QString TargetFor(const QString& file, const QString& base, const QString& destination,
                    bool* outsideBase = nullptr) const;

protected:
  bool DoFileSetOperation(IOrvFileSet& fileSet) override;
  void DoFileOperation(const QString& source, const QString& target);
  void ProgressCallback(qint64 transferred, qint64 total);

private:
  static const TOrvPropertyTable& PropertyTable();

  QString m_destinationFolder;
  bool m_recreateHierarchy = true;
  bool m_move = false;
  bool m_failIfFileNotFound = false;
  bool m_refreshBefore = false;
  TCopyOverwriteMode m_overwriteMode = owFail;
  bool m_clearAttributes = false;

  // Run-time.
  qint64 m_bytesDone = 0;
  qint64 m_fileSize = 0;
  qint64 m_totalBytes = 0;
  int m_lastPercent = -1;
  QString m_progressText;
};
