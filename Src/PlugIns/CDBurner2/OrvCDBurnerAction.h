#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

// Burns files (a selection list or a file set) to the recorder a burner alias names.
class TOrvCDBurnCDAction : public TOrvCDBurnerBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.burner.burn")
  Q_CLASSINFO("DisplayName", "Burn CD/DVD")
  Q_CLASSINFO("HelpTopic", "2130")
  Q_CLASSINFO("QuickHelp", "Plugins\\BurnCD.html")
  Q_CLASSINFO("Icon", "BURNCD")
  Q_PROPERTY(QStringList FileListStr READ FileListStr WRITE SetFileListStr)
  Q_PROPERTY(QString CDBurner MEMBER m_cdBurner)
  Q_PROPERTY(bool CloseDisc MEMBER m_closeDisc)
  Q_PROPERTY(bool TestWrite MEMBER m_testWrite)
  Q_PROPERTY(bool JolietFS MEMBER m_jolietFS)
  Q_PROPERTY(bool UDFFS MEMBER m_udfFS)
  Q_PROPERTY(bool EjectAfter MEMBER m_ejectAfter)
  Q_PROPERTY(QString VolumeLabel MEMBER m_volumeLabel)
  Q_PROPERTY(bool ImportSession MEMBER m_importSession)
  Q_PROPERTY(bool FailIfFilesMissing MEMBER m_failIfFilesMissing)
  Q_PROPERTY(bool ReportFilesAdded MEMBER m_reportFilesAdded)
  Q_PROPERTY(bool FailIfBigImage MEMBER m_failIfBigImage)
  Q_PROPERTY(qint64 MaxImageSize MEMBER m_maxImageSize)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(bool IncludeHiddenFiles MEMBER m_includeHiddenFiles)
  Q_PROPERTY(QString BootImage MEMBER m_bootImage)
  Q_PROPERTY(TOrvCDBurnerBaseAction::TBurnVerification BurnVerificationLevel READ VerificationLevel WRITE SetVerificationLevel)
  Q_PROPERTY(bool PreserveFileDateTime MEMBER m_preserveFileDateTime)
public:
  Q_INVOKABLE explicit TOrvCDBurnCDAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetReadOnlyProperties(QStringList& list) override;
  bool DoAction() override;

  const TOrvPropertyTable& Table() const override;

private:
  bool m_importSession = false;
  qint64 m_maxImageSize = 640;
};

// The inspector rows of the image settings both image actions show, after their own.
const TOrvPropertyTable& OrvImageSettingRows();
const TOrvPropertyTable& OrvJolietRow();
// The default image size of new actions: the disc options of the host that loaded the
// package (an action is created before it joins a run), else 640.
int OrvDefaultMaxImageSize();
void OrvSetDiscHostServices(const TOrvServiceRegistry* services);
// Builds the image guarded as both image actions do; False after a message.
bool OrvBuildImage(TOrvAction& action, TCreateFileSystemParams& params);
