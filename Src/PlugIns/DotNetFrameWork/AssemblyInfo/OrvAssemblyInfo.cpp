/*
 * Updates assembly attributes in source files of several .NET languages. Callers queue entries
 * first; SetLanguage then picks the delimiters and patterns from the file extension, and
 * ProcessLines walks the lines held in m_file, replacing values for which an entry is pending. An
 * entry is consumed when its attribute is found, so what is left afterwards is what AddNewEntries
 * writes as a new region. The callback sees each attribute found and may change its value.
 * ProcessFile wraps these steps with backup, loading and saving, while TestFile and TestLine run
 * them on text in memory.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfo.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Shared by the C++, J# and F# branches of SetLanguage, which mark the region with plain line
// comments.
const QString kCppOpen = QStringLiteral("// Assembly Information Added By Orvanto");
const QString kCppClose = QStringLiteral("// End Assembly Information Added By Orvanto");

// The break the file uses first; CR LF for a file without one.
QString LineBreakOf(const QString& text) {
  // The first break decides for the whole file. In "a\r\nb" the match is at 1 and a line feed
  // follows, giving CR LF; in "a\rb" a letter follows, giving CR alone.
  const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (at < 0) return QStringLiteral("\r\n");
  if (text[at] == u'\n') return QStringLiteral("\n");
  return at + 1 < text.size() && text[at + 1] == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

}  // namespace

std::unique_ptr<TPelmarkAssemblyInfo> NewAssemblyInfoUpdater() { return std::make_unique<TPelmarkAssemblyInfo>(); }

void TPelmarkAssemblyInfo::Message(const QString& text) {
  // Without a callback the text is dropped, which lets the in-memory methods run with none set.
  if (m_callBack) m_callBack->AssemblyInfoProcessMessage(text);
}

// Index of the first pending entry with this name, ignoring case, or -1.
int TPelmarkAssemblyInfo::FindEntry(const QString& name) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

void TPelmarkAssemblyInfo::AddEntry(const QString& name, const QString& value, bool isQuoted) {
  if (!value.isEmpty()) {
    const int at = FindEntry(name);
    // A name already pending takes the new value and quoting in place, so it keeps its position in
    // the order of output.
    if (at >= 0) {
      m_entries[size_t(at)].value = value;
      m_entries[size_t(at)].quoted = isQuoted;
      return;
    }
  }
  m_entries.push_back({name, value, isQuoted});
}

void TPelmarkAssemblyInfo::RemoveEntry(const QString& name) {
  const int at = FindEntry(name);
  if (at >= 0) m_entries.erase(m_entries.begin() + at);
}

QStringList TPelmarkAssemblyInfo::Entries() const {
  QStringList out;
  for (const TEntry& e : m_entries) out << e.name + u'=' + e.value;
  return out;
}

// Must run before ProcessLines, which refuses to work while the language is still alNil. The
// defaults set first are the C# forms; the branches below replace just what differs for their
// language.
void TPelmarkAssemblyInfo::SetLanguage(const QString& fileName) {
  m_fileName = fileName;
  m_fileExt = QFileInfo(fileName).suffix().toLower();
  if (!m_fileExt.isEmpty()) m_fileExt.prepend(u'.');
  m_quoteChar = QStringLiteral("\"");
  m_firstChar = QStringLiteral("[");
  m_lastChar = QStringLiteral("]");
  m_assembly = QStringLiteral("assembly: ");
  m_isCurrentLineQuoted = true;
  m_isCurrentLineVerbatim = false;
  const QString& e = m_fileExt;
  if (e == QLatin1String(".pas") || e == QLatin1String(".dpr") || e == QLatin1String(".dpk")) {
    m_language = alPascal;
    m_quoteChar = QStringLiteral("'");
    m_openComment = QStringLiteral("{$REGION 'Program/Assembly Information Added By Orvanto'}");
    m_closeComment = QStringLiteral("{$ENDREGION}");
    // Forgets the position found in the previous file, so that TestInsertLine searches this one
    // afresh.
    m_insertLine = -1;
  } else if (e == QLatin1String(".cs")) {
    m_language = alCSharp;
    m_openComment = QStringLiteral("#region Assembly Information Added By Orvanto");
    m_closeComment = QStringLiteral("#endregion");
  } else if (e == QLatin1String(".vb")) {
    m_language = alVB;
    m_firstChar = QStringLiteral("<");
    m_lastChar = QStringLiteral(">");
    m_openComment = QStringLiteral("#region \"Assembly Information Added By Orvanto\"");
    m_closeComment = QStringLiteral("#end region");
  } else if (e == QLatin1String(".cpp")) {
    m_language = alCPP;
    m_assembly = QStringLiteral("assembly:");
    m_lastChar = QStringLiteral("];");
    m_openComment = kCppOpen;
    m_closeComment = kCppClose;
  } else if (e == QLatin1String(".jsl") || e == QLatin1String(".java")) {
    m_language = alJSharp;
    m_firstChar = QStringLiteral("/** ");
    m_assembly = QStringLiteral("@assembly ");
    m_lastChar = QStringLiteral(" */");
    m_openComment = kCppOpen;
    m_closeComment = kCppClose;
  } else if (e == QLatin1String(".fs")) {
    m_language = alFSharp;
    m_firstChar = QStringLiteral("[<");
    m_lastChar = QStringLiteral(">]");
    m_openComment = kCppOpen;
    m_closeComment = kCppClose;
  } else {
    m_language = alOther;  // region texts stay as the previous file left them
  }
  // Splits an attribute line into named parts. [assembly: AssemblyTitle("App")] gives begin
  // "[assembly: ", attr "AssemblyTitle", val "App" with its quotes, and end "]". BuildLine gets
  // begin and end back, so the line keeps its own spacing and brackets.
  m_regEx = RegEx::NewRegularExpression(
      m_language == alJSharp
          ? QStringLiteral(R"((?<begin>/\*\*\s*@assembly\s*)(?<attr>[\w|\.]+)\s*\(\s*(?<val>.*)\s*\)(?<end>\s*\*/))")
          : QStringLiteral(
                R"((?<begin>[\[|\<]*\s*[a|A]ssembly\s*\:\s*)(?<attr>[\w|\.]+)\s*\(\s*(?<val>.*)\s*\)(?<end>\s*[\]|\>|]*;?))"),
      RegEx::roIgnoreCase);
  // The look-behind ignores a comment mark that directly follows a quote or a colon, so the
  // slashes after the colon in a web address inside a value do not start a comment.
  m_commentRegEx = RegEx::NewRegularExpression(
      m_language == alVB ? QStringLiteral(R"((?<![":])'.*(?!")$)") : QStringLiteral(R"((?<![":])//.*(?!")$)"),
      RegEx::roIgnoreCase);
}

