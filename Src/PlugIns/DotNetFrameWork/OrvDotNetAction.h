#pragma once

#include "Core/Sdk/OrvDotNetFramework.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// The default framework version, or "None" when the user's default is not installed.
QString GetDefaultFrameworkVersion();
// The user's default when it has a 32-bit SDK folder, else the last listed
// version with one (highest index, not highest number); "None" without any.
QString GetDefaultSDKVersion();

// The base of the actions that run one tool of an installed framework or SDK:
// picks the version (the user's default or a stored one) and the architecture,
// and resolves the tool's full path through the framework information.
class TOrvDotNetAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
public:
  enum TOrvDotNetArchitectureVer : int { dnaX86 = daX86, dnaX64 = daX64 };
  Q_ENUM(TOrvDotNetArchitectureVer)

private:
  // Declared first: SDKVersion's setter keeps a value only while the override is on.
  Q_PROPERTY(bool OverrideSDKDefault MEMBER m_overrideSDKDefault)
  Q_PROPERTY(TOrvDotNetArchitectureVer Architecture MEMBER m_architecture)
  Q_PROPERTY(QString SDKVersion READ GetSDKVersion WRITE SetSDKVersion)

public:
  explicit TOrvDotNetAction(QObject* parent = nullptr);

  virtual QString GetMinimumSDKVersion() { return QStringLiteral("v1.0"); }
  virtual int GetDotNetToolType() = 0;
  virtual QString GetDotNetTool() = 0;

  QString GetSDKVersion();
  void SetSDKVersion(const QString& version);
  bool IsValidSDKVersion(const QString& version);
  QString GetFrameWorkPath();
  QString GetSDKPath();

  bool OverrideSDKDefault() const { return m_overrideSDKDefault; }
  void SetOverrideSDKDefault(bool value) { m_overrideSDKDefault = value; }
  TOrvDotNetArchitectureVer Architecture() const { return m_architecture; }
  void SetArchitecture(TOrvDotNetArchitectureVer value) { m_architecture = value; }

  bool BeforeGetCommandLine() override;
  bool AfterGetCommandLine() override { return true; }
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override { return exitCode == 0; }
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;

protected:
  // The construction rule needs the subclass's kind and minimum, which a base
  // constructor cannot see: every concrete subclass calls this at the end of its own.
  void InitialiseSDKVersion();

private:
  QString VersionFolder(bool sdk);
  // The message for a version whose tool folder is absent; empty when the folder is there.
  QString NotInstalledMessage();

  bool m_overrideSDKDefault = false;
  TOrvDotNetArchitectureVer m_architecture = dnaX86;
  QString m_sdkVersion;
};
