#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"

#include <QFileInfo>

namespace {
const QString kNone = QStringLiteral("None");
}

QString GetDefaultFrameworkVersion() {
  const auto service = DotNetFrameWorkInfoService();
  const auto* entry = service->FindVersion(CLROptions()->GetDefaultVersion());
  return entry ? entry->GetVersionName() : kNone;
}

QString GetDefaultSDKVersion() {
  const auto service = DotNetFrameWorkInfoService();
  const auto* entry = service->FindVersion(CLROptions()->GetDefaultVersion());
  if (entry && !entry->GetSDKPath32().isEmpty()) return entry->GetVersionName();
  for (int i = service->GetVersionCount() - 1; i >= 0; --i)
    if (!service->GetVersionItem(i)->GetSDKPath32().isEmpty()) return service->GetVersionItem(i)->GetVersionName();
  return kNone;
}

TOrvDotNetAction::TOrvDotNetAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetLiveCapture(true);
  SetRedirectStdErr(true);
}

void TOrvDotNetAction::InitialiseSDKVersion() {
  m_overrideSDKDefault = false;
  const QString version = GetSDKVersion();
  if (IsValidSDKVersion(version)) {
    m_sdkVersion = version;
  } else {
    m_overrideSDKDefault = true;
    m_sdkVersion = GetMinimumSDKVersion();
  }
}

QString TOrvDotNetAction::GetSDKVersion() {
  if (m_overrideSDKDefault) return m_sdkVersion;
  return GetDotNetToolType() == dtkSDK ? GetDefaultSDKVersion() : GetDefaultFrameworkVersion();
}

void TOrvDotNetAction::SetSDKVersion(const QString& version) {
  if (m_overrideSDKDefault) m_sdkVersion = version;
}

bool TOrvDotNetAction::IsValidSDKVersion(const QString& version) {
  return VersionToBigInt(version) >= VersionToBigInt(GetMinimumSDKVersion());
}

QString TOrvDotNetAction::VersionFolder(bool sdk) {
  const auto service = DotNetFrameWorkInfoService();
  const auto* entry = service->FindVersion(GetSDKVersion());
  if (!entry) return {};
  const bool x64 = m_architecture == dnaX64;
  if (sdk) return x64 ? entry->GetSDKPath64() : entry->GetSDKPath32();
  return x64 ? entry->GetFrameworkPath64() : entry->GetFrameworkPath32();
}

QString TOrvDotNetAction::GetFrameWorkPath() { return VersionFolder(false); }
QString TOrvDotNetAction::GetSDKPath() { return VersionFolder(true); }

bool TOrvDotNetAction::BeforeGetCommandLine() {
  const QString version = GetSDKVersion();
  if (!IsValidSDKVersion(version)) {
    SendMessage(QStringLiteral("The current SDK version (") + version +
                    QStringLiteral(") is less than the minimum version required (") + GetMinimumSDKVersion() +
                    u')',
                stError);
    return false;
  }
  const QString missing = NotInstalledMessage();
  if (missing.isEmpty()) return true;
  SendMessage(missing, stError);
  if (DotNetFrameWorkInfoService()->GetVersionCount() == 0) SendMessage(OrvDotNetNotFoundHint(), stError);
  return false;
}

QString TOrvDotNetAction::NotInstalledMessage() {
  const int kind = GetDotNetToolType();
  if (kind == dtkPlain) return {};
  QString folder;
  if (kind == dtkFramework) folder = GetFrameWorkPath();
  else if (kind == dtkSDK) folder = GetSDKPath();
  else folder = GetFrameWorkPath().isEmpty() ? GetSDKPath() : GetFrameWorkPath();
  if (!folder.isEmpty()) return {};

  QString shown = GetSDKVersion();
  if (m_architecture == dnaX64) shown += QStringLiteral(" 64-bit");
  const QString what = kind == dtkFramework ? QStringLiteral("The .NET Framework version you are trying to use (")
                       : kind == dtkSDK     ? QStringLiteral("The .NET SDK version you are trying to use (")
                                            : QStringLiteral("The .NET Framework or SDK version you are trying to use (");
  return what + shown +
         QStringLiteral(") is not installed. Change the version in the action properties or the default in the "
                        "Orvanto Options.");
}

QString TOrvDotNetAction::GetExecutable() {
  const auto service = DotNetFrameWorkInfoService();
  const auto* entry = service->FindVersion(GetSDKVersion());
  if (!entry) return {};
  const int kind = GetDotNetToolType();
  const QString tool = GetDotNetTool();
  if (kind == dtkPlain) return tool;
  if (kind == dtkFramework || kind == dtkSDK) return entry->GetToolPath(tool, kind, m_architecture);
  const QString framework = entry->GetToolPath(tool, dtkFramework, m_architecture);
  if (!framework.isEmpty() && QFileInfo::exists(framework)) return framework;
  return entry->GetToolPath(tool, dtkSDK, m_architecture);
}

QString TOrvDotNetAction::GetStartingDir(const QString& defaultDir) {
  const QString exe = GetExecutable();
  if (exe.isEmpty() || !exe.contains(u'/')) return defaultDir;
  return QFileInfo(exe).absolutePath();
}

bool TOrvDotNetAction::Validate() {
  bool result = TOrvExecuteAbstractAction::Validate();
  const bool noneInstalled = DotNetFrameWorkInfoService()->GetVersionCount() == 0;
  // The default is looked at even when a version is stored.
  if (GetDotNetToolType() == dtkSDK && GetDefaultSDKVersion() == kNone) {
    AddError(QStringLiteral(".NET SDK"),
             QStringLiteral("No .NET SDKs are currently installed. You will need to install at least one .NET "
                            "Framework SDK in order to use this action.") +
                 (noneInstalled ? u' ' + OrvDotNetNotFoundHint() : QString()));
    return false;
  }
  // A run would stop at once for want of the tool's folder: say so before it starts.
  if (IsValidSDKVersion(GetSDKVersion())) {
    const QString missing = NotInstalledMessage();
    if (!missing.isEmpty()) {
      AddError(QStringLiteral(".NET Framework"), missing + (noneInstalled ? u' ' + OrvDotNetNotFoundHint() : QString()));
      result = false;
    }
  }
  return result;
}

void TOrvDotNetAction::GetHiddenProperties(QStringList& list) {
  TOrvExecuteAbstractAction::GetHiddenProperties(list);
  list << QStringLiteral("SDKVersion");
}
