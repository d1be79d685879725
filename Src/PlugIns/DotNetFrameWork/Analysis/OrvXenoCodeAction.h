/*
 * Declares the action that holds the XenoCode settings and supplies the executable, arguments,
 * starting folder and result check to its base class. The settings are MEMBER properties, so Qt
 * reads and writes the fields directly, with no setter to check a value. Checks therefore wait
 * until Validate and GetCommandLine.
 */
#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

#include <QString>
#include <QStringList>

// Runs the XenoCode obfuscator of the chosen generation.
class TOrvXenoCodeAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.xenocode.execute")
  Q_CLASSINFO("DisplayName", "XenoCode")
  Q_CLASSINFO("HelpTopic", "3850")
  Q_CLASSINFO("QuickHelp", "Plugins\\XenoCode.html")
  Q_CLASSINFO("Icon", "XenoCodeICON")
  Q_CLASSINFO("SerializeEncrypted", "PassPhrase")
public:
  // The values index the preset table in GetCommandLine, so a new or moved entry needs the same
  // change there.
  enum TXenoCodePreset : int { xcpUseDefault, xcpAgressive, xcpConservative, xcpNull, xpcSize, xpcMeta };
  Q_ENUM(TXenoCodePreset)

private:
  // The settings page binds to these properties by name, so a renamed one must be renamed there
  // too.
  Q_PROPERTY(QString ConfigFile MEMBER m_configFile)
  Q_PROPERTY(QString OutputFolder MEMBER m_outputFolder)
  Q_PROPERTY(QString MapFile MEMBER m_mapFile)
  Q_PROPERTY(QStringList Watermarks MEMBER m_watermarks)
  Q_PROPERTY(TXenoCodePreset Preset MEMBER m_preset)
  Q_PROPERTY(QString PassPhrase MEMBER m_passPhrase)
  Q_PROPERTY(bool EncryptStrings MEMBER m_encryptStrings)
  Q_PROPERTY(TOrvDotNetEnums::TXenoCodeVersion XenoCodeVersion MEMBER m_xenoCodeVersion)
  Q_PROPERTY(QString PathPrefix MEMBER m_pathPrefix)
  Q_PROPERTY(QString PathReplacement MEMBER m_pathReplacement)
  Q_PROPERTY(bool SuppressMarker MEMBER m_suppressMarker)
  Q_PROPERTY(QString MSIPath MEMBER m_msiPath)

public:
  Q_INVOKABLE explicit TOrvXenoCodeAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  // Nothing to prepare or clean up around the command line; true lets the run go on.
  bool BeforeGetCommandLine() override { return true; }
  bool AfterGetCommandLine() override { return true; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override;

private:
  QString m_configFile;
  QString m_outputFolder;
  QString m_mapFile;
  QStringList m_watermarks;
  // Default adds no /p argument.
  TXenoCodePreset m_preset = xcpUseDefault;
  QString m_passPhrase;
  bool m_encryptStrings = false;
  // Stands when the constructor finds no default options.
  TXenoCodeVersion m_xenoCodeVersion = TOrvDotNetEnums::XenoCode2007;
  QString m_pathPrefix;
  QString m_pathReplacement;
  bool m_suppressMarker = false;
  QString m_msiPath;
};
