#pragma once

#include "Core/Sdk/TOrvAction.h"

// Encrypts an action package (.orvap) into a password-protected package (.orvapx).
// The password is stored sealed with the action-package key: ORV_ACTIONPACKAGE_KEY when
// set, else the package's default, with which earlier project files were written. The
// default is in this file for anyone to read: it keeps the password from a casual look
// at the project file and is no protection.
class TOrvVerrinEncryptPkgAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.verrin.package.encrypt")
  Q_CLASSINFO("DisplayName", "Encrypt ActionPackage")
  Q_CLASSINFO("HelpTopic", "7750")
  Q_CLASSINFO("QuickHelp", "Plugins\\EncryptPkgAction.html")
  Q_CLASSINFO("Icon", "HEXPORTORVAP")
  Q_CLASSINFO("SerializeKeyed", "PWDCookie:ORV_ACTIONPACKAGE_KEY=yg9wk0ifd4nw517")
  Q_PROPERTY(QString ActionPackageFile MEMBER m_actionPackageFile)
  Q_PROPERTY(QString OutputEncryptedFile MEMBER m_outputEncryptedFile)
  Q_PROPERTY(QString PWDCookie READ GetPWDCookie WRITE SetPWDCookie)
  Q_PROPERTY(bool EncryptForBrindle MEMBER m_encryptForBrindle)
  Q_PROPERTY(int PackageVersion READ PackageVersion WRITE SetPackageVersion)
public:
  Q_INVOKABLE explicit TOrvVerrinEncryptPkgAction(QObject* parent = nullptr);

  void GetHiddenProperties(QStringList& list) override;
  bool Validate() override;
  bool Execute() override;

  QString GetPWDCookie() const { return m_pwdCookie; }
  void SetPWDCookie(const QString& value) { m_pwdCookie = value; }
  int PackageVersion() const { return m_packageVersion; }
  // 0 stands for the current format, 80.
  void SetPackageVersion(int value) { m_packageVersion = value == 0 ? kCurrentFormat : value; }

  static constexpr int kCurrentFormat = 80;

private:
  QString m_actionPackageFile;
  QString m_outputEncryptedFile;
  QString m_pwdCookie;
  bool m_encryptForBrindle = false;
  int m_packageVersion = kCurrentFormat;
};
