#pragma once

#include "Core/Sdk/TOrvAction.h"

// Compiles one resource script with the resource compiler of a chosen
// generation, found through the host variable the package defines for it.
class TCustomBorlandResourceCompilerAction : public TOrvAction {
  Q_OBJECT
public:
  enum TResCompiler : int { brcc32, cgrc, rc };
  Q_ENUM(TResCompiler)

private:
  Q_PROPERTY(QString ScriptFile MEMBER m_scriptFile)
  Q_PROPERTY(QString OutputFileName MEMBER m_outputFileName)
  Q_PROPERTY(bool VerboseOutput MEMBER m_verboseOutput)
  Q_PROPERTY(int CompilerVersion MEMBER m_compilerVersion)
  Q_PROPERTY(QString IncludePath MEMBER m_includePath)
  Q_PROPERTY(bool EnableMBCS MEMBER m_enableMBCS)
  Q_PROPERTY(QString ExtraParams MEMBER m_extraParams)
  Q_PROPERTY(TResCompiler ResCompiler MEMBER m_resCompiler)

public:
  explicit TCustomBorlandResourceCompilerAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

  // The compiler to start (unquoted) and its parameters; false with the
  // message to log when the generation has none.
  bool BuildCommandLine(QString& compiler, QString& parameters, QString& scriptFolder, QString& error);

private:
  // A failed expansion or start: the compiler as far as it was found, then why.
  void Unable(const QString& compiler, const QString& why);

  QString m_scriptFile;
  QString m_outputFileName;
  bool m_verboseOutput = false;
  int m_compilerVersion = 26;  // Delphi10_3
  QString m_includePath;
  bool m_enableMBCS = false;
  QString m_extraParams;
  TResCompiler m_resCompiler = rc;
};

class TBorlandResourceCompilerAction : public TCustomBorlandResourceCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("Icon", "BRCC")
  Q_CLASSINFO("SerializeAs", "action.brcc32.execute")
  Q_CLASSINFO("DisplayName", "Embarcadero Resource Compiler")
  Q_CLASSINFO("HelpTopic", "660")
  Q_CLASSINFO("QuickHelp", "Plugins\\BorlandResourceCompiler.html")
public:
  Q_INVOKABLE explicit TBorlandResourceCompilerAction(QObject* parent = nullptr)
      : TCustomBorlandResourceCompilerAction(parent) {}
};
