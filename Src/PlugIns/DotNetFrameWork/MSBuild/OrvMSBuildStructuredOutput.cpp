/*
 * Translates logger output into messages and groups of the action while counting warnings, errors
 * and open groups. Start resets the counters and has to precede each run; after that ProcessLine
 * takes one line at a time and acts on its tag. Groups nest through a plain counter, so an end tag
 * closes the group opened last.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildStructuredOutput.h"

#include "Core/Sdk/TOrvAction.h"

QString TOrvMSBuildStructuredOutputHelper::GetLoggerAssembly(TMSBuildVersion version) {
  switch (version) {
    case TMSBuildLocator::v2:
    case TMSBuildLocator::v3:
      return QStringLiteral("Orvanto.MSBuild.Logging.v2.0.dll");
    case TMSBuildLocator::v35:
      return QStringLiteral("Orvanto.MSBuild.Logging.v3.5.dll");
    case TMSBuildLocator::vUnknown:
      return {};
    // v4.0 and every later version share this assembly.
    default:
      return QStringLiteral("Orvanto.MSBuild.Logging.v4.0.dll");
  }
}

void TOrvMSBuildStructuredOutputHelper::Start() {
  m_warningCount = 0;
  m_errorCount = 0;
  m_openGroups = 0;
}

void TOrvMSBuildStructuredOutputHelper::EndGroup(int tag) {
  // An end without a start of the logger's own would close the host's group around the action.
  if (m_openGroups == 0) return;
  --m_openGroups;
  m_action.EndMessageGroup(static_cast<TStatusTag>(tag));
}

void TOrvMSBuildStructuredOutputHelper::ProcessLine(const QString& line) {
  // The length test keeps the index accesses in range; "|16|" has exactly four characters and is a
  // tag with empty text.
  if (line.size() < 4 || line[0] != u'|' || line[3] != u'|') {
    m_action.SendMessage(line, stInformation);
    return;
  }
  const QString tagText = line.mid(1, 2);
  const QString text = line.mid(4);
  bool ok = false;
  int tag = tagText.toInt(&ok);
  if (!ok) tag = 0;
  // Tags 1 to 9 and negative ones are dropped without a message, so "|05|x" sends nothing. Text
  // that is no number became 0 above and ends in the default branch.
  if (tag < 0 || (tag >= 1 && tag <= 9)) return;
  switch (tag) {
    case 10:
    case 22:
    case 23:
    case 24:
      m_action.SendMessage(text, stInformation);
      return;
    case 11:
      m_action.SendMessage(text, stWarning);
      ++m_warningCount;
      return;
    case 12:
      m_action.SendMessage(text, stError);
      ++m_errorCount;
      return;
    case 13:
    case 14:
    case 15:
      m_action.StartMessageGroup(text, 0, stInformation);
      ++m_openGroups;
      return;
    case 16:
      EndGroup(stSuccess);
      return;
    case 17:
      EndGroup(stError);
      return;
    case 18:
    case 21:
      // Sent before the group ends, so that the text lands inside it.
      m_action.SendMessage(text, stInformation);
      EndGroup(stError);
      return;
    case 19:
    case 20:
      if (!text.isEmpty()) m_action.SendMessage(text, stInformation);
      EndGroup(stSuccess);
      return;
    default:
      m_action.SendMessage(QStringLiteral("WARNING : This message was marked with unknown logging tag ") + tagText,
                           stWarning);
      m_action.SendMessage(text, stWarning);
      return;
  }
}

namespace {
// The number before the marker, less the one character just before it; 0 when it is none.
int CountBefore(const QString& line, QLatin1String marker) {
  const int at = line.indexOf(marker);
  if (at < 0) return 0;
  bool ok = false;
  // In "  2 Warning(s)" the marker is at 4, so the first three characters, "  2", are read and
  // give 2.
  const int count = line.left(qMax(0, at - 1)).trimmed().toInt(&ok);
  return ok ? count : 0;
}
}  // namespace

void TOrvMSBuildStructuredOutputHelper::CountSummary(const QString& line) {
  m_warningCount += CountBefore(line, QLatin1String("Warning(s)"));
  m_errorCount += CountBefore(line, QLatin1String("Error(s)"));
}
