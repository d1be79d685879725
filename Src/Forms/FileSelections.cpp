#include "Forms/FileSelections.h"

#include "Core/Platform/OrvFileWalker.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace {

const QString kFolder = QStringLiteral("FOLDER");
const QString kFile = QStringLiteral("FILE");
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

// Comma-delimited text with double quotes, not strict: outside quotes blanks and
// control characters also end a field; inside quotes "" stands for one quote.
QStringList SplitDelimited(const QString& text) {
  QStringList fields;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    // A NUL ends the text, as it ends the C string the line format came from.
    if (text[i] == QChar(0)) break;
    QString field;
    if (text[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            field += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char(',') && text[i] != QChar(0)) ++i;
      field = text.mid(start, i - start);
    }
    fields << field;
    skipBlanks();
    if (i < n && text[i] == QLatin1Char(',')) {
      if (i + 1 == n) fields << QString();
      do ++i;
      while (i < n && IsBlank(text[i]));
    }
  }
  return fields;
}

// A quote inside a field is doubled, so that every line written reads back as
// seven fields; lines without quotes come out exactly as before.
QString Quoted(const QString& field) {
  QString out = field;
  out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QRegularExpression CompileNamePattern(const QString& pattern) {
  // The host factory's option of ordinal 1 is case-insensitive matching.
  QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
  if (!re.isValid())
    throw EFileSelectionError(QStringLiteral("Invalid regular expression \"%1\": %2 (at offset %3)")
                                  .arg(pattern, re.errorString())
                                  .arg(re.patternErrorOffset()));
  re.optimize();
  return re;
}

// A Windows-style wildcard mask: "*" any run, "?" one character; "*.*" takes every name.
class TWildcardMask {
public:
  explicit TWildcardMask(const QString& mask)
      : m_mask(mask), m_all(mask.isEmpty() || mask == QLatin1String("*") || mask == QLatin1String("*.*")) {
    // "*.ext" is by far the usual mask; a suffix test avoids the general matcher.
    if (!m_all && mask.startsWith(QLatin1Char('*')) && mask.indexOf(QLatin1Char('*'), 1) < 0 &&
        mask.indexOf(QLatin1Char('?')) < 0)
      m_suffix = mask.mid(1);
  }
  bool Matches(QStringView name) const {
    if (m_all) return true;
    if (!m_suffix.isNull()) return name.endsWith(m_suffix);
    return Match(name, 0, 0);
  }

private:
  bool Match(QStringView name, qsizetype n, qsizetype m) const {
    while (m < m_mask.size()) {
      const QChar c = m_mask[m];
      if (c == QLatin1Char('*')) {
        while (m < m_mask.size() && m_mask[m] == QLatin1Char('*')) ++m;
        if (m == m_mask.size()) return true;
        for (qsizetype k = n; k <= name.size(); ++k)
          if (Match(name, k, m)) return true;
        return false;
      }
      if (n >= name.size()) return false;
      if (c != QLatin1Char('?') && c != name[n]) return false;
      ++n;
      ++m;
    }
    return n == name.size();
  }

  QString m_mask;
  bool m_all;
  QString m_suffix;
};

struct TFolderWalk {
  QStringList& out;
  const TWildcardMask* mask;
  const QRegularExpression* regex;
  bool recurse;
  bool includeHidden;

  void Walk(const QString& base, const QByteArray& nativeBase) {
    DIR* dir = opendir(nativeBase.constData());
    if (!dir) return;  // missing or unreadable folders add nothing
    // Closed however the walk ends: a pattern that fails on a name raises.
    std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, closedir);
    QList<QByteArray> subfolders;
    while (const dirent* entry = readdir(dir)) {
      const char* name = entry->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      if (name[0] == '.' && !includeHidden) continue;  // a leading dot is Linux's hidden mark
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN || type == DT_LNK) {
        // Links count as what they point to for files; linked folders are not
        // descended into, so a link cycle cannot loop.
        struct stat st;
        const QByteArray full = nativeBase + name;
        const bool isLink = type == DT_LNK;
        if (stat(full.constData(), &st) != 0) continue;
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? (isLink ? DT_LNK : DT_DIR) : DT_UNKNOWN;
      }
      if (type == DT_DIR) {
        if (recurse) subfolders << QByteArray(name);
        continue;
      }
      if (type != DT_REG) continue;
      // The full name is built once; the pattern looks at its last part only.
      QString full;
      full.reserve(base.size() + qsizetype(std::strlen(name)));
      full += base;
      // The platform's codec keeps bytes that are not UTF-8, so the listed
      // path is the file's; patterns see them as U+FFFD.
      full += OrvDecodeFileName(name);
      QStringView fileName = QStringView(full).mid(base.size());
      QString shown;
      if (!QByteArrayView(name).isValidUtf8()) {
        shown = OrvDisplayFileName(fileName.toString());
        fileName = shown;
      }
      const bool take = regex ? RegEx::Match(*regex, fileName).hasMatch() : mask->Matches(fileName);
      if (take) out << std::move(full);
    }
    closer.reset();  // before the subfolders, so a deep tree holds one folder open
    for (const QByteArray& sub : subfolders)
      Walk(base + OrvDecodeFileName(sub) + QLatin1Char('/'), nativeBase + sub + '/');
  }
};

}  // namespace