QString TPelmarkAssemblyInfo::BuildLine(const QString& name, const QString& value, const QString& end,
                                        const QString& begin, const QString& message, bool verbatim, bool quoted) {
  const QString head = (begin.isEmpty() ? m_firstChar + m_assembly : begin) + name + u'(';
  const QString tail = end.isEmpty() ? m_lastChar : end;
  QString line;
  if (!quoted) {
    line = head + value + u')' + tail;
  } else {
    QString q = value;
    if (q.isEmpty()) {
      q = m_quoteChar + m_quoteChar;
    } else {
      if (!q.startsWith(m_quoteChar)) q.prepend(m_quoteChar);
      // A value that is a single quote character both starts and ends with it; the size test still
      // adds the closing one.
      if (!q.endsWith(m_quoteChar) || q.size() == 1) q.append(m_quoteChar);
    }
    line = head + (verbatim ? QStringLiteral("@") : QString()) + q + u')' + tail;
  }
  Message(message + line);
  return line;
}

// Replaces value with that of the matching pending entry, if there is one, and leaves in the two
// m_isCurrentLine flags how BuildLine has to write it.
void TPelmarkAssemblyInfo::ProcessEntry(const QString& attribute, QString& value) {
  QString name = attribute;
  int at = FindEntry(name);
  if (at < 0) {
    static const QRegularExpression suffix(QStringLiteral("^(.*)attribute$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = suffix.match(name);
    if (m.hasMatch()) {
      // The short form is tried second, so AssemblyTitleAttribute in the file matches an entry
      // named AssemblyTitle. From here on the callback also gets the short name, whether an entry
      // was found or not.
      name = m.captured(1);
      at = FindEntry(name);
    }
  }
  // The line's own way of writing its value.
  bool lineQuoted = !value.isEmpty() && value.startsWith(m_quoteChar);
  bool lineVerbatim = false;
  // A C# verbatim string starts with @ and not with the quote, so it needs a test of its own; the
  // flag makes BuildLine write the @ again.
  if (!lineQuoted && m_language == alCSharp && value.startsWith(u'@' + m_quoteChar)) lineQuoted = lineVerbatim = true;
  const QString read = value;
  if (at >= 0) {
    m_isCurrentLineVerbatim = lineVerbatim;
    m_isCurrentLineQuoted = m_entries[size_t(at)].quoted || lineQuoted;
    value = m_entries[size_t(at)].value;
    // Consumed here, otherwise AddNewEntries would add the attribute a second time.
    m_entries.erase(m_entries.begin() + at);
  } else {
    // A value the callback changes is written the way the line wrote it.
    m_isCurrentLineVerbatim = lineVerbatim;
    m_isCurrentLineQuoted = lineQuoted;
  }
  // Called after the replacement, so the callback sees the new value and has the last word on it.
  if (m_callBack) m_callBack->AssemblyInfoProcessEntry(m_fileName, name, value);
  Q_UNUSED(read);
}

void TPelmarkAssemblyInfo::TestInsertLine(int index, bool matched) {
  // The first qualifying line wins; later ones no longer move the position.
  if (m_language != alPascal || m_insertLine != -1) return;
  const bool program = m_fileExt == QLatin1String(".dpr") || m_fileExt == QLatin1String(".dpk");
  if (matched && !program) return;
  const QString& line = m_file[index];
  if (line.isEmpty() || line.startsWith(u'{')) return;
  bool qualifies = false;
  if (program) qualifies = line.trimmed().startsWith(u'[');
  if (m_fileExt == QLatin1String(".dpk")) qualifies = qualifies || line.toLower() == QLatin1String("end.");
  if (m_fileExt == QLatin1String(".pas")) qualifies = line.toLower().contains(QLatin1String("implementation"));
  if (qualifies) m_insertLine = index;
}

bool TPelmarkAssemblyInfo::ProcessLines() {
  if (m_language == alNil) throw EFailAction(QStringLiteral("Must Call SetLangauge First!"));
  bool changed = false;
  for (int i = 0; i < m_file.size(); ++i) {
    const QString line = m_file[i];
    const QRegularExpressionMatch comment = RegEx::Match(m_commentRegEx, line);
    // Matching only the part before a comment leaves commented-out attributes alone. That part is
    // a prefix of the line, so the match positions are also valid in the full line.
    const QString examined = comment.hasMatch() ? line.left(comment.capturedStart(0)) : line;
    const QRegularExpressionMatch m = RegEx::Match(m_regEx, examined);
    if (!m.hasMatch()) {
      TestInsertLine(i, false);
      continue;
    }
    const QString attribute = m.captured(QStringLiteral("attr")).trimmed();
    const QString old = m.captured(QStringLiteral("val")).trimmed();
    QString value = old;
    ProcessEntry(attribute, value);
    if (value != old) {
      const QString built =
          BuildLine(attribute, value, m.captured(QStringLiteral("end")), m.captured(QStringLiteral("begin")),
                    QStringLiteral("Setting Attribute : "), m_isCurrentLineVerbatim, m_isCurrentLineQuoted);
      // The text around the attribute (indentation, a trailing comment) stays.
      m_file[i] = line.left(m.capturedStart(0)) + built + line.mid(m.capturedEnd(0));
      changed = true;
    }
    TestInsertLine(i, true);
  }
  return changed;
}

bool TPelmarkAssemblyInfo::AddNewEntries() {
  if (m_entries.empty()) return false;
  Message(QStringLiteral("Processing new Attributes..."));
  // Tested before anything is inserted, so a failure leaves m_file without a half-written region.
  if (m_language == alPascal && m_insertLine == -1)
    throw EFailAction(QStringLiteral("No place to insert the new attributes was found in ") + m_fileName);
  const auto add = [this](const QString& line) {
    if (m_language == alPascal)
      m_file.insert(m_insertLine++, line);
    else
      m_file.append(line);
  };
  add(m_openComment);
  for (const TEntry& e : m_entries)
    add(BuildLine(e.name, e.value, QString(), QString(), QStringLiteral("Adding Entry : "), false, e.quoted));
  m_entries.clear();
  add(m_closeComment);
  add(QString());  // the empty line after the region end
  return true;
}

bool TPelmarkAssemblyInfo::TestFile(QStringList& lines, const QString& fileName, bool updateOnly) {
  m_file = lines;
  SetLanguage(fileName);
  bool changed = ProcessLines();
  if (!updateOnly) changed = AddNewEntries() || changed;
  lines = m_file;
  return changed;
}

bool TPelmarkAssemblyInfo::TestLine(QString& text, const QString& fileName, bool updateOnly) {
  QStringList lines = OrvSplitTextLines(text);
  const bool changed = TestFile(lines, fileName, updateOnly);
  // Joined with CR LF whatever break the text had; ProcessFile is the one that keeps the file's
  // own.
  text = lines.join(QStringLiteral("\r\n"));
  return changed;
}

// True means that the file was processed, not that it changed. With scanOnly the lines are still
// read and reported to the callback, but there is no write check, backup, new region or save.
bool TPelmarkAssemblyInfo::ProcessFile(const QString& fileName, bool backupFile, bool scanOnly, bool updateOnly) {
  if (!m_callBack) throw EFailAction(QStringLiteral("No Callback assigned"));
  Message(QStringLiteral("Processing AssemblyInfo File : ") + fileName);
  const QFileInfo info(fileName);
  if (!info.isFile()) {
    Message(QStringLiteral("File : ") + fileName + QStringLiteral("- does not exist!"));
    return false;
  }
  // The owner's write bit, not access(): a run as root would write over a read-only file.
  if (!scanOnly && !(info.permissions() & QFileDevice::WriteOwner)) {
    Message(QStringLiteral("File : ") + fileName + QStringLiteral("- is read only!"));
    return false;
  }
  // The backup made here goes again when the file cannot be rewritten: the file itself is
  // untouched then, and a copy beside it would only pass for a rewrite that never happened.
  QString madeBackup;
  // The destructor also runs when an exception leaves the method; an empty path means there is
  // nothing to remove.
  struct TBackupGuard {
    QString* path;
    ~TBackupGuard() {
      if (!path->isEmpty()) QFile::remove(*path);
    }
  } guard{&madeBackup};
  if (backupFile && !scanOnly) {
    const QString backup = fileName + QStringLiteral(".bak");
    Message(QStringLiteral("Backing up AssemblyInfo File : ") + fileName + QStringLiteral(" to :") + backup);
    // QFile::copy does not overwrite, so an earlier backup has to go first.
    QFile::remove(backup);
    if (!QFile::copy(fileName, backup))
      throw EFailAction(QStringLiteral("Could not back up ") + fileName + QStringLiteral(" to ") + backup);
    madeBackup = backup;
  }
  // Comes before the lines are processed, so entries the callback adds or removes here still count
  // for this file.
  m_callBack->OnProcessFile(fileName, *this);

  TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
  bool hadBom = false;
  const QString text = TFileReader::LoadFromFile(fileName, encoding, hadBom);
  const QString lineBreak = LineBreakOf(text);
  const bool endsWithBreak = text.endsWith(u'\n') || text.endsWith(u'\r');
  m_file = OrvSplitTextLines(text);
  SetLanguage(fileName);
  bool changed = ProcessLines();
  if (!scanOnly && !updateOnly) changed = AddNewEntries() || changed;
  if (changed && !scanOnly) {
    QString out = m_file.join(lineBreak);
    // join puts breaks only between lines, so the final one is added separately.
    if (endsWithBreak) out += lineBreak;
    // Through a temporary file: a failed write leaves the old file whole.
    TFileWriter::SaveToFile(fileName, out, hadBom, encoding);
  }
  m_file.clear();
  madeBackup.clear();  // done: the backup stays
  return true;
}
