/*
 * Answers the probe's requests about Delphi project files. A call takes its arguments from the
 * JSON request, runs the matching reader or writer, and returns its result, often with the error
 * text and the object it filled. Objects are turned into JSON and back through Qt's property
 * system, so a property added to one of them needs no change here. AnswerProjectFileCall is the
 * way in: it passes the request to Answer and makes sure that a failed action reaches the probe's
 * main loop as a standard exception.
 */
#include "ProjectFileCalls.h"

#include "Core/Host/OrvHost.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvBuildLog.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvVersionInformation.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiFileUtil.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiVersionInfo.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvPlatformSDK.h"

#include <QJsonArray>
#include <QMetaEnum>
#include <QMetaProperty>

#include <stdexcept>

namespace {

// A missing key, or a value that is not a string, gives an empty string, so optional arguments can
// simply be left out of a request.
QString Text(const QJsonObject& request, const char* key) { return request.value(QLatin1String(key)).toString(); }

TCompilerVersion VersionOf(const QJsonObject& request) {
  const QString name = Text(request, "Version");
  const int version = CompilerVersionFromName(name);
  // A negative number marks an unknown name, so it has to be caught before the cast to the enum.
  if (version < 0) throw std::invalid_argument(("Unknown compiler version \"" + name + "\"").toStdString());
  return TCompilerVersion(version);
}

// Turns the setting names into a bit set in which a member's value is its bit position: a member
// with value 3 sets bit 3, which adds 8. No "Settings" in the request gives 0, the empty set.
TOrvUseProjectSettings SettingsOf(const QJsonObject& request) {
  TOrvUseProjectSettings settings = 0;
  const QMetaEnum members = QMetaEnum::fromType<TOrvUseProjectSetting>();
  for (const QJsonValue& item : request.value(QStringLiteral("Settings")).toArray()) {
    bool ok = false;
    const int member = members.keyToValue(item.toString().toLatin1().constData(), &ok);
    // One unknown name fails the whole request. The check must stay ahead of the shift, since
    // keyToValue gives -1 for an unknown key.
    if (!ok) throw std::invalid_argument(("Unknown setting \"" + item.toString() + "\"").toStdString());
    settings |= 1u << member;
  }
  return settings;
}

// Enum values go out as their key names, so a request and its reply can be read without knowing
// the numbers. A value without a key becomes an empty string.
QJsonValue ToJson(const QMetaProperty& property, const QVariant& value) {
  if (property.isEnumType()) return QLatin1String(property.enumerator().valueToKey(value.toInt()));
  if (value.typeId() == QMetaType::QStringList) return QJsonArray::fromStringList(value.toStringList());
  return QJsonValue::fromVariant(value);
}

QJsonObject PropertiesOf(const QObject& object) {
  QJsonObject out;
  const QMetaObject* meta = object.metaObject();
  // Starts at the first property of the object's own class, so inherited ones, such as QObject's
  // objectName, are left out.
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    out.insert(QLatin1String(property.name()), ToJson(property, property.read(&object)));
  }
  return out;
}

// Adds values read through getters to those found as properties. An insert replaces an entry of
// the same name, so a property called "NoConfig", say, would be hidden by the getter's value.
QJsonObject OptionsOf(const TDelphiCompilerOptions& options) {
  QJsonObject out = PropertiesOf(options);
  out.insert(QStringLiteral("WarningsLevel"), QLatin1String(QMetaEnum::fromType<TCodeGearTriState>().valueToKey(
                                                  options.GetWarningsLevel())));
  out.insert(QStringLiteral("TargetExtension"), options.GetTargetExtension());
  out.insert(QStringLiteral("ProjectIcon"), options.GetProjectIcon());
  out.insert(QStringLiteral("NoConfig"), options.GetNoConfig());
  QJsonObject sdks;
  const QMetaEnum platforms = QMetaEnum::fromType<TPlatform>();
  // Goes through the enum's keys, so a platform added to TPlatform shows up in the reply by
  // itself.
  for (int i = 0; i < platforms.keyCount(); ++i)
    sdks.insert(QLatin1String(platforms.key(i)), options.GetPlatformSDK(TPlatform(platforms.value(i))));
  out.insert(QStringLiteral("PlatformSDK"), sdks);
  return out;
}

// The reverse of PropertiesOf, except that it finds inherited properties too. It throws at the
// first bad name, with the properties before it already set; the one caller fills a local object
// and saves only afterwards, so nothing reaches the project file then.
void SetProperties(QObject& object, const QJsonObject& values) {
  const QMetaObject* meta = object.metaObject();
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int index = meta->indexOfProperty(it.key().toLatin1().constData());
    if (index < 0 || !meta->property(index).isWritable())
      throw std::invalid_argument(("Unknown or read-only property \"" + it.key() + "\"").toStdString());
    // A JSON array becomes a QVariantList, so it is turned into the QStringList that list
    // properties hold.
    const QVariant value = it->isArray() ? QVariant(it->toVariant().toStringList()) : it->toVariant();
    meta->property(index).write(&object, value);
  }
}

}  // namespace

