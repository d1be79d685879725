/*
 * Declares two folder actions over one abstract base, which holds the path and the force switch as
 * Qt properties and asks each action for a bit mask. The page they share goes by that mask, so
 * what it shows for one action is settled in that action's GetFlags. Creating adds no fields of
 * its own, while deleting adds six switches, which start off, and private helpers.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Base of Create Directory and Delete Directory; GetFlags tells the shared
// page which check boxes to show.
class TFileOrDirectoryAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileOrDirectory MEMBER m_fileOrDirectory)
  Q_PROPERTY(bool Force MEMBER m_force)
public:
  // Single bits, so one int can carry several options: both together would be 16 + 64 = 80.
  static constexpr int kShowForce = 16;
  static constexpr int kShowDeleteTree = 64;

  explicit TFileOrDirectoryAction(QObject* parent = nullptr);
  void GetPropertyHelp(QStringList& list) override;
  virtual int GetFlags() = 0;

protected:
  // Bound with MEMBER, so a property write lands here with no setter in between; a check on the
  // path belongs in the action's own methods.
  QString m_fileOrDirectory;
  bool m_force = false;
};

class TCreateDirectoryAction : public TFileOrDirectoryAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.directory.create")
  Q_CLASSINFO("DisplayName", "Create Directory")
  Q_CLASSINFO("HelpTopic", "552")
  Q_CLASSINFO("QuickHelp", "Plugins\\CreateDirectory.html")
  Q_CLASSINFO("Keywords", "Folder")
  Q_CLASSINFO("Icon", "HCREATE_DIR")
public:
  // Q_INVOKABLE lets the meta-object build the action through newInstance, which cannot reach an
  // unmarked constructor.
  Q_INVOKABLE explicit TCreateDirectoryAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  // 17 is 16 + 1, so 17 & kShowForce gives 16 and the force option is on.
  int GetFlags() override { return 17; }
};

class TDeleteDirectoryAction : public TFileOrDirectoryAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.directory.delete")
  Q_CLASSINFO("DisplayName", "Delete Directory")
  Q_CLASSINFO("HelpTopic", "553")
  Q_CLASSINFO("QuickHelp", "Plugins\\DeleteDirectory.html")
  Q_CLASSINFO("Keywords", "Folder")
  Q_CLASSINFO("Icon", "HDELETE_DIR")
  Q_PROPERTY(bool DeleteTree MEMBER m_deleteTree)
  Q_PROPERTY(bool DeleteReadOnly MEMBER m_deleteReadOnly)
  Q_PROPERTY(bool DeleteHidden MEMBER m_deleteHidden)
  Q_PROPERTY(bool LogDeletedFiles MEMBER m_logDeletedFiles)
  Q_PROPERTY(bool EnableDelay MEMBER m_enableDelay)
  Q_PROPERTY(bool FailIfNoDirectory MEMBER m_failIfNoDirectory)
public:
  Q_INVOKABLE explicit TDeleteDirectoryAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  // 1 & kShowForce is 0, so the force option is off here, although the Force property is
  // inherited.
  int GetFlags() override { return 1; }

private:
  bool DeleteFolder(const QString& folder);
  void RemoveTree(const QString& folder);
  static const TOrvPropertyTable& PropertyTable();

  bool m_deleteTree = false;
  bool m_deleteReadOnly = false;
  bool m_deleteHidden = false;
  bool m_logDeletedFiles = false;
  bool m_enableDelay = false;
  bool m_failIfNoDirectory = false;
};
