/*
 * Declares the action that creates an ISO file, with its file selection, file system and size
 * settings as Qt properties. Most of the values live in the base class; the ISO path, the size
 * limit and the step that writes the file are its own.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

// Builds the image Burn CD/DVD would burn and writes it to an ISO file; no recorder.
class TOrvCDCreateISOAction : public TOrvCDBurnerBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.iso.create")
  Q_CLASSINFO("DisplayName", "Create ISO Image")
  Q_CLASSINFO("HelpTopic", "2140")
  Q_CLASSINFO("QuickHelp", "Plugins\\CreateISO.html")
  Q_CLASSINFO("Icon", "CREATEISO")
  Q_PROPERTY(QStringList FileListStr READ FileListStr WRITE SetFileListStr)
  Q_PROPERTY(bool JolietFS MEMBER m_jolietFS)
  Q_PROPERTY(bool UDFFS MEMBER m_udfFS)
  Q_PROPERTY(QString VolumeLabel MEMBER m_volumeLabel)
  Q_PROPERTY(QString ISOFile MEMBER m_isoFile)
  Q_PROPERTY(bool FailIfFilesMissing MEMBER m_failIfFilesMissing)
  Q_PROPERTY(bool ReportFilesAdded MEMBER m_reportFilesAdded)
  Q_PROPERTY(bool FailIfBigImage MEMBER m_failIfBigImage)
  Q_PROPERTY(int MaxImageSize MEMBER m_maxImageSize)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(bool IncludeHiddenFiles MEMBER m_includeHiddenFiles)
  Q_PROPERTY(QString BootImage MEMBER m_bootImage)
  Q_PROPERTY(bool PreserveFileDateTime MEMBER m_preserveFileDateTime)
public:
  Q_INVOKABLE explicit TOrvCDCreateISOAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  // Tells the base class that this action works without a recorder.
  bool UseDrive() override { return false; }
  bool DoAction() override;

  const TOrvPropertyTable& Table() const override;

private:
  // Needs params after a successful OrvBuildImage, and reads their stream to the end. The caller
  // still has to clean them up.
  bool WriteIso(TCreateFileSystemParams& params, const QString& isoFile);

  // The unexpanded text; WriteIso is given the expanded path instead.
  QString m_isoFile;
  // Only a starting value, as the constructor overwrites it. The page shows the number in MB.
  int m_maxImageSize = 640;
};