namespace {

// Returns nullopt when the call is not one of those handled here, which leaves the caller free to
// report it as unknown.
std::optional<QJsonObject> Answer(const QString& call, const QJsonObject& request, TOrvHost& host) {
  const QString projectFile = Text(request, "ProjectFile");
  // Starts with the text from the request rather than empty, so a test can see whether a call
  // replaces the error text or leaves it alone.
  QString errorMsg = Text(request, "ErrorMsg");
  const QJsonObject notCreated{{QStringLiteral("Created"), false}};

  if (call == QLatin1String("LoadSettings") || call == QLatin1String("LoadTarvelSettings")) {
    const auto loader = CreateSettingsLoader(VersionOf(request));
    // No loader for this version is answered with "Created" false, which a test can tell from a
    // loader that ran and returned false.
    if (!loader) return notCreated;
    if (call == QLatin1String("LoadTarvelSettings")) {
      QStringList variables;
      const bool result = loader->LoadTarvelSettings(projectFile, Text(request, "Platform"), variables, errorMsg);
      return QJsonObject{{QStringLiteral("Result"), result}, {QStringLiteral("ErrorMsg"), errorMsg},
                         {QStringLiteral("Variables"), QJsonArray::fromStringList(variables)}};
    }
    // A new object for every request, so nothing carries over from an earlier one. The options are
    // sent back even when the result is false, which shows how far a failed load got.
    TDelphiCompilerOptions options;
    const bool result = loader->LoadSettings(projectFile, SettingsOf(request), Text(request, "ConfigName"),
                                             Text(request, "Platform"), options, errorMsg);
    return QJsonObject{{QStringLiteral("Result"), result}, {QStringLiteral("ErrorMsg"), errorMsg},
                       {QStringLiteral("Options"), OptionsOf(options)}};
  }
  if (call == QLatin1String("GetProjectResources")) {
    QStringList list;
    const bool result = CreateProjectResourceLoader(VersionOf(request))->GetProjectResources(projectFile, list, errorMsg);
    return QJsonObject{{QStringLiteral("Result"), result}, {QStringLiteral("ErrorMsg"), errorMsg},
                       {QStringLiteral("List"), QJsonArray::fromStringList(list)}};
  }
  if (call == QLatin1String("GetRIDLFileName")) {
    // Starts as the request's file name, and the reply carries it as it stands after the call.
    QString ridl = Text(request, "RIDLFile");
    const bool result = CreateRIDLLocator(VersionOf(request))->GetRIDLFileName(projectFile, ridl, errorMsg);
    return QJsonObject{{QStringLiteral("Result"), result}, {QStringLiteral("ErrorMsg"), errorMsg},
                       {QStringLiteral("RIDLFile"), ridl}};
  }
  if (call == QLatin1String("LoadVersionInfo") || call == QLatin1String("SaveVersionInfo")) {
    TOrvNullLog log;
    // The filer's callback holds a reference to this context, so the context must be declared
    // before the filer and outlive it.
    TOrvRunContext context(log);
    context.AttachHost(host.Services(), host.SystemVariables());
    const auto filer = CreateVersionInfoFiler(VersionOf(request), Text(request, "Platform"), Text(request, "ConfigName"),
                                              [&](const QString& text) { return context.Expand(text, false); });
    if (!filer) return notCreated;
    TVersionInfoContainer info;
    const bool versionOnly = request.value(QStringLiteral("VersionOnly")).toBool();
    bool result = false;
    if (call == QLatin1String("SaveVersionInfo")) {
      // Only a save takes values from the request; a load starts from a new container. The names
      // are checked here, before the filer touches the project file.
      SetProperties(info, request.value(QStringLiteral("VersionInfo")).toObject());
      result = filer->SaveVersionInfo(projectFile, info, versionOnly, errorMsg);
    } else {
      result = filer->LoadVersionInfo(projectFile, info, versionOnly, errorMsg);
    }
    // Both directions send the container back, so after a save the reply shows the values it was
    // given along with those left at their start values.
    return QJsonObject{{QStringLiteral("Result"), result}, {QStringLiteral("ErrorMsg"), errorMsg},
                       {QStringLiteral("VersionInfo"), PropertiesOf(info)}};
  }
  // With "Summary" set, an empty group gives Count 0 and an empty Last.
  if (call == QLatin1String("GetGroupItems")) {
    QStringList list;
    GetGroupItems(Text(request, "FileName"), list);
    // "Summary": the count and the last entry only, so a timing is of the reader, not of the JSON.
    if (request.value(QStringLiteral("Summary")).toBool())
      return QJsonObject{{QStringLiteral("Count"), list.size()},
                         {QStringLiteral("Last"), list.isEmpty() ? QString() : list.last()}};
    return QJsonObject{{QStringLiteral("Result"), QJsonArray::fromStringList(list)}};
  }
  if (call == QLatin1String("LoadFromFile")) {
    const auto sdk = TPlatformSDK::LoadFromFile(Text(request, "FileName"));
    // LoadFromFile is given no error text to fill, so this reply has no "ErrorMsg".
    return QJsonObject{{QStringLiteral("Result"),
                        QJsonObject{{QStringLiteral("Name"), sdk->GetName()},
                                    {QStringLiteral("SystemRoot"), sdk->GetSystemRoot()},
                                    {QStringLiteral("LibPaths"), sdk->GetLibPaths()},
                                    {QStringLiteral("FrameworkPaths"), sdk->GetFrameworkPaths()}}}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<QJsonObject> AnswerProjectFileCall(const QString& call, const QJsonObject& request, TOrvHost& host) {
  try {
    return Answer(call, request, host);
  } catch (const EFailAction& e) {
    // The main loop catches std::exception and answers with its what(), so the action's message is
    // carried over into one. The invalid_argument errors raised above for bad requests pass
    // through as they are.
    throw std::runtime_error(e.Message().toStdString());
  }
}