TFileSelection::TFileSelection(const QString& line) {
  if (line.isEmpty()) return;
  const QStringList fields = SplitDelimited(line);
  if (fields.size() != 7)
    throw EFileSelectionError(QStringLiteral("Invalid data, expecting 7 strings: \"%1\"").arg(line));
  m_path = fields[2];
  m_regExprPattern = fields[3];
  m_isFolder = fields[0] == kFolder;
  m_recurse = fields[4].toUpper() == kYes;
  m_isRegExpr = fields[6].toUpper() == kYes;
  m_destination = fields[5];
  m_size = fields[1];
}

QString TFileSelection::RegExprPattern() {
  if (!m_isFolder)
    m_regExprPattern.clear();
  else if (m_regExprPattern.isEmpty())
    m_regExprPattern = QStringLiteral("*.*");
  return m_regExprPattern;
}

QString TFileSelection::GenerateSelectionString(const QString& path, const QString& regExpr) {
  if (regExpr.isEmpty()) return path;
  return path + QStringLiteral(" <") + regExpr + QLatin1Char('>');
}

QString TFileSelection::Selection() { return GenerateSelectionString(m_path, RegExprPattern()); }

QString TFileSelection::AsString() {
  const QString pattern = RegExprPattern();
  return QStringList{Quoted(m_isFolder ? kFolder : kFile),
                     Quoted(m_size),
                     Quoted(m_path),
                     Quoted(pattern),
                     Quoted(m_recurse ? kYes : kNo),
                     Quoted(m_destination),
                     Quoted(m_isRegExpr ? kYes : kNo)}
      .join(QLatin1Char(','));
}

void TFileSelection::ProcessSelection(QStringList& list) {
  if (m_isFolder) {
    ProcessFolder(list, m_path, RegExprPattern(), m_recurse, m_isRegExpr, true);
    return;
  }
  if (QFileInfo(m_path).isFile()) list << Selection();
}

void TFileSelection::ProcessFolder(QStringList& list, const QString& aPath, const QString& aRegExprPattern,
                                   bool aRecurse, bool aIsRegExpr, bool aIncludeHidden) {
  // Compiled before the folder is looked at, so a bad pattern is reported even for a missing folder.
  QRegularExpression regex;
  if (aIsRegExpr) regex = CompileNamePattern(aRegExprPattern);
  const TWildcardMask mask(aIsRegExpr ? QString() : aRegExprPattern);
  QString base = aPath;
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  TFolderWalk walk{list, &mask, aIsRegExpr ? &regex : nullptr, aRecurse, aIncludeHidden};
  walk.Walk(base, OrvEncodeFileName(base));
}

TFileSelectionList::TFileSelectionList(const QStringList& lines) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    try {
      AddSelection(lines[i]);
    } catch (const EFileSelectionError& e) {
      throw EFileSelectionError(QStringLiteral("Line %1: %2").arg(i + 1).arg(e.Message()));
    }
  }
}

