/*
 * Keeps a flat record of what actions log, runs or validates single actions against a real host
 * and run context, and fills a temporary folder with a test's files. An action's log lines pass
 * through the masking log before they are recorded. Run and Validate therefore hand the action's
 * secret texts to the masking log first; a line logged earlier would be recorded without them
 * being masked.
 */
#include "OrvTestHost.h"

#include "Core/Host/OrvProject.h"
#include "Core/Host/OrvProjectRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void TOrvRecordingLog::Message(const QString& text, TStatusTag tag) {
  m_lines.push_back({kMessage, text, tag, m_depth, 0});
  if (m_onMessage) m_onMessage(text, tag);
}

void TOrvRecordingLog::StartGroup(const QString& title, int, TStatusTag tag) {
  // Recorded before the depth grows, so a group's start and end carry the same depth: start 0, a
  // message inside 1, end 0.
  m_lines.push_back({kGroupStart, title, tag, m_depth, 0});
  ++m_depth;
}

void TOrvRecordingLog::EndGroup(TStatusTag tag) {
  if (m_depth > 0) --m_depth;
  m_lines.push_back({kGroupEnd, QString(), tag, m_depth, 0});
}

void TOrvRecordingLog::Progress(const QString& text, int percent) {
  m_lines.push_back({kProgress, text, stInformation, m_depth, percent});
}

void TOrvRecordingLog::MetricInt(const QString& category, const QString& name, qint64 value) {
  m_lines.push_back({kMetric, category + QLatin1Char('.') + name + QLatin1Char('=') + QString::number(value),
                     stInformation, m_depth, 0});
}

void TOrvRecordingLog::MetricString(const QString& category, const QString& name, const QString& value) {
  m_lines.push_back(
      {kMetric, category + QLatin1Char('.') + name + QLatin1Char('=') + value, stInformation, m_depth, 0});
}

QStringList TOrvRecordingLog::Messages() const {
  QStringList out;
  for (const Line& l : m_lines)
    if (l.kind == kMessage) out << l.text;
  return out;
}

QStringList TOrvRecordingLog::Messages(TStatusTag tag) const {
  QStringList out;
  for (const Line& l : m_lines)
    if (l.kind == kMessage && l.tag == tag) out << l.text;
  return out;
}

bool TOrvRecordingLog::Has(const QString& text, TStatusTag tag) const {
  for (const Line& l : m_lines)
    if (l.kind == kMessage && l.tag == tag && l.text == text) return true;
  return false;
}

QString TOrvRecordingLog::Dump() const {
  // The tag's numeric value is the index, so these letters must keep the order of TStatusTag's
  // values.
  static const char* tags[] = {"I", "S", "W", "E"};
  QString out;
  for (const Line& l : m_lines) {
    const QString indent(l.depth * 2, QLatin1Char(' '));
    switch (l.kind) {
      case kMessage: out += indent + QLatin1String(tags[l.tag]) + QLatin1String(": ") + l.text; break;
      case kGroupStart: out += indent + QLatin1String("+ ") + l.text; break;
      case kGroupEnd: out += indent + QLatin1String("-"); break;
      // QString::arg has no escape for a doubled percent sign, so both stay: 50 and "Copy" give
      // "%% 50 Copy".
      case kProgress: out += indent + QStringLiteral("%% %1 %2").arg(l.percent).arg(l.text); break;
      case kMetric: out += indent + QLatin1String("# ") + l.text; break;
    }
    out += QLatin1Char('\n');
  }
  return out;
}

// The OnMessage hook stays set. If a group is still open, its later end is recorded at depth 0, as
// EndGroup does not count below that.
void TOrvRecordingLog::Clear() {
  m_lines.clear();
  m_depth = 0;
}

// The host is the last member built, so the context it attaches to already exists here.
TOrvTestHost::TOrvTestHost() { m_host.AttachTo(m_context); }

bool TOrvTestHost::Run(TOrvAction& action) {
  m_masking.AddSecrets(TOrvProject::SecretTexts({&action}));
  return TOrvProjectRunner::ExecuteAction(action, m_context);
}

QStringList TOrvTestHost::Validate(TOrvAction& action) {
  m_masking.AddSecrets(TOrvProject::SecretTexts({&action}));
  // Set here as well, because the action need not come from Create.
  action.SetContext(&m_context);
  action.Validate();
  QStringList out;
  for (const TOrvValidationError& e : action.TakeValidationErrors())
    out << e.displayName + QLatin1String(": ") + e.message;
  return out;
}

TOrvTempTree::TOrvTempTree() = default;

// Missing parent folders are made on the way, so entries can come in any order. Content given for
// a folder is ignored.
void TOrvTempTree::Add(const QString& relativePath, const QByteArray& content) {
  const QString full = Path(relativePath);
  if (relativePath.endsWith(QLatin1Char('/'))) {
    QDir().mkpath(full);
    return;
  }
  QDir().mkpath(QFileInfo(full).path());
  QFile file(full);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

QString TOrvTempTree::Path(const QString& relativePath) const {
  return relativePath.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relativePath;
}

bool TOrvTempTree::Exists(const QString& relativePath) const { return QFileInfo::exists(Path(relativePath)); }

// A missing file and an empty one both give an empty array; Exists tells them apart.
QByteArray TOrvTempTree::Read(const QString& relativePath) const {
  QFile file(Path(relativePath));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TOrvTempTree::Files() const {
  QStringList out;
  // Hidden files are listed too, but folders are not, so an empty folder leaves no trace in the
  // result.
  QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  const QDir root(m_dir.path());
  while (it.hasNext()) out << root.relativeFilePath(it.next());
  // The iterator promises no order; sorting lets a test compare with a fixed list.
  out.sort();
  return out;
}
