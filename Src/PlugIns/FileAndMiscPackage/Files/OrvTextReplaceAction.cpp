/*
 * Replaces text in one file, either line by line or across the whole text with a regular
 * expression. Execute resets the counters, expands both paths, loads the file, optionally expands
 * variables in its contents and hands the text to one of the two replace methods. Both of these
 * share m_found and m_replacements, which feed the replacement limit, the closing message and the
 * minimum check. The OnFindText script can alter or decline a match in either mode, while
 * OnProcessLine acts in line mode only. Line mode edits the list in memory and leaves saving to
 * Execute; expression mode saves its own result.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFileInfo>

namespace {

const QString kOnFindText = QStringLiteral("OnFindText");
const QString kOnProcessLine = QStringLiteral("OnProcessLine");

// Only these characters bound a whole word, besides the line's ends. With the search text "cat",
// "cat," passes but "cat-" does not, since neither a hyphen nor a tab is in the set.
bool IsDelimiter(QChar c) {
  static const QString delimiters = QStringLiteral(" \"'(),./:;[\\]");
  return delimiters.contains(c);
}

// A script of nothing but white space counts as absent, so the replace loops skip its parameters
// and its execution.
bool HasText(TOrvScript* script) { return script && !script->Text().trimmed().isEmpty(); }

}  // namespace

TCustomTextReplaceAction::TCustomTextReplaceAction(QObject* parent) : TOrvAction(parent) {
  for (const QString& name : {kOnFindText, kOnProcessLine}) {
    AddScript(name);
    // The script must be added before it is looked up, because the result is dereferenced. Called
    // from a constructor, this runs this class's version even when a derived class overrides it.
    InitialiseScriptParams(*GetScriptByName(name));
  }
}

void TCustomTextReplaceAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  // The names and directions here are a contract with the replace methods, which set these
  // parameters by name before a run and read the spdInOut ones back afterwards.
  if (script.Name() == kOnFindText) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("Count"), spdIn, sptInteger);
    script.AddParam(QStringLiteral("FoundText"), spdIn, sptString);
    script.AddParam(QStringLiteral("ReplaceText"), spdInOut, sptString);
    script.AddParam(QStringLiteral("DoReplace"), spdInOut, sptBoolean);
  } else if (script.Name() == kOnProcessLine) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("LineText"), spdInOut, sptString);
  }
}

bool TCustomTextReplaceAction::Validate() {
  // The error is recorded without returning early, so the base checks still run and their result
  // is the one returned.
  if (m_filename.isEmpty()) AddError(QStringLiteral("Filename"), QStringLiteral("A filename has not been specified"));
  return TOrvAction::Validate();
}

void TCustomTextReplaceAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("[Replace Options]") << QStringLiteral("DoReplaceVariables=Replace Variables?")
       << QStringLiteral("DoReplaceText=Replace Explicit Text?") << QStringLiteral("Filename=Filename")
       << QStringLiteral("NewFilename=NewFilename") << QStringLiteral("SearchText=Search Text")
       << QStringLiteral("ReplaceText=Replace Text") << QStringLiteral("DoRepeat=Repeat Replace?")
       << QStringLiteral("CaseSensitive=Case Sensitive") << QStringLiteral("WholeWordsOnly=Replace whole words only");
}

// The first occurrence that passes the whole-word test; a retry starts one
// character after the rejected start, and that start counts as a line start.
qsizetype TCustomTextReplaceAction::FindOccurrence(const QString& text, const QString& search) const {
  // An empty search text matches nothing; without this test indexOf would report a hit at the
  // start of each line.
  if (search.isEmpty()) return -1;
  const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  qsizetype from = 0;
  for (;;) {
    const qsizetype p = text.indexOf(search, from, cs);
    if (p < 0 || !m_wholeWordsOnly) return p;
    const qsizetype end = p + search.size();
    // For "cat" in "catcat", the hit at 0 fails because "c" follows it. The search resumes at 1
    // and finds 3, which fails because "t" stands before it, so the result is -1.
    const bool startOk = p == from || IsDelimiter(text.at(p - 1));
    const bool endOk = end == text.size() || IsDelimiter(text.at(end));
    if (startOk && endOk) return p;
    from = p + 1;
  }
}

bool TCustomTextReplaceAction::ReplaceInLines(TPelmarkStringList& lines, const QString& search,
                                              const QString& replacement) {
  TOrvScript* findScript = GetScriptByName(kOnFindText);
  TOrvScript* lineScript = GetScriptByName(kOnProcessLine);
  const bool runFind = HasText(findScript);
  const bool runLine = HasText(lineScript);
  for (QString& line : lines) {
    // The limit covers the whole file, not each line. Once it is used up, the remaining lines stay
    // as they are.
    if (!BudgetLeft()) break;
    qsizetype p = FindOccurrence(line, search);
    if (p < 0) continue;
    // A line script takes over the whole line: the replacement text and OnFindText are not used
    // for it. However many hits the line holds, it adds one to the found count, and one
    // replacement if the script changed the text.
    if (runLine) {
      ++m_found;
      lineScript->SetParamValue(QStringLiteral("Action"), WrapObject(this));
      lineScript->SetParamValue(QStringLiteral("LineText"), line);
      if (!ExecuteScript(kOnProcessLine)) return false;
      const QString changed = lineScript->ParamValue(QStringLiteral("LineText")).toString();
      if (changed != line) {
        line = changed;
        ++m_replacements;
      }
      continue;
    }
    // Finished text moves into newLine and only the remainder is searched, so inserted text is
    // never matched again. Replacing "a" by "aa" in "aba" first gives newLine "aa" and rest "ba",
    // then "aabaa" and an empty rest, which ends the loop.
    QString rest = line;
    QString newLine;
    while (p >= 0 && BudgetLeft()) {
      // Starts afresh from the configured text for each match, so a script's change to one
      // replacement does not carry over to the next.
      QString replaceWith = replacement;
      bool doReplace = true;
      if (runFind) {
        findScript->SetParamValue(QStringLiteral("Action"), WrapObject(this));
        findScript->SetParamValue(QStringLiteral("Count"), m_found);
        findScript->SetParamValue(QStringLiteral("FoundText"), search);
        findScript->SetParamValue(QStringLiteral("ReplaceText"), replaceWith);
        findScript->SetParamValue(QStringLiteral("DoReplace"), true);
        if (!ExecuteScript(kOnFindText)) return false;
        replaceWith = findScript->ParamValue(QStringLiteral("ReplaceText")).toString();
        doReplace = findScript->ParamValue(QStringLiteral("DoReplace")).toBool();
      }
      const qsizetype end = p + search.size();
      if (doReplace) {
        newLine += QStringView(rest).left(p);
        newLine += replaceWith;
        ++m_replacements;
      } else {
        // A declined match is copied through with the text before it. It counts as found but uses
        // none of the replacement limit.
        newLine += QStringView(rest).left(end);
      }
      ++m_found;
      rest = rest.mid(end);
      p = FindOccurrence(rest, search);
    }
    // Keeps the tail after the last match, including matches left over when the limit ran out.
    line = newLine + rest;
  }
  return true;
}

// Builds the output from the untouched input, so match offsets stay valid throughout. The
// replacement is inserted literally: a group reference such as "\1" is not filled in from the
// match. A false return comes from a script and leaves the target unwritten.
bool TCustomTextReplaceAction::ReplaceRegularExpression(const QString& text, const QString& search,
                                                        const QString& replacement, const QString& target) {
  TOrvScript* findScript = GetScriptByName(kOnFindText);
  const bool runFind = HasText(findScript);
  QString result;
  try {
    // Case never matters here: the options were always so.
    const QRegularExpression expression = RegEx::NewRegularExpression(search, RegEx::roIgnoreCase | RegEx::roMultiLine);
    result.reserve(text.size());
    // Everything before this offset is already in result. With "a1b2", a digit pattern and "#",
    // the first match adds "a#" and moves it to 2, and the second adds "b#" and moves it to 4.
    qsizetype copied = 0;
    RegEx::TMatchIterator it(expression, text);
    while (it.hasNext() && BudgetLeft()) {
      const QRegularExpressionMatch match = it.next();
      ++m_found;
      QString replaceWith = replacement;
      bool doReplace = true;
      if (runFind) {
        findScript->SetParamValue(QStringLiteral("Action"), WrapObject(this));
        findScript->SetParamValue(QStringLiteral("Count"), m_found);
        findScript->SetParamValue(QStringLiteral("FoundText"), match.captured(0));
        findScript->SetParamValue(QStringLiteral("ReplaceText"), replaceWith);
        findScript->SetParamValue(QStringLiteral("DoReplace"), true);
        if (!ExecuteScript(kOnFindText)) return false;
        replaceWith = findScript->ParamValue(QStringLiteral("ReplaceText")).toString();
        doReplace = findScript->ParamValue(QStringLiteral("DoReplace")).toBool();
      }
      const qsizetype end = match.capturedEnd();
      if (doReplace) {
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += replaceWith;
        ++m_replacements;
      } else {
        result += QStringView(text).mid(copied, end - copied);
      }
      copied = end;
    }
    result += QStringView(text).mid(copied);
  } catch (const EFailAction& e) {
    // Rethrown with context; Execute catches it, reports it and fails the run.
    throw EFailAction(QStringLiteral("An error occurred matching the regular expression : \r\n") + e.Message());
  }
  // Matches Execute's rule for line mode: with no new name, no replacement and no variable
  // expansion, the source file is not rewritten.
  if (!m_newFileName.isEmpty() || m_replacements > 0 || m_doReplaceVariables) {
    try {
      TFileWriter::SaveToFile(target, result, m_writeBOM, TOrvTextEncoding::Utf8);
    } catch (const EFailAction& e) {
      throw EFailAction(QStringLiteral("An error occurred matching the regular expression : \r\n") + e.Message());
    }
  }
  return true;
}

bool TCustomTextReplaceAction::Execute() {
  // The action object can run more than once, so the counts must not carry over from an earlier
  // run.
  m_found = 0;
  m_replacements = 0;
  QString path;
  QString newPath;
  if (!TryExpandExpression(QStringLiteral("FileName"), m_filename, false, path)) return false;
  if (!TryExpandExpression(QStringLiteral("NewFileName"), m_newFileName, false, newPath)) return false;
  if (!TOrvPathInfo(path).IsFile()) {
    SendMessage(QStringLiteral("File does not exist: ") + path, stError);
    return false;
  }
  // Without a new name the source file is overwritten in place.
  const QString target = newPath.isEmpty() ? path : newPath;
  try {
    TPelmarkStringList lines;
    lines.LoadFromFile(path);
    // Variables are expanded before the search, so the search also sees the text they produced.
    if (m_doReplaceVariables) lines.SetText(ExpandExpression(lines.Text(), true));
    if (m_doReplaceText) {
      QString search;
      QString replacement;
      if (!TryExpandExpression(QStringLiteral("SearchText"), m_searchText, false, search)) return false;
      if (!TryExpandExpression(QStringLiteral("ReplaceText"), m_replaceText, false, replacement)) return false;
      if (m_matchRegularExpression) {
        // The lines as loaded (and expanded) are the text; the result replaces the output file.
        if (!ReplaceRegularExpression(lines.Text(), search, replacement, target)) return false;
      } else {
        if (!ReplaceInLines(lines, search, replacement)) return false;
      }
    }
    const bool regExpMode = m_doReplaceText && m_matchRegularExpression;
    // Expression mode has already saved, and saving here would overwrite its result with the lines
    // as loaded. A given new name forces a write even when nothing matched, so the output file
    // exists.
    if (!regExpMode && (!newPath.isEmpty() || m_replacements > 0 || m_doReplaceVariables)) lines.SaveToFile(target);
    if (m_doReplaceVariables) SendMessage(QStringLiteral("Variables replaced in file : ") + path);
    if (m_doReplaceText)
      SendMessage(QStringLiteral("%1 matches found, %2 replaced in file : ").arg(m_found).arg(m_replacements) + path);
    // This comes after saving, so a run that fails here has still written its output. With a
    // minimum of 3, two replacements fail and three pass.
    if (m_failOnFewReplacements && m_replacements < m_failMinimumCount) {
      SendMessage(QStringLiteral("Failing because less than %1 replacements were made.").arg(m_failMinimumCount),
                  stError);
      return false;
    }
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error: ") + e.Message(), stError);
    return false;
  }
  return true;
}
