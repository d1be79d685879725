// orvdelphiprobe: loads the packages as orvrun does (the same registry store,
// options file and environment) and answers one JSON request a line on
// standard input with one JSON line, for what a project cannot show yet.
//   {"call": "DelphiVariables", "Version": "Delphi11"} -> {"Result": ["Name=Value", ...]}
//   {"call": "ExpandVariables", "Version": ..., "Value": ...} -> {"Result": "text"}
//   {"call": "RegisterOrSetVariable", "Version": ..., "Name": ..., "Value": ...} -> {}
//   the project-file calls (LoadSettings, LoadVersionInfo, LoadFromFile ...): see ProjectFileCalls.h
//   a failure -> {"Exception": "message"}
// Usage: orvdelphiprobe [--options FILE]
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvOptionsStore.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"
#include "ProjectFileCalls.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

TCompilerVersion VersionOf(const QJsonObject& request) {
  const QString name = request.value(QStringLiteral("Version")).toString();
  const int version = CompilerVersionFromName(name);
  if (version < 0) throw std::invalid_argument(("Unknown compiler version \"" + name + "\"").toStdString());
  return TCompilerVersion(version);
}

QJsonObject Answer(const QByteArray& line, TOrvHost& host) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
  if (!document.isObject()) throw std::invalid_argument("Not a JSON object: " + parseError.errorString().toStdString());
  const QJsonObject request = document.object();
  const QString call = request.value(QStringLiteral("call")).toString();
  if (call == QLatin1String("DelphiVariables"))
    return {{QStringLiteral("Result"), QJsonArray::fromStringList(TDelphiVariables::Lines(VersionOf(request)))}};
  if (call == QLatin1String("ExpandVariables"))
    return {{QStringLiteral("Result"), TDelphiVariables::ExpandVariables(
                                           VersionOf(request), request.value(QStringLiteral("Value")).toString())}};
  if (call == QLatin1String("RegisterOrSetVariable")) {
    TDelphiVariables::RegisterOrSetVariable(VersionOf(request), request.value(QStringLiteral("Name")).toString(),
                                            request.value(QStringLiteral("Value")).toString());
    return {};
  }
  if (auto answer = AnswerProjectFileCall(call, request, host)) return *answer;
  throw std::invalid_argument(("Unknown call \"" + call + "\"").toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString optionsFile;
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--options") && i + 1 < args.size()) {
      optionsFile = args[++i];
    } else {
      std::fprintf(stderr, "usage: orvdelphiprobe [--options FILE]\n");
      return 2;
    }
  }
  TOrvOptionsStore options(optionsFile.isEmpty() ? TOrvOptionsStore::DefaultFileName() : optionsFile);
  TOrvHost host(false);
  host.Services().Register<IOrvOptionsStore>(&options);
  QStringList folders = TOrvHost::DefaultPackageFolders();
  folders << QStringLiteral(ORV_PLUGIN_DIR);
  for (const QString& problem : host.LoadPackagesFrom(folders))
    std::fprintf(stderr, "orvdelphiprobe: package not loaded: %s\n", problem.toUtf8().constData());

  std::string line;
  while (std::getline(std::cin, line)) {
    QJsonObject answer;
    try {
      answer = Answer(QByteArray::fromStdString(line), host);
    } catch (const std::exception& e) {
      answer = {{QStringLiteral("Exception"), QString::fromUtf8(e.what())}};
    }
    std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() << std::endl;
  }
  return 0;
}
