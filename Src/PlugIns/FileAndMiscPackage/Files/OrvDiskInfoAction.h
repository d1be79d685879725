#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QChar>
#include <QString>

// Get Disk Free Space: stores the free bytes of a drive in a variable. Drive
// letters stand for folders (see TOrvDriveMap).
class TCustomDiskInfoAction : public TOrvAction {
  Q_OBJECT
  // One character; stored as text, the empty text being no drive.
  Q_PROPERTY(QString Drive READ Drive WRITE SetDrive)
  Q_PROPERTY(bool DriveFromVariable MEMBER m_driveFromVariable)
  Q_PROPERTY(QString DriveVariable MEMBER m_driveVariable)
  Q_PROPERTY(QString OrvVariable MEMBER m_orvVariable)
public:
  explicit TCustomDiskInfoAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  QString Drive() const { return m_drive.isNull() ? QString() : QString(m_drive); }
  // Keeps the first character.
  void SetDrive(const QString& value) { m_drive = value.isEmpty() ? QChar() : value.at(0); }

private:
  static const TOrvPropertyTable& PropertyTable();

  QChar m_drive = QLatin1Char('C');
  bool m_driveFromVariable = false;
  QString m_driveVariable;
  QString m_orvVariable;
};

class TDiskInfoAction : public TCustomDiskInfoAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.disk.getfreespace")
  Q_CLASSINFO("DisplayName", "Get Disk Free Space")
  Q_CLASSINFO("HelpTopic", "1570")
  Q_CLASSINFO("QuickHelp", "Plugins\\DiskFreeSpace.html")
  Q_CLASSINFO("Keywords", "Drive")
  Q_CLASSINFO("Icon", "HDISKSPACE")
public:
  Q_INVOKABLE explicit TDiskInfoAction(QObject* parent = nullptr);
};
