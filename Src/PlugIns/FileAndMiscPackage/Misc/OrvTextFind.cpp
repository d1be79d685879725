/*
 * Runs a find or replace over one text or over the files of a set. Execute refuses conflicting
 * settings, then calls RunSingle or RunFileSet. Both get their matches from MatchLoop, which works
 * on decoded text, or from MatchBytes, which works on a file's raw bytes and is picked by
 * MatchFile where the options allow it. The two loops add to m_count and leave replaced text in
 * m_buffer or m_bytes, from which the result is written. Expected failures travel as
 * EFindReplaceException up to Execute, which logs them and returns false.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"

#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringMatcher>

#include <cmath>
#include <cstring>
#include <exception>

namespace {

const QString kOnFindText = QStringLiteral("OnFindText");
const QString kOnMatchGroup = QStringLiteral("OnMatchGroup");

// Shortens a text for the description: the first line only and, above 10 characters, its first 8
// with dots, so "Hello world" becomes "Hello wo...". Without a line break indexOf gives -1, for
// which left returns the whole text.
QString Short(const QString& text) {
  const QString first = text.left(text.indexOf(QLatin1String("\r\n")));
  return first.size() > 10 ? first.left(8) + QStringLiteral("...") : first;
}

// Rethrows the exception so that the handlers can sort it by type. The pointer must not be null,
// which holds in Execute because the call is made inside a catch block.
QString MessageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EFailAction& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

// Both scripts exist from construction on with their parameters declared, so MatchLoop can fill
// them by name. The virtual call made here reaches this class's version, since a derived part does
// not exist yet.
TOrvTextFindAction::TOrvTextFindAction(QObject* parent) : TOrvAction(parent) {
  for (const QString& name : {kOnFindText, kOnMatchGroup}) {
    AddScript(name);
    InitialiseScriptParams(*GetScriptByName(name));
  }
  SetCanTerminate(true);
}

void TOrvTextFindAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  if (script.Name() == kOnFindText) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("Count"), spdIn, sptInteger);
    script.AddParam(QStringLiteral("FoundText"), spdIn, sptString);
    // Passed both ways: MatchLoop sets the proposed replacement, runs the script, then reads this
    // value back as the text to insert.
    script.AddParam(QStringLiteral("ReplaceText"), spdInOut, sptString);
    // Zero-based start of the match in the decoded text, counted in UTF-16 units.
    script.AddParam(QStringLiteral("Offset"), spdIn, sptInteger);
  } else if (script.Name() == kOnMatchGroup) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("Text"), spdIn, sptString);
    // Matches count from 1, whereas GroupIndex starts at 0 for the whole match.
    script.AddParam(QStringLiteral("MatchIndex"), spdIn, sptInteger);
    script.AddParam(QStringLiteral("GroupIndex"), spdIn, sptInteger);
  }
}

QString TOrvTextFindAction::GetFormattedDescription() {
  QString text = m_replacementMode != trNone
                     ? QStringLiteral("Text Replace [ ") + Short(m_searchString) + QStringLiteral(" ] with [ ") +
                           Short(m_replacementText) + QStringLiteral(" ] ")
                     : QStringLiteral("Text Find [ ") + Short(m_searchString) + QStringLiteral(" ] ");
  // The variable is named ahead of the file set, and the file path is the fallback when neither is
  // in use.
  if (m_useVariable) return text + QStringLiteral(" in [ ") + m_orvVariable + QStringLiteral(" ]");
  if (m_useFileSet) return text + QStringLiteral(" in FileSet [ ") + m_fileSetName + QStringLiteral(" ]");
  return text + QStringLiteral(" in [ ") + QFileInfo(m_sourcePath).fileName() + QStringLiteral(" ]");
}

// A regular expression passes through as typed; other text is escaped and the options are put
// around it. Whole words win over whole lines when both are set. Searching for cat as a whole word
// without case sensitivity gives (?i)\bcat\b.
QString TOrvTextFindAction::BuildPattern(const QString& searchText) const {
  if (m_matchRegExpr) return searchText;
  QString pattern = RegEx::Escape(searchText, m_matchWildcards);
  if (m_wholeWords)
    pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
  else if (m_wholeLinesOnly)
    pattern = QLatin1Char('^') + pattern + QLatin1Char('$');
  if (!m_caseSensitive) pattern = QStringLiteral("(?i)") + pattern;
  return pattern;
}

// Expands variables first and then, with m_substitute on, resolves references against the match.
// With it off the match is not looked at, which is why MatchBytes can pass an empty one.
QString TOrvTextFindAction::ReplacementFor(const QRegularExpressionMatch& match, const QRegularExpression&) {
  QString text = m_replacementText;
  if (m_expandVarsWhenReplacing) {
    try {
      text = ExpandExpression(m_replacementText, true);
    } catch (const EFailAction& e) {
      throw EFindReplaceException(QStringLiteral("Could not expand replacement string: ") + e.Message());
    }
  }
  if (!m_substitute) return text;
  // In a literal search the whole match is no reference: it stays as typed.
  if (!m_matchRegExpr) {
    // This comes after the expansion, so a $0 that a variable brought in is kept as text too.
    text.replace(QLatin1String("$0"), QLatin1String("\\$0"));
    text.replace(QLatin1String("$&"), QLatin1String("\\$&"));
    text.replace(QLatin1String("${0}"), QLatin1String("\\${0}"));
    text.replace(QLatin1String("${&}"), QLatin1String("\\${&}"));
  }
  return RegEx::Substitute(match, text);
}

// Expands the variables in the search text and turns a failure into the exception Execute logs.
// Callers can rely on a result that is not empty.
QString TOrvTextFindAction::ExpandedSearch() {
  QString search;
  try {
    search = ExpandExpression(m_searchString, true);
  } catch (const EFailAction& e) {
    throw EFindReplaceException(QStringLiteral("Could not expand search string : ") + e.Message());
  }
  // An empty literal would match with length 0, and the loops, which continue from the end of the
  // last match, would stay on the same spot.
  if (search.isEmpty()) throw EFindReplaceException(QStringLiteral("Search string is blank"));
  return search;
}

// Builds and logs the pattern, then compiles it. MatchBytes calls this only for the logged line,
// m_pattern and the syntax check, and drops the expression.
QRegularExpression TOrvTextFindAction::PrepareExpression(const QString& search) {
  m_pattern = BuildPattern(search);
  SendMessage(QStringLiteral("Expression to Match is : ") + m_pattern);
  // Whole-line patterns rely on this mode, so that ^ and $ match at line ends and not just at the
  // ends of the text.
  int options = RegEx::roMultiLine;
  if (!m_caseSensitive) options |= RegEx::roIgnoreCase;
  try {
    return RegEx::NewRegularExpression(m_pattern, options);
  } catch (const EFailAction& e) {
    throw EFindReplaceException(QStringLiteral("A syntax error occurred parsing the Regular Expression : ") +
                                e.Message());
  }
}

// Walks the matches in order, counts them, runs the scripts and, when replacing, builds the new
// text in m_buffer. Returns true only if a replacement was made. The caller passes expanded when
// it has already expanded the search text, so that this is not done twice. singleSource turns on
// progress by position; in a file set, progress goes by file.
bool TOrvTextFindAction::MatchLoop(const QString& text, bool singleSource, std::optional<QString> expanded) {
  m_buffer.clear();
  if (!singleSource) m_buffer.reserve(4096);
  const QString search = expanded ? *expanded : ExpandedSearch();
  const QRegularExpression expression = PrepareExpression(search);
  const bool replacing = m_replacementMode != trNone;
  TOrvScript* findScript = GetScriptByName(kOnFindText);
  TOrvScript* groupScript = GetScriptByName(kOnMatchGroup);
  // A script without text is not run, which also keeps the fixed replacement usable.
  const bool runFind = findScript && !findScript->Text().isEmpty();
  // Groups exist for the user only in a regular expression, so other searches skip this script
  // even if it has text.
  const bool runGroups = m_matchRegExpr && groupScript && !groupScript->Text().isEmpty();
  // Without scripts or references the replacement is the same for every match.
  std::optional<QString> fixedReplacement;
  bool changed = false;
  try {
    QElapsedTimer timer;
    timer.start();
    // A plain literal needs no expression engine: the matcher finds the same
    // occurrences, left to right without overlap, several times faster.
    const bool plainLiteral =
        !m_matchRegExpr && !m_matchWildcards && !m_wholeWords && !m_wholeLinesOnly && m_caseSensitive && !m_substitute;
    const QStringMatcher matcher(search, Qt::CaseSensitive);
    RegEx::TMatchIterator it;
    if (!plainLiteral) it = RegEx::TMatchIterator(expression, text);
    struct TFound {
      qsizetype start = -1;
      qsizetype length = 0;
      QRegularExpressionMatch match;
      bool Found() const { return start >= 0; }
    };
    // Only the literal matcher uses from; the iterator keeps its own position. A start of -1 means
    // that nothing more was found.
    const auto nextMatch = [&](qsizetype from) {
      TFound found;
      if (plainLiteral) {
        found.start = matcher.indexIn(text, from);
        found.length = search.size();
      } else if (it.hasNext()) {
        found.match = it.next();
        found.start = found.match.capturedStart();
        found.length = found.match.capturedLength();
      }
      return found;
    };
    TFound current = nextMatch(0);
    SendLogMessage(QStringLiteral("Match took :") + QString::number(timer.elapsed()));
    int lastPercent = -1;
    qsizetype copied = 0;
    // Leaves a sixteenth of room for growth: 1600 units reserve 1700.
    if (replacing && singleSource) m_buffer.reserve(text.size() + text.size() / 16);
    while (current.Found()) {
      if (singleSource && !text.isEmpty()) {
        // A match at offset 49 in 200 units gives floor(50 / 200 * 100) = 25. A message goes out
        // only when this number changes, so dense matches do not flood the log.
        const int percent = int(std::floor(double(current.start + 1) / double(text.size()) * 100));
        if (percent != lastPercent) {
          SendProgress(QStringLiteral("Found %1 matches").arg(m_count), percent);
          lastPercent = percent;
        }
      }
      ++m_count;
      // The next match is fetched before this one is handled, because mtLastOnly acts on a match
      // only if none follows it. The matches it passes over are still counted.
      TFound next = nextMatch(current.start + current.length);
      if (!(m_matchType == mtLastOnly && next.Found())) {
        QString replacement;
        if (replacing) {
          // The replacement is worked out at the first match that needs it, so a search without
          // matches expands nothing. It is then reused unless references or the OnFindText script
          // can make it differ.
          if (!fixedReplacement || runFind) {
            replacement = ReplacementFor(current.match, expression);
            if (!m_substitute && !runFind) fixedReplacement = replacement;
          } else {
            replacement = *fixedReplacement;
          }
        }
        if (runFind) {
          findScript->SetParamValue(QStringLiteral("Action"), WrapObject(this));
          findScript->SetParamValue(QStringLiteral("Count"), m_count);
          // A plain literal has no match object to ask, but the text found is the search text
          // itself.
          findScript->SetParamValue(QStringLiteral("FoundText"), plainLiteral ? search : current.match.captured(0));
          findScript->SetParamValue(QStringLiteral("ReplaceText"), replacement);
          findScript->SetParamValue(QStringLiteral("Offset"), current.start);
          if (!ExecuteScript(kOnFindText)) throw EFindReplaceException(QStringLiteral("OnFindText failed."));
          replacement = findScript->ParamValue(QStringLiteral("ReplaceText")).toString();
        }
        if (runGroups) {
          // Runs once for the whole match and once for each group, so two groups give three runs,
          // with indexes 0, 1 and 2.
          for (int g = 0; g <= expression.captureCount(); ++g) {
            groupScript->SetParamValue(QStringLiteral("Action"), WrapObject(this));
            groupScript->SetParamValue(QStringLiteral("Text"), current.match.captured(g));
            groupScript->SetParamValue(QStringLiteral("GroupIndex"), g);
            groupScript->SetParamValue(QStringLiteral("MatchIndex"), m_count);
            if (!ExecuteScript(kOnMatchGroup)) throw EFindReplaceException(QStringLiteral("OnMatchGroup failed."));
          }
        }
        if (replacing) {
          // Copies the text between the last match and this one, then the replacement. For a-b-c
          // with - replaced by +, the steps add a+ and b+ with copied at 2 and then 4, and the
          // tail after the loop adds c.
          m_buffer += QStringView(text).mid(copied, current.start - copied);
          m_buffer += replacement;
          copied = current.start + current.length;
          changed = true;
        }
        if (GetStopSignalled()) throw EFindReplaceException(QStringLiteral("Terminated."));
        // The stop check comes first, so a stop is honoured even on the last match handled. The
        // rest of the text is still appended after the loop.
        if (m_matchType == mtFirstOnly) break;
      }
      current = next;
    }
    if (replacing) m_buffer += QStringView(text).mid(copied);
  } catch (const EFindReplaceException& e) {
    // A stop keeps its bare message; other failures get a prefix that depends on the kind of
    // search.
    if (e.Message() == QLatin1String("Terminated.")) throw;
    throw EFindReplaceException((m_matchRegExpr
                                     ? QStringLiteral("A syntax error occurred parsing the Regular Expression : ")
                                     : QStringLiteral("An internal error occurred parsing the input string : ")) +
                                e.Message());
  }
  return changed;
}

// Tells whether matching on bytes gives the same result as on text. That needs a plain,
// case-sensitive literal, no references, no variable as destination, since it takes a string, and
// no OnFindText script. OnMatchGroup needs no check, because it runs only for regular expressions.
bool TOrvTextFindAction::CanMatchBytes() {
  if (m_matchRegExpr || m_matchWildcards || m_wholeWords || m_wholeLinesOnly || !m_caseSensitive || m_substitute ||
      m_replacementMode == trDestinationVariable)
    return false;
  const TOrvScript* findScript = GetScriptByName(kOnFindText);
  return !findScript || findScript->Text().isEmpty();
}

// Loads the file and picks the loop to run on it. On return source holds the encoding and mark for
// writing back, and either the decoded text or, with onBytes set, the raw file.
bool TOrvTextFindAction::MatchFile(const QString& path, TSource& source, bool singleSource) {
  if (!CanMatchBytes()) {
    source.text = TFileReader::LoadFromFile(path, source.encoding, source.hadBom);
    return MatchLoop(source.text, singleSource);
  }
  TOrvRawTextFile raw = TFileReader::LoadRaw(path);
  source.encoding = raw.encoding;
  source.hadBom = raw.hadBom;
  if (!raw.byteTransparent) {
    source.text = TFileReader::Decode(raw, path);
    return MatchLoop(source.text, singleSource);
  }
  m_buffer.clear();
  const QString search = ExpandedSearch();
  // The search text is put into the file's encoding so that it can be compared byte for byte.
  // Decoding it again must give back the same text, otherwise the bytes would stand for something
  // else.
  const QByteArray needle = OrvEncodeText(search, raw.encoding, false);
  // A literal the encoding cannot hold as it stands (or a stray surrogate)
  // is left to the decoded text.
  QStringDecoder decoder(OrvTextEncodingName(raw.encoding).constData(), QStringDecoder::Flag::Stateless);
  if (decoder.decode(needle) != search || decoder.hasError()) {
    source.text = TFileReader::Decode(raw, path);
    // Hands over the search text already expanded, so its variables are not expanded a second
    // time.
    return MatchLoop(source.text, singleSource, search);
  }
  source.raw = std::move(raw);
  source.onBytes = true;
  return MatchBytes(source.raw, needle, search, singleSource);
}

// The plain-literal loop on bytes: every step, message and count as the loop
// over the decoded text gives them, progress included (in UTF-16 units).
bool TOrvTextFindAction::MatchBytes(const TOrvRawTextFile& file, const QByteArray& needle, const QString& search,
                                    bool singleSource) {
  m_bytes.clear();
  (void)PrepareExpression(search);
  const bool replacing = m_replacementMode != trNone;
  const QByteArrayView body = file.Body();
  const qsizetype size = body.size();
  // Returns the byte offset of the next occurrence at or after from, or -1. The test against size
  // covers a match that ended exactly at the end of the file. The needle is never empty, as
  // ExpandedSearch refuses blank text.
  const auto find = [&](qsizetype from) -> qsizetype {
    const void* hit = from < size
                          ? ::memmem(body.data() + from, size_t(size - from), needle.constData(), size_t(needle.size()))
                          : nullptr;
    return hit ? static_cast<const char*>(hit) - body.data() : -1;
  };
  bool changed = false;
  try {
    QElapsedTimer timer;
    timer.start();
    qsizetype current = find(0);
    SendLogMessage(QStringLiteral("Match took :") + QString::number(timer.elapsed()));
    // When both lengths agree, a byte offset serves directly as the UTF-16 offset and no counting
    // is needed.
    const bool unitPerByte = file.utf16Length == size;
    qsizetype unitsBefore = 0;  // UTF-16 units before byte unitsAt
    qsizetype unitsAt = 0;
    int lastPercent = -1;
    qsizetype copied = 0;
    std::optional<QByteArray> replacement;
    while (current >= 0) {
      if (singleSource && file.utf16Length > 0) {
        if (!unitPerByte) {
          // Only the stretch since the last match is measured, so no byte is counted twice. In
          // UTF-8, an é followed by a matching a puts the match at byte 2 but at unit 1, and the
          // progress is (1 + 1) / 2 = 100 percent.
          unitsBefore += OrvUtf16Length(body.sliced(unitsAt, current - unitsAt));
          unitsAt = current;
        }
        const qsizetype at = unitPerByte ? current : unitsBefore;
        const int percent = int(std::floor(double(at + 1) / double(file.utf16Length) * 100));
        if (percent != lastPercent) {
          SendProgress(QStringLiteral("Found %1 matches").arg(m_count), percent);
          lastPercent = percent;
        }
      }
      ++m_count;
      const qsizetype next = find(current + needle.size());
      if (!(m_matchType == mtLastOnly && next >= 0)) {
        if (replacing) {
          // The first replacement fixes the bytes for all later ones and starts the output with
          // the byte order mark. Without a replacement m_bytes therefore stays empty.
          if (!replacement) {
            replacement =
                OrvEncodeText(ReplacementFor(QRegularExpressionMatch(), QRegularExpression()), file.encoding, false);
            // One allocation for the usual case; a longer result still grows.
            const QByteArray mark = file.hadBom || m_writeBOM ? OrvByteOrderMark(file.encoding) : QByteArray();
            // With no mark, 1600 bytes, a needle of 4 and a replacement of 10, this reserves 1600
            // + 6 + 100 = 1706 bytes.
            m_bytes.reserve(mark.size() + size + qMax<qsizetype>(0, replacement->size() - needle.size()) + size / 16);
            OrvAdviseHugePages(m_bytes.data(), m_bytes.capacity());
            m_bytes.append(mark);
          }
          m_bytes.append(body.sliced(copied, current - copied));
          m_bytes.append(*replacement);
          copied = current + needle.size();
          changed = true;
        }
        if (GetStopSignalled()) throw EFindReplaceException(QStringLiteral("Terminated."));
        if (m_matchType == mtFirstOnly) break;
      }
      current = next;
    }
    // The tail belongs only to output that was started; RunSingle builds an unchanged copy from
    // the raw bytes instead.
    if (changed) m_bytes.append(body.sliced(copied));
  } catch (const EFindReplaceException& e) {
    if (e.Message() == QLatin1String("Terminated.")) throw;
    throw EFindReplaceException(QStringLiteral("An internal error occurred parsing the input string : ") + e.Message());
  }
  return changed;
}

// Writes whichever buffer the matching filled. m_bytes already begins with its mark, while for
// m_buffer the writer is told whether to add one.
void TOrvTextFindAction::SaveResult(const QString& path, const TSource& source) {
  if (source.onBytes)
    TFileWriter::SaveBytes(path, m_bytes);
  else
    TFileWriter::SaveToFile(path, m_buffer, fwmCreate, source.hadBom || m_writeBOM, source.encoding);
}

// Logs the count and applies the chosen behaviour to it, throwing when a limit is broken.
void TOrvTextFindAction::ReportAndCheckCount() {
  if (m_count == 0)
    SendMessage(QStringLiteral("No matches were found."));
  else if (m_count == 1)
    SendMessage(QStringLiteral("Found 1 match."));
  else
    SendMessage(QStringLiteral("Found %1 matches.").arg(m_count));
  switch (m_textFindBehaviour) {
    case tfFailOnLess:
      // The limits themselves pass: with a limit of 3 here, 2 matches fail and 3 do not. In the
      // next case a limit of 1 fails at 2.
      if (m_count < m_failMatchCount)
        throw EFindReplaceException(QStringLiteral("Failing due to insufficient matches."));
      break;
    case tfFailOnMore:
      if (m_count > m_failOnMoreMatchCount)
        throw EFindReplaceException(QStringLiteral("Failing due to too many matches."));
      break;
    case tfPutIntoVar:
      if (!m_putCountIntoVar.isEmpty()) SetVariable(m_putCountIntoVar, int(m_count));
      break;
    case tfDontFail: break;
  }
}

void TOrvTextFindAction::WriteToFile(const QString& path, const TSource& source) {
  SendMessage(QStringLiteral("Writing replaced data to file ") + path);
  try {
    SaveResult(path, source);
  } catch (const EFailAction& e) {
    throw EFindReplaceException(QStringLiteral("Unable to write to:") + path + QStringLiteral("\r\n") + e.Message());
  }
}

// Handles one variable or file: match, check the count, then deliver the result. A destination
// file or variable is written even when nothing matched, whereas the original is left alone.
void TOrvTextFindAction::RunSingle() {
  TSource source;
  QString path;
  if (m_useVariable) {
    source.text = GetVariableValue(m_orvVariable).toString();
  } else {
    try {
      path = ExpandExpression(m_sourcePath, true);
    } catch (const EFailAction& e) {
      throw EFindReplaceException(QStringLiteral("Could not expand source file path: ") + e.Message());
    }
    if (path.isEmpty()) throw EFindReplaceException(QStringLiteral("Source file path is blank."));
  }
  const bool changed = m_useVariable ? MatchLoop(source.text, true) : MatchFile(path, source, true);
  // The source is not needed once replaced text is there to write.
  if (changed && m_replacementMode != trNone) source.text = QString();
  // Checked before any writing, so a run that fails on its count leaves the file or variable as it
  // was.
  ReportAndCheckCount();
  switch (m_replacementMode) {
    case trOriginalFile:
      if (!changed) break;
      if (m_useVariable) {
        SendMessage(QStringLiteral("Writing replaced data to variable ") + m_orvVariable + QStringLiteral("..."));
        SetVariable(m_orvVariable, m_buffer);
      } else {
        WriteToFile(path, source);
      }
      break;
    case trDestinationFile: {
      QString destination;
      try {
        destination = ExpandExpression(m_destinationFile, true);
      } catch (const EFailAction& e) {
        throw EFindReplaceException(QStringLiteral("Unable to expand destination file : ") + e.Message());
      }
      if (destination.isEmpty()) throw EFindReplaceException(QStringLiteral("Output filename is blank."));
      // Nothing matched: the text goes across unchanged.
      if (!changed && source.onBytes) {
        // The raw bytes still carry a mark the file had, so one is added only when it is wanted
        // and was missing.
        const QByteArray mark = m_writeBOM && !source.hadBom ? OrvByteOrderMark(source.encoding) : QByteArray();
        m_bytes = mark.isEmpty() ? source.raw.bytes : mark + source.raw.bytes;
      } else if (!changed) {
        m_buffer = source.text;
      }
      WriteToFile(destination, source);
      break;
    }
    case trDestinationVariable:
      // The decoded text is there to copy, because CanMatchBytes rules out byte matching for this
      // mode.
      if (!changed) m_buffer = source.text;
      SendMessage(QStringLiteral("Writing replaced data to variable ") + m_destinationVariable + QStringLiteral("..."));
      SetVariable(m_destinationVariable, m_buffer);
      break;
    case trNone: break;
  }
  SendProgress(QStringLiteral("Found %1 matches").arg(m_count), 100);
  SendMessage(QStringLiteral("Found %1 matches").arg(m_count), stSuccess);
}

// Runs each file of the set through MatchFile and saves it before going on to the next. Files
// finished before a stop or failure stay rewritten.
void TOrvTextFindAction::RunFileSet() {
  IOrvProjectObjectService* service = GetProjectObjectService();
  IOrvProjectObject* object =
      service ? service->AcquireObject(m_fileSetName, QLatin1String(OrvFileSetObjectType)) : nullptr;
  const TOrvProjectObjectGuard guard(service, object);
  auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
  // A missing service, an unknown name and an object of another type all end here, since the cast
  // of a null pointer is null.
  if (!fileSet) throw EFindReplaceException(QStringLiteral("FileSet ") + m_fileSetName + QStringLiteral(" not found."));
  const QStringList files = fileSet->Files();
  qint64 total = 0;
  for (int k = 1; k <= files.size(); ++k) {
    const QString& path = files[k - 1];
    SendMessage((m_replacementMode != trNone ? QStringLiteral("Replacing inside file ")
                                             : QStringLiteral("Searching inside file ")) +
                path + QStringLiteral("..."));
    TSource source;
    const bool changed = MatchFile(path, source, false);
    // Goes by files done: the third of 8 gives 300 / 8 = 37. The 64-bit product cannot overflow
    // for large sets.
    const int percent = int(qint64(k) * 100 / files.size());
    if (m_fileSetCountAllMatches) {
      SendProgress(QStringLiteral("Found %1 matches in %2 files").arg(m_count).arg(k), percent);
    } else {
      SendProgress(QStringLiteral("Searched in %1 files").arg(k), percent);
      // Counting file by file, the limits apply to each one before it is saved, and the reset
      // below starts the next file at zero. Counting over all files, Execute applies them after
      // the last file, when replaced files are already saved.
      ReportAndCheckCount();
      total += m_count;
      m_count = 0;
    }
    if (m_replacementMode == trOriginalFile && changed) {
      try {
        SaveResult(path, source);
      } catch (const EFailAction&) {
        throw EFindReplaceException(QStringLiteral("File ") + path + QStringLiteral(" could not be overwritten."));
      }
    }
    if (GetStopSignalled()) throw EFindReplaceException(QStringLiteral("Terminated."));
  }
  (void)total;
  if (m_fileSetCountAllMatches) {
    if (m_count == 0)
      SendMessage(QStringLiteral("No matches were found."));
    else if (m_count == 1)
      SendMessage(QStringLiteral("Found 1 match."));
    else
      SendMessage(QStringLiteral("Found %1 matches.").arg(m_count));
  }
}

// Returns false with a logged error for settings that contradict each other, before anything is
// read. A file set cannot be combined with a variable as source or with a single destination.
bool TOrvTextFindAction::Execute() {
  m_count = 0;
  if (m_useVariable && m_useFileSet) {
    SendMessage(QStringLiteral("Error: Both \"Use Variable\" and \"Use FileSet\" are enabled."), stError);
    return false;
  }
  if (m_useVariable && m_orvVariable.isEmpty()) {
    SendMessage(QStringLiteral("Error: Output variable not set."), stError);
    return false;
  }
  if (m_useFileSet && m_replacementMode == trDestinationFile) {
    SendMessage(QStringLiteral("Error: Action is configured to search across a FileSet but output to a single "
                               "destination file. Invalid combination."),
                stError);
    return false;
  }
  if (m_useFileSet && m_replacementMode == trDestinationVariable) {
    SendMessage(QStringLiteral("Error: Action is configured to search across a FileSet but output to a single "
                               "destination variable. Invalid combination."),
                stError);
    return false;
  }
  try {
    if (m_useFileSet) {
      RunFileSet();
      if (m_fileSetCountAllMatches) {
        // The count over all files is checked once more, without a second report line.
        const auto behaviour = m_textFindBehaviour;
        if (behaviour == tfFailOnLess && m_count < m_failMatchCount)
          throw EFindReplaceException(QStringLiteral("Failing due to insufficient matches."));
        if (behaviour == tfFailOnMore && m_count > m_failOnMoreMatchCount)
          throw EFindReplaceException(QStringLiteral("Failing due to too many matches."));
        if (behaviour == tfPutIntoVar && !m_putCountIntoVar.isEmpty()) SetVariable(m_putCountIntoVar, int(m_count));
      }
    } else {
      RunSingle();
    }
  } catch (const EFindReplaceException& e) {
    SendMessage(e.Message(), stError);
    return false;
  } catch (const EOrvReadStopped&) {
    // A stop during the read ends the action as a stop anywhere else does.
    SendMessage(QStringLiteral("Terminated."), stError);
    return false;
  } catch (...) {
    SendMessage(QStringLiteral("An error occurred:"), stError);
    // Called while the exception is still being handled, which keeps the current exception
    // available to MessageOf.
    SendMessage(MessageOf(std::current_exception()), stError);
    return false;
  }
  // The action object outlives the run, so the memory of a large result is given back here.
  m_buffer.clear();
  m_buffer.squeeze();
  m_bytes = QByteArray();
  return true;
}