TFileSelectionList::TFileSelectionList(const QString& fileName) : TFileSelectionList(ReadSelectionFile(fileName)) {}

std::unique_ptr<TFileSelectionList> TFileSelectionList::FromLines(const QStringList& lines,
                                                                  std::vector<TFileSelectionProblem>& problems) {
  auto list = std::make_unique<TFileSelectionList>();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const int number = int(i + 1);
    TFileSelection* entry = nullptr;
    try {
      entry = list->AddSelection(line);
    } catch (const EFileSelectionError& e) {
      problems.push_back({number, line, e.Message(), false});
      continue;
    }
    if (line.isEmpty()) continue;
    const QStringList fields = SplitDelimited(line);
    auto warn = [&](const QString& message) { problems.push_back({number, line, message, true}); };
    if (fields[0] != kFolder && fields[0] != kFile)
      warn(QStringLiteral("Unknown kind \"%1\", read as FILE").arg(fields[0]));
    for (int f : {4, 6})
      if (fields[f].toUpper() != kYes && fields[f].toUpper() != kNo)
        warn(QStringLiteral("Unknown flag \"%1\" in field %2, read as NO").arg(fields[f]).arg(f + 1));
    if (entry->IsFolder() && entry->IsRegExpr()) {
      try {
        CompileNamePattern(entry->RegExprPattern());
      } catch (const EFileSelectionError& e) {
        warn(e.Message());
      }
    }
  }
  return list;
}

TFileSelection* TFileSelectionList::AddSelection(const QString& line) {
  m_selections.push_back(std::make_unique<TFileSelection>(line));
  return m_selections.back().get();
}

bool TFileSelectionList::DoesSelectionExist(const QString& fullPath, const QString& destination) const {
  return !fullPath.isEmpty() && FindSelection(fullPath, destination);
}

TFileSelection* TFileSelectionList::FindSelection(const QString& fullPath, const QString& destination) const {
  for (const auto& entry : m_selections)
    if (entry->Selection() == fullPath && entry->Destination() == destination) return entry.get();
  return nullptr;
}

void TFileSelectionList::DeleteSelection(const QString& fullPath, const QString& destination) {
  for (auto it = m_selections.begin(); it != m_selections.end(); ++it) {
    if ((*it)->Selection() == fullPath && (*it)->Destination() == destination) {
      m_selections.erase(it);
      return;
    }
  }
}

TFileSelection* TFileSelectionList::GetSelectionAtIndex(int index) const {
  if (index < 0 || index >= GetSelectionCount()) throw EFileSelectionError(QStringLiteral("Index out of bounds"));
  return m_selections[std::size_t(index)].get();
}

void TFileSelectionList::SaveSelections(QStringList& list) const {
  list.clear();
  for (const auto& entry : m_selections) list << entry->AsString();
}

void TFileSelectionList::SaveSelectionsToFile(const QString& fileName) const {
  QStringList lines;
  SaveSelections(lines);
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  QStringEncoder encoder(QStringConverter::Utf16LE);
  bytes += encoder.encode(text);
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
    throw EFileSelectionError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}

std::unique_ptr<TFileSelectionList> TFileSelectionList::Clone() const {
  auto copy = std::make_unique<TFileSelectionList>();
  for (const auto& entry : m_selections) copy->AddSelection(entry->AsString());
  return copy;
}

QStringList ReadSelectionFile(const QString& fileName) {
  // Read as every text file is (regular files only, bounded, stoppable), and
  // decoded strictly: a byte that does not decode is an error with its
  // offset, never a replacement character in a path.
  QString text;
  try {
    TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
    bool hadBom = false;
    text = TFileReader::Decode(TFileReader::LoadBytes(fileName), fileName, encoding, hadBom, TOrvTextEncoding::Utf8);
  } catch (const EOrvTextFileError& e) {
    throw EFileSelectionError(e.Message());
  }
  return OrvSplitTextLines(text);
}
