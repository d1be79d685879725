/*
 * Asks svn for information as XML and stores the wanted fields in project variables. BeforeExecute
 * empties the output buffer, OnStdOutData collects the lines in it, and InterpretResult parses the
 * whole text after the base class has accepted the exit code. The buffer is the link between these
 * steps, so it must be complete before it is interpreted.
 */
#include "PlugIns/Subversion/OrvSubversionInfo.h"

#include "Core/Sdk/OrvXmlDocument.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"

#include <optional>

TOrvSubversionInfo::TOrvSubversionInfo(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcInfo;
  // There may be no defaults object; the config directory then stays as the base class set it.
  if (const IOrvSubversionOptions* options = SubversionDefaults()) SetConfigDir(options->GetConfigDir());
  SetNoRecurse(true);
  // Keeps svn from prompting, which would leave the run waiting for an answer.
  SetNonInteractive(true);
}

bool TOrvSubversionInfo::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvSubversionBaseAction::GetCommandLine(builder)) return false;
  // Before the paths: after their "--" it would be one more path.
  builder.AddArgument(QString(), QStringLiteral("--xml"), akArgument);
  return AddPath(builder, false);
}

void TOrvSubversionInfo::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvSubversionBaseAction::BeforeExecute(builder);
  // Without this a second run would append its XML to that of the first, and two documents in one
  // text do not parse.
  m_outputText.clear();
}

void TOrvSubversionInfo::OnStdOutData(IProcess&, const QString& line) {
  // The line feed goes between lines, never at the end: "a" and "b" give "a\nb". Empty lines
  // before the first text leave no trace.
  if (!m_outputText.isEmpty()) m_outputText += u'\n';
  m_outputText += line;
}

bool TOrvSubversionInfo::InterpretResult(quint32 exitCode) {
  bool result = TOrvSubversionBaseAction::InterpretResult(exitCode);
  if (!result) return false;
  std::unique_ptr<TOrvXmlDocument> document = NewXMLDocument();
  if (!document->LoadFromText(m_outputText)) {
    SendMessage(QStringLiteral("Failed to load Subversion output as XML: ") + m_outputText, stError);
    return false;
  }
  struct TField {
    const QString* variable;
    const char* label;
    std::optional<QString> value;
  };
  // No value means the attribute is missing and its field is skipped below; one that is present
  // but empty still sets its variable to empty text.
  const auto attribute = [](const TOrvXmlNode& node, const char* name) -> std::optional<QString> {
    if (!node || !node.HasAttribute(QString::fromLatin1(name))) return std::nullopt;
    return node.Attribute(QString::fromLatin1(name));
  };
  const auto text = [&](const char* xpath) -> std::optional<QString> {
    const TOrvXmlNode node = document->SelectSingleNode(QString::fromLatin1(xpath));
    if (!node) return std::nullopt;
    return node.Text();
  };
  const TOrvXmlNode entry = document->SelectSingleNode(QStringLiteral("/info/entry"));
  const TOrvXmlNode commit = document->SelectSingleNode(QStringLiteral("/info/entry/commit"));
  const TField fields[] = {
      {&m_pathTargetVariable, "Path", attribute(entry, "path")},
      {&m_nodeTargetVariable, "Node Kind", attribute(entry, "kind")},
      {&m_revisionTargetVariable, "Revision", attribute(entry, "revision")},
      {&m_urlTargetVariable, "URL", text("/info/entry/url")},
      {&m_uuidTargetVariable, "Repository UUID", text("/info/entry/repository/uuid")},
      {&m_rootTargetVariable, "Repository Root", text("/info/entry/repository/root")},
      {&m_authorTargetVariable, "Last Changed Author", text("/info/entry/commit/author")},
      {&m_changedTargetVariable, "Last Changed Date", text("/info/entry/commit/date")},
      {&m_changedRevisionTargetVariable, "Last Changed Rev", attribute(commit, "revision")},
  };
  for (const TField& field : fields) {
    if (!field.value || field.variable->isEmpty()) continue;
    const QString label = QString::fromLatin1(field.label);
    // An undefined variable fails the action but does not end the loop, so the other fields are
    // still stored and each bad name gets its own message.
    if (!IsVariableDefined(*field.variable)) {
      SendMessage(label + QStringLiteral(": Variable '") + *field.variable + QStringLiteral("' is not defined."),
                  stError);
      result = false;
      continue;
    }
    SetVariable(*field.variable, *field.value);
    SendMessage(label + QStringLiteral(": ") + *field.value);
  }
  return result;
}
