/*
 * Declares a text replace action whose settings are published as properties and whose work is
 * split between a line mode and a regular expression mode. Execute picks the mode and both modes
 * share the two run counters. The concrete class at the end adds only its registration details.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

class TPelmarkStringList;

// The older line-by-line replace, kept so that existing projects still run;
// Text Find / Replace supersedes it.
class TCustomTextReplaceAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString Filename MEMBER m_filename)
  Q_PROPERTY(QString SearchText MEMBER m_searchText)
  Q_PROPERTY(QString ReplaceText MEMBER m_replaceText)
  Q_PROPERTY(int DoRepeat MEMBER m_doRepeat)
  Q_PROPERTY(bool DoReplaceText MEMBER m_doReplaceText)
  Q_PROPERTY(bool DoReplaceVariables MEMBER m_doReplaceVariables)
  Q_PROPERTY(bool CaseSensitive MEMBER m_caseSensitive)
  Q_PROPERTY(QString NewFileName MEMBER m_newFileName)
  Q_PROPERTY(bool WholeWordsOnly MEMBER m_wholeWordsOnly)
  Q_PROPERTY(bool MatchRegularExpression MEMBER m_matchRegularExpression)
  Q_PROPERTY(bool FailOnFewReplacements MEMBER m_failOnFewReplacements)
  Q_PROPERTY(int FailMinimumCount MEMBER m_failMinimumCount)
  Q_PROPERTY(bool WriteBOM MEMBER m_writeBOM)
public:
  explicit TCustomTextReplaceAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  void GetPropertyAlias(QStringList& list) override;
  void InitialiseScriptParams(TOrvScript& script) override;

private:
  // False when a script refused: the run ends and nothing is written.
  bool ReplaceInLines(TPelmarkStringList& lines, const QString& search, const QString& replacement);
  // Unlike ReplaceInLines, this writes the target itself.
  bool ReplaceRegularExpression(const QString& text, const QString& search, const QString& replacement,
                                const QString& target);
  qsizetype FindOccurrence(const QString& text, const QString& search) const;
  // Counts replacements made, not matches found. With a limit of 2, a declined match leaves the
  // budget alone; 0 means no limit, and a negative limit allows no replacement.
  bool BudgetLeft() const { return m_doRepeat == 0 || m_replacements < m_doRepeat; }

  QString m_filename;
  QString m_searchText;
  QString m_replaceText;
  int m_doRepeat = 0;
  bool m_doReplaceText = false;
  bool m_doReplaceVariables = false;
  bool m_caseSensitive = true;
  // Empty means that the result goes back to the source file.
  QString m_newFileName;
  bool m_wholeWordsOnly = false;
  bool m_matchRegularExpression = false;
  bool m_failOnFewReplacements = false;
  // Checked only when m_failOnFewReplacements is set; exactly this many replacements is enough.
  int m_failMinimumCount = 1;
  // Passed on only by the regular expression mode's save.
  bool m_writeBOM = true;

  // Per run.
  qint64 m_found = 0;
  // In line mode with a line script, this counts changed lines.
  qint64 m_replacements = 0;
};

class TTextReplaceAction : public TCustomTextReplaceAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textfile.replace")
  Q_CLASSINFO("DisplayName", "Text Replace (Deprecated)")
  Q_CLASSINFO("HelpTopic", "1290")
  Q_CLASSINFO("QuickHelp", "Plugins\\TextReplace.html")
  Q_CLASSINFO("Icon", "TEXTREPLACE")
public:
  Q_INVOKABLE explicit TTextReplaceAction(QObject* parent = nullptr) : TCustomTextReplaceAction(parent) {}
};
