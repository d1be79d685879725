#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvDotNetFake.h"
#include "OrvTestHost.h"

#include <QVariantMap>

#include <memory>

// The log as "I:text" / "W:text" / "E:text" lines and "#Category.Name=value" metrics.
inline QStringList OrvLogLines(const TOrvRecordingLog& log) {
  static const char* tags[] = {"I", "S", "W", "E"};
  QStringList out;
  for (const auto& l : log.Lines()) {
    if (l.kind == TOrvRecordingLog::kMessage) out << QLatin1String(tags[l.tag]) + u':' + l.text;
    if (l.kind == TOrvRecordingLog::kMetric) out << u'#' + l.text;
  }
  return out;
}

// A test host with one options class of the package registered and a fake
// tool (see TOrvDotNetFake) written wherever the test puts it.
template <class TOptions>
struct TOrvToolFixture {
  TOrvDotNetFake fake;
  TOrvTestHost host;

  TOrvToolFixture() {
    host.Host().OptionsService().RegisterOptionsClass(&TOptions::staticMetaObject, QStringLiteral("ICON"));
  }
  TOptions& Options() {
    for (TOrvOptionsObject* o : host.Host().OptionsService().Options())
      if (auto* options = qobject_cast<TOptions*>(o)) return *options;
    throw std::logic_error("options not registered");
  }
  QString Path(const QString& relative) { return fake.Tree().Path(relative); }
  // The tool under a folder with a blank in its name.
  QString Tool(const QString& name, const QStringList& output = {}, int exitCode = 0) {
    fake.Tree().Add(QStringLiteral("Tool Folder/"));
    return fake.WriteTool(Path(QStringLiteral("Tool Folder/") + name), output, exitCode);
  }
  template <class TAction>
  std::unique_ptr<TAction> Create(const QVariantMap& settings) {
    auto action = host.Create<TAction>();
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
  // What the tool received, one argument a line, for failure output.
  std::string ArgsText() { return fake.Args().join(u'\n').toStdString(); }
};
