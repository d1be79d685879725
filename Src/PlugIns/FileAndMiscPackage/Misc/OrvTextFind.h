/*
 * Declares the find and replace action, the exception its runs fail with, and the interface
 * through which option pages ask about the first page's choices. The settings are Qt properties
 * mapped onto fields, while the count and results of a run live in members of their own. What is
 * known about a source travels in a TSource, so that the result can be written in the encoding it
 * was read in.
 */
#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "Core/Sdk/TOrvAction.h"

#include <QRegularExpression>

#include <optional>

// Failures of a find/replace run whose message is logged as it stands.
class EFindReplaceException : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Asked by the Replace and Behaviour pages of the first page's choices.
class IOrvTextFindFrame {
public:
  virtual ~IOrvTextFindFrame() = default;
  virtual bool RegExpEnabled() const = 0;
  virtual bool WildCardsEnabled() const = 0;
  virtual bool UsingFileSet() const = 0;
  virtual bool UsingVariable() const = 0;
};
#define IOrvTextFindFrame_iid "{47E98163-BC67-46CE-AD5C-6DE18ED0AB2D}"
// Ties the interface to its identifier so that qobject_cast can find it on a page object.
Q_DECLARE_INTERFACE(IOrvTextFindFrame, IOrvTextFindFrame_iid)

// Text Find / Replace: one regular expression built from the options, over a
// file, a variable or every file of a file set.
class TOrvTextFindAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.text.findreplace")
  Q_CLASSINFO("DisplayName", "Text Find / Replace")
  Q_CLASSINFO("HelpTopic", "5180")
  Q_CLASSINFO("QuickHelp", "Plugins\\TextFind.html")
  Q_CLASSINFO("Keywords", "String Regex")
  Q_CLASSINFO("Icon", "TEXTFIND")
public:
  // Both failing choices have a limit field of their own; tfPutIntoVar stores the count in the
  // named variable and does not fail.
  enum TTextFindBehaviour : int { tfDontFail, tfFailOnLess, tfFailOnMore, tfPutIntoVar };
  Q_ENUM(TTextFindBehaviour)
  enum TOrvReplaceMode : int { trNone, trOriginalFile, trDestinationFile, trDestinationVariable };
  Q_ENUM(TOrvReplaceMode)
  enum TMatchType : int { mtAll, mtFirstOnly, mtLastOnly };
  Q_ENUM(TMatchType)
private:
  Q_PROPERTY(bool UseVariable MEMBER m_useVariable)
  Q_PROPERTY(TVariableName OrvVariable MEMBER m_orvVariable)
  Q_PROPERTY(QString SourcePath MEMBER m_sourcePath)
  Q_PROPERTY(QString SearchString MEMBER m_searchString)
  Q_PROPERTY(bool MatchRegExpr MEMBER m_matchRegExpr)
  Q_PROPERTY(bool CaseSensitive MEMBER m_caseSensitive)
  Q_PROPERTY(bool WholeWords MEMBER m_wholeWords)
  Q_PROPERTY(TTextFindBehaviour TextFindBehaviour MEMBER m_textFindBehaviour)
  Q_PROPERTY(int FailMatchCount MEMBER m_failMatchCount)
  Q_PROPERTY(int FailOnMoreMatchCount MEMBER m_failOnMoreMatchCount)
  Q_PROPERTY(QString PutCountIntoVar MEMBER m_putCountIntoVar)
  Q_PROPERTY(bool MatchWildcards MEMBER m_matchWildcards)
  Q_PROPERTY(TOrvReplaceMode ReplacementMode MEMBER m_replacementMode)
  Q_PROPERTY(QString DestinationFile MEMBER m_destinationFile)
  Q_PROPERTY(TVariableName DestinationVariable MEMBER m_destinationVariable)
  Q_PROPERTY(bool WholeLinesOnly MEMBER m_wholeLinesOnly)
  Q_PROPERTY(bool Substitute MEMBER m_substitute)
  Q_PROPERTY(bool ExpandVarsWhenReplacing MEMBER m_expandVarsWhenReplacing)
  Q_PROPERTY(QString ReplacementText MEMBER m_replacementText)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(bool FileSetCountAllMatches MEMBER m_fileSetCountAllMatches)
  Q_PROPERTY(TMatchType MatchType MEMBER m_matchType)
  Q_PROPERTY(bool WriteBOM MEMBER m_writeBOM)
public:
  Q_INVOKABLE explicit TOrvTextFindAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void InitialiseScriptParams(TOrvScript& script) override;

  // The pattern the options make of an expanded search text.
  QString BuildPattern(const QString& searchText) const;

private:
  struct TSource {
    // Stays empty for a file matched on its bytes.
    QString text;
    // These defaults hold for a variable, which has no encoding of its own, so its text goes to a
    // destination file as UTF-8.
    TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
    bool hadBom = false;
    // A file matched on its bytes: the result is in m_bytes, not m_buffer.
    TOrvRawTextFile raw;
    // Set by MatchFile just before MatchBytes runs; SaveResult and RunSingle choose the buffer by
    // it.
    bool onBytes = false;
  };
  QString ExpandedSearch();
  QRegularExpression PrepareExpression(const QString& search);
  // Fills m_buffer and adds to m_count without resetting it, so a file set can count across files.
  bool MatchLoop(const QString& text, bool singleSource, std::optional<QString> expanded = std::nullopt);
  bool CanMatchBytes();
  bool MatchFile(const QString& path, TSource& source, bool singleSource);
  // The needle must be the search text in the file's own encoding and must not be empty.
  bool MatchBytes(const TOrvRawTextFile& file, const QByteArray& needle, const QString& search, bool singleSource);
  void SaveResult(const QString& path, const TSource& source);
  QString ReplacementFor(const QRegularExpressionMatch& match, const QRegularExpression& expression);
  void ReportAndCheckCount();
  void WriteToFile(const QString& path, const TSource& source);
  void RunSingle();
  void RunFileSet();

  bool m_useVariable = false;
  TVariableName m_orvVariable;
  QString m_sourcePath;
  QString m_searchString;
  bool m_matchRegExpr = false;
  bool m_caseSensitive = true;
  bool m_wholeWords = false;
  TTextFindBehaviour m_textFindBehaviour = tfDontFail;
  int m_failMatchCount = 1;
  int m_failOnMoreMatchCount = 1;
  QString m_putCountIntoVar;
  bool m_matchWildcards = false;
  TOrvReplaceMode m_replacementMode = trNone;
  QString m_destinationFile;
  TVariableName m_destinationVariable;
  bool m_wholeLinesOnly = false;
  bool m_substitute = false;
  bool m_expandVarsWhenReplacing = true;
  QString m_replacementText;
  bool m_useFileSet = false;
  QString m_fileSetName;
  // When on, the limits apply to the sum over the set, otherwise to each file by itself.
  bool m_fileSetCountAllMatches = false;
  // mtFirstOnly stops at the first match, so the count is at most 1 per source, while mtLastOnly
  // counts them all and acts on the last.
  TMatchType m_matchType = mtAll;
  // Adds a byte order mark where the source had none; a mark that was there is kept either way.
  bool m_writeBOM = false;

  // Per run.
  qint64 m_count = 0;
  // Result of MatchLoop, cleared at the start of each call, so a file's result must be saved
  // before the next file is matched.
  QString m_buffer;
  // Result of MatchBytes in the file's encoding, mark included, and empty when nothing was
  // replaced.
  QByteArray m_bytes;
  // The pattern last built by PrepareExpression.
  QString m_pattern;
};
