/*
 * Declares an action that adds text to a file or replaces it, with its settings exposed as Qt
 * properties. The encoding is stored as a number and read through GetEncoding, while the older
 * Unicode switch is mapped onto that same number. Append and Prepend are the two ways of adding to
 * an existing file; Execute saves whole files itself.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"

// Write to Text File: adds text at the end or the start of a file, or replaces it.
class TOrvWriteToTextFileAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textfile.write")
  Q_CLASSINFO("DisplayName", "Write to Text File")
  Q_CLASSINFO("HelpTopic", "3230")
  Q_CLASSINFO("QuickHelp", "Plugins\\WriteToTextFile.html")
  Q_CLASSINFO("Keywords", "append")
  Q_CLASSINFO("Icon", "WRITETOTEXTFILE")
public:
  enum TOrvWriteToPos : int { toStart, toEnd, toOverwrite };
  Q_ENUM(TOrvWriteToPos)
private:
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(QString NewContent MEMBER m_newContent)
  Q_PROPERTY(bool CreateIfNotExists MEMBER m_createIfNotExists)
  Q_PROPERTY(TOrvWriteToPos WriteToPosition MEMBER m_writeToPosition)
  // Older projects: True means UTF-16. Read, never stored.
  Q_PROPERTY(bool Unicode READ Unicode WRITE SetUnicode STORED false)
  Q_PROPERTY(bool IgnoreNoContent MEMBER m_ignoreNoContent)
  Q_PROPERTY(bool ExpandVariables MEMBER m_expandVariables)
  Q_PROPERTY(int Encoding MEMBER m_encoding)
  Q_PROPERTY(bool WriteBOM MEMBER m_writeBOM)
public:
  Q_INVOKABLE explicit TOrvWriteToTextFileAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  // Turns the stored number into an encoding in one place, so the writing code does not use
  // m_encoding directly.
  TOrvTextEncoding GetEncoding() const { return OrvEncodingOf(m_encoding); }

  bool Unicode() const { return m_encoding == etUTF16; }
  // False is ignored on purpose: an older project that says False keeps the encoding already set,
  // such as the etAnsi default, instead of resetting it.
  void SetUnicode(bool value) {
    if (value) m_encoding = etUTF16;
  }

private:
  // Both expect the path and content already expanded and the file to exist, as Execute makes
  // sure; they report failure by throwing.
  void Append(const QString& path, const QString& content);
  void Prepend(const QString& path, const QString& content);

  QString m_fileName;
  QString m_newContent;
  bool m_createIfNotExists = false;
  TOrvWriteToPos m_writeToPosition = toEnd;
  // When true, empty content ends the action successfully with a warning; when false it is an
  // error.
  bool m_ignoreNoContent = true;
  bool m_expandVariables = true;
  int m_encoding = etAnsi;
  // Applies where the whole text is saved, for a new file or toOverwrite. Append and Prepend
  // decide about the mark themselves.
  bool m_writeBOM = true;
};
