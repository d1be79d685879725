#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/TOrvAction.h"

// Encodings as the text-file actions store them: Ansi, UTF8, UTF16, UTF16 Big Endian.
enum TEncodingType : int { etAnsi, etUTF8, etUTF16, etUTF16BE };

// Any stored value outside 1..3 is ANSI.
TOrvTextEncoding OrvEncodingOf(int stored);

// Create Text File: writes a new file from the action's text.
class TOrvCreateTextFileAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textfile.create")
  Q_CLASSINFO("DisplayName", "Create Text File")
  Q_CLASSINFO("HelpTopic", "3220")
  Q_CLASSINFO("QuickHelp", "Plugins\\CreateTextFile.html")
  Q_CLASSINFO("Keywords", "New")
  Q_CLASSINFO("Icon", "HCREATEFILE")
  Q_PROPERTY(QString FileContents MEMBER m_fileContents)
  Q_PROPERTY(bool OverwriteExisting MEMBER m_overwriteExisting)
  Q_PROPERTY(QString NewFileName MEMBER m_newFileName)
  Q_PROPERTY(bool CreateDirectory MEMBER m_createDirectory)
  Q_PROPERTY(int Encoding MEMBER m_encoding)
  Q_PROPERTY(bool WriteBOM MEMBER m_writeBOM)
public:
  Q_INVOKABLE explicit TOrvCreateTextFileAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  TOrvTextEncoding GetEncoding() const { return OrvEncodingOf(m_encoding); }

private:
  QString m_fileContents;
  bool m_overwriteExisting = false;
  QString m_newFileName;
  bool m_createDirectory = true;
  int m_encoding = etUTF8;
  bool m_writeBOM = false;
};
