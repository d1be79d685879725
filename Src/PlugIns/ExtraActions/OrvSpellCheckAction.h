#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QSet>
#include <QStringList>

#include <memory>

class TOrvSpellEngine;
class TOrvSpellWordSplitter;

// Checks the words of a file, of every file of a file set, or of a text
// against Hunspell dictionaries and reports the words none of them knows.
class TOrvSpellCheckAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.spellcheck")
  Q_CLASSINFO("DisplayName", "Spelling Check")
  Q_CLASSINFO("HelpTopic", "7940")
  Q_CLASSINFO("QuickHelp", "Plugins\\SpellCheck.html")
  Q_CLASSINFO("Icon", "HSPELL")
public:
  enum TSpellCheckSource { scFile = 0, scFileSet = 1, scText = 2 };
  Q_ENUM(TSpellCheckSource)

private:
  Q_PROPERTY(TSpellCheckSource Source MEMBER m_source)
  Q_PROPERTY(QString SourceFile MEMBER m_sourceFile)
  Q_PROPERTY(QString SourceFileSet MEMBER m_sourceFileSet)
  Q_PROPERTY(QString SourceText MEMBER m_sourceText)
  Q_PROPERTY(bool FailIfUnknownWordsFound MEMBER m_failIfUnknownWordsFound)
  Q_PROPERTY(bool WriteUnknownWordsToFile MEMBER m_writeUnknownWordsToFile)
  Q_PROPERTY(QString UnknownWordFile MEMBER m_unknownWordFile)
  Q_PROPERTY(bool IgnoreWordsInFile MEMBER m_ignoreWordsInFile)
  Q_PROPERTY(QString IgnoreWordsFile MEMBER m_ignoreWordsFile)
  Q_PROPERTY(bool IgnoreWordsInText MEMBER m_ignoreWordsInText)
  Q_PROPERTY(QString IgnoreWordsText MEMBER m_ignoreWordsText)
  Q_PROPERTY(bool LogUnknownWords MEMBER m_logUnknownWords)
  Q_PROPERTY(bool IgnoreHTML MEMBER m_ignoreHTML)
  Q_PROPERTY(bool IgnoreURL MEMBER m_ignoreURL)
  Q_PROPERTY(bool IgnoreNumbers MEMBER m_ignoreNumbers)
  Q_PROPERTY(bool IgnoreUppercase MEMBER m_ignoreUppercase)
  Q_PROPERTY(QStringList Dictionaries MEMBER m_dictionaries)

public:
  Q_INVOKABLE explicit TOrvSpellCheckAction(QObject* parent = nullptr);
  ~TOrvSpellCheckAction() override;

  bool Validate() override { return true; }  // every check happens at run time
  bool Execute() override;

private:
  // A list kept sorted without regard to case, the first spelling met kept.
  struct TWordList {
    QStringList words;
    bool Add(const QString& word);  // False when it is there already
    bool Contains(const QString& word) const;
  };

  bool DoChecks();
  bool SetUpEngine();
  bool ProcessFile(const QString& path);
  bool ProcessText(const QString& text);
  // Words wait in a batch for one question to the engine; False when it failed or the run stopped.
  bool Take(const QString& word);
  bool CheckBatch();
  bool WriteUnknownWords();
  bool LogIfStopped();

  TSpellCheckSource m_source = scFile;
  QString m_sourceFile;
  QString m_sourceFileSet;
  QString m_sourceText;
  bool m_failIfUnknownWordsFound = true;
  bool m_writeUnknownWordsToFile = false;
  QString m_unknownWordFile;
  bool m_ignoreWordsInFile = false;
  QString m_ignoreWordsFile;
  bool m_ignoreWordsInText = false;
  QString m_ignoreWordsText;
  bool m_logUnknownWords = false;
  bool m_ignoreHTML = true;
  bool m_ignoreURL = true;
  bool m_ignoreNumbers = true;
  bool m_ignoreUppercase = false;
  QStringList m_dictionaries;

  // One run's objects.
  TWordList m_unknown;
  TWordList m_ignored;
  std::unique_ptr<TOrvSpellEngine> m_engine;
  QString m_wordCharacters;
  QStringList m_batch;
  QSet<QString> m_batched;
  QSet<QString> m_known;  // words the engine accepted lately, so a common word is asked once
  bool m_engineFailed = false;
};
