/*
 * Declares the actions that run three SandCastle tools, with a common base class between them and
 * TOrvExecuteAbstractAction. The base holds the helpers for options, expansion and file sets, and
 * each derived action keeps its settings in fields bound to Qt properties. From these, Validate
 * checks the required ones and GetCommandLine builds the arguments. Each action picks one of its
 * own files to decide the folder the tool starts in.
 */
#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// A forward declaration is enough, as the header only names a pointer to it; code that calls its
// methods has to include the options header.
class IOrvSandCastleOptions;

// What the three SandCastle tools share: the options, the exit-code rule and
// the starting folder taken from one of the action's files.
class TOrvSandCastleAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
public:
  using TOrvExecuteAbstractAction::TOrvExecuteAbstractAction;
  // Only a zero exit code counts as success, and no message is sent for either outcome.
  bool InterpretResult(quint32 exitCode) override { return exitCode == 0; }

protected:
  // Can be null, so every caller has to check it first.
  IOrvSandCastleOptions* Options() const;
  // The folder of a file of the action; empty when its expansion fails.
  QString FolderOfFile(const QString& file);
  // Each line expanded, empty results skipped; false when a line does not
  // expand, since running without that input would be a different run.
  bool ExpandLines(const QStringList& lines, const QString& displayName, QStringList& expanded);
  // The files of a project file set; nothing (and no message) when it is missing.
  QStringList FileSetFiles(const QString& name);
};

// Inputs and dependencies can each come from a typed list or from a project file set, chosen by a
// flag of their own. The two choices are independent, so a typed input list can go with a
// dependency file set.
class TOrvSandCastleMRefBuilderAction : public TOrvSandCastleAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.sandcastle.mrefbuilder")
  Q_CLASSINFO("DisplayName", "SandCastle - MRefBuilder")
  Q_CLASSINFO("HelpTopic", "7520")
  Q_CLASSINFO("QuickHelp", "Plugins\\SandCastle-MRefBuilder.html")
  Q_CLASSINFO("Icon", "SANDCASTLEMREF")
  Q_PROPERTY(bool UseInputFileSet MEMBER m_useInputFileSet)
  Q_PROPERTY(QString InputFileSetName MEMBER m_inputFileSetName)
  Q_PROPERTY(QStringList Assemblies MEMBER m_assemblies)
  Q_PROPERTY(bool UseDependencyFileSet MEMBER m_useDependencyFileSet)
  Q_PROPERTY(QString DependencyFileSetName MEMBER m_dependencyFileSetName)
  Q_PROPERTY(QStringList DependencyAssemblies MEMBER m_dependencyAssemblies)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(bool IncludeInternal MEMBER m_includeInternal)
  Q_PROPERTY(bool IncludeNamespace MEMBER m_includeNamespace)
public:
  Q_INVOKABLE explicit TOrvSandCastleMRefBuilderAction(QObject* parent = nullptr) : TOrvSandCastleAction(parent) {}
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  // Starts where the output file goes, not where the assemblies are, since those can come from
  // several folders.
  QString GetStartingDir(const QString&) override { return FolderOfFile(m_outputFile); }

private:
  // Selects between the two fields that follow: true reads only the file set name, false only the
  // list, and the unused one keeps its value.
  bool m_useInputFileSet = false;
  QString m_inputFileSetName;
  QStringList m_assemblies;
  // Works like m_useInputFileSet, but for the /dep arguments, which are optional.
  bool m_useDependencyFileSet = false;
  QString m_dependencyFileSetName;
  QStringList m_dependencyAssemblies;
  QString m_outputFile;
  // Off by default, which writes /internal- explicitly instead of leaving the switch out.
  bool m_includeInternal = false;
  bool m_includeNamespace = true;
};

// Needs exactly two files, the manifest as bare argument and the configuration under /config;
// Validate requires both.
class TOrvSandCastleBuildAssemblerAction : public TOrvSandCastleAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.sandcastle.buildassembler")
  Q_CLASSINFO("DisplayName", "SandCastle - BuildAssembler")
  Q_CLASSINFO("HelpTopic", "7530")
  Q_CLASSINFO("QuickHelp", "Plugins\\SandCastle-BuildAssembler.html")
  Q_CLASSINFO("Icon", "SANDCASTLEBUILD")
  Q_PROPERTY(QString ManifestFile MEMBER m_manifestFile)
  Q_PROPERTY(QString ConfigFile MEMBER m_configFile)
public:
  Q_INVOKABLE explicit TOrvSandCastleBuildAssemblerAction(QObject* parent = nullptr) : TOrvSandCastleAction(parent) {}
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  // The configuration file's folder, so relative paths given to the tool start from there and not
  // from the manifest.
  QString GetStartingDir(const QString&) override { return FolderOfFile(m_configFile); }

private:
  QString m_manifestFile;
  QString m_configFile;
};

// Applies one or more transform files to one input and writes one output. All three settings are
// required, while the extra arguments are optional.
class TOrvSandCastleXslTransformAction : public TOrvSandCastleAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.sandcastle.xsltransform")
  Q_CLASSINFO("DisplayName", "SandCastle - XslTransform")
  Q_CLASSINFO("HelpTopic", "7510")
  Q_CLASSINFO("QuickHelp", "Plugins\\Sandcastle-XslTransform.html")
  Q_CLASSINFO("Icon", "SANDCASTLEXSL")
  Q_PROPERTY(QStringList TransformFiles MEMBER m_transformFiles)
  Q_PROPERTY(QString InputFile MEMBER m_inputFile)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(QStringList Arguments MEMBER m_arguments)
public:
  Q_INVOKABLE explicit TOrvSandCastleXslTransformAction(QObject* parent = nullptr) : TOrvSandCastleAction(parent) {}
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  // Starts in the input file's folder, unlike MRefBuilder, which uses that of its output.
  QString GetStartingDir(const QString&) override { return FolderOfFile(m_inputFile); }

private:
  // Each line is expanded into an /xsl argument; lines that expand to nothing are left out.
  QStringList m_transformFiles;
  QString m_inputFile;
  QString m_outputFile;
  // Passed on under /arg one at a time, without expansion in GetCommandLine; empty entries are
  // skipped.
  QStringList m_arguments;
};
