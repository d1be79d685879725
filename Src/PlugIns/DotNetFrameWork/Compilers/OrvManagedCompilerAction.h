#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"
#include "Core/Sdk/OrvXmlDocument.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class IProcess;

// The compilers' own enumerations.
class TOrvCompilerEnums {
  Q_GADGET
public:
  enum TCSharpFileAlign : int { faDefault, fa512, fa1024, fa2048, fa4096, fa8192 };
  Q_ENUM(TCSharpFileAlign)
  enum TVBDotNetOptionCompare : int { OptCompareBinary, OptCompareText };
  Q_ENUM(TVBDotNetOptionCompare)
  enum TDotNetVSVersion : int { vs2002, vs2003, vsInvalid };
  Q_ENUM(TDotNetVSVersion)
};
using TCSharpFileAlign = TOrvCompilerEnums::TCSharpFileAlign;
using TVBDotNetOptionCompare = TOrvCompilerEnums::TVBDotNetOptionCompare;
using TDotNetVSVersion = TOrvCompilerEnums::TDotNetVSVersion;

// The base of the csc, vbc and vjc actions: the shared options become lines of
// a response file in the project directory, and the compiler gets "@" and its
// path as its one argument. The project actions fill the same fields from a
// project file first (LoadProjectFile).
class TOrvManagedCompilerAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_PROPERTY(bool KeepResponseFile MEMBER m_keepResponseFile)
public:
  explicit TOrvManagedCompilerAction(QObject* parent = nullptr);

  // Hooks, in slot order.
  virtual void AddScripts() {}
  virtual bool GenerateResponseFile(const QString& projectDir, QStringList& lines);
  virtual void ResetOptions();
  virtual void OnStdOutLine(const QString& line) { Q_UNUSED(line); }
  virtual QString UnMangleConfigName(const QString& config);
  virtual bool IsCompactFramework() { return false; }
  virtual void LoadSettingsFromProjFile(const TOrvXmlNode& settings);
  virtual void LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& config);
  virtual bool LoadCompilerOtherSettings(const TOrvXmlNode& root);
  virtual bool DetectNameSpace(const QString& fileName, QString& nameSpace);
  virtual TDotNetVSVersion DetectVSVersion(const TOrvXmlNode& root);
  virtual QString GetProjectFilter() { return {}; }
  virtual QString GetCompilerTypeInProjectFile(const QString& projectFile);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  void OnSuccess(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  void OnStdOutData(IProcess& process, const QString& data) override;
  int GetDotNetToolType() override { return dtkFramework; }

  // The line builders the language classes share.
  bool AddOptionToResponseFile(const QString& switchText, const QString& caption, const QString& value,
                               const QString& second, QStringList& lines, bool addIfEmpty,
                               const QString& separator = QStringLiteral(","));
  bool AddMultiplePathsToResponseFile(const QString& caption, const QString& switchName, QStringList& lines,
                                      const QString& value);

  // Project files: .bdsproj to the C# Builder reader, anything else to the Visual Studio one.
  bool LoadProjectFile(const QString& fileName);
  QString ResponseFileName() const { return m_responseFile; }
  // UTF-8 with its mark, CR LF after every line; False when the file cannot be written.
  static bool SaveResponseLines(const QString& path, const QStringList& lines);
  // Removes an old file; False when one stays.
  static bool RemoveOldFile(const QString& path);

protected:
  // Visual Studio and C# Builder readers (OrvProjectLoader.cpp).
  bool LoadVisualStudioProjectFile(const QString& fileName);
  virtual bool LoadBorlandProjectFile(const QString& fileName);
  QString GetResgenPath();
  // The configuration element named config (any case), its options loaded; null after the error.
  TOrvXmlNode SelectConfiguration(const TOrvXmlNode& parent, const QString& element, const QString& config,
                                  const QString& notFound);
  // What the C# and VB.NET readers take alike from Settings and Config.
  void LoadSharedSettings(const TOrvXmlNode& settings);
  void LoadSharedConfig(const TOrvXmlNode& config);
  QString ResolveProjReferenceEvent(const QString& assemblyName);
  bool ProcessResx(IProcess& process, const QString& source, const QString& projectFile, const QString& objFolder);
  bool ProcessFormResx(IProcess& process, const QString& source, const QString& projectFile, const QString& objFolder,
                       const QString& dependent);
  bool CompileResx(IProcess& process, const QString& source, const QString& quotedTarget);
  // The project folder of a project file, with its trailing delimiter.
  static QString ProjectFolder(const QString& projectFile);
  // A project's relative path ("\" or "/" between folders) against the project folder.
  static QString ResolveProjectPath(const QString& folder, const QString& relative);
  static void AppendItem(QString& list, const QString& item, QChar separator);
  // Output name, its extension from Target, the output folder in front; creates the folder.
  void FinishOutputFile(const QString& projectFile, const QString& outputFolder);
  std::unique_ptr<IProcess> NewToolProcess(const QString& workingDir);

  bool m_noLogo = false;
  bool m_outputInUTF8 = false;
  QString m_configName;
  QString m_projectFile;
  QString m_cfResGen;
  bool m_copyConfigFiles = false;
  bool m_optimize = false;
  QString m_outputFile;
  TDotNetTarget m_target = TOrvDotNetEnums::Lib;
  QString m_modules;
  QString m_libLocations;
  QString m_references;
  TDotNetDebugOptions m_debug = TOrvDotNetEnums::DebugFull;
  QString m_supressWarnings;
  bool m_warnAsError = false;
  QString m_defines;
  QString m_linkResources;
  QString m_resources;
  QString m_icon;
  QString m_win32Resources;
  QString m_baseAddress;
  QString m_codePage;
  QString m_mainClass;
  QString m_recurseDir;
  QString m_recurseFiles;
  QString m_files;
  QString m_projectDir;
  QString m_rootNameSpace;
  QString m_sdkPath;
  bool m_keepResponseFile = true;

  // Run-time only.
  QString m_licenses;
  QString m_extraResources;
  QString m_responseFile;

private:
  bool AddResourceLines(const QString& caption, const QString& value, const QString& switchText, int kind,
                        const QString& projectDir, QStringList& lines);
  void RemoveResponseFile();
  bool ProcessVSEmbeddedResource(const QString& assemblyFile, const QString& resgen, const QString& objFolder,
                                 const QString& projectFile, const TOrvXmlNode& file, IProcess& process,
                                 const QString& outputFolder);
  bool ProcessLicx(const QString& assemblyFile, const QString& outputFolder, const QString& projectFile,
                   const QString& objFolder, const QString& licxFile, IProcess& process, const QString& sdkFolder);
  bool ResolveReference(TOrvXmlNode reference, const QString& platform, const QString& outputFolder,
                        const QString& projectFolder, const QString& keyFile, const QString& cfSdkFolder);
  bool GenerateInterop(const QString& outputFolder, const TOrvXmlNode& reference, const QString& keyFile);
  bool GenerateAxInterop(const QString& outputFolder, const TOrvXmlNode& reference, const QString& keyFile);
  // Runs a tool of the SDK folder; a start that fails counts as exit code 1.
  quint32 RunSdkTool(const QString& tool, const QString& parameters, const QString& folder);
  QString GetPrimaryInterop(TDotNetVSVersion version, const TOrvXmlNode& reference);
  void CopyProjectConfigFiles(const QString& projectFolder, const QString& outputFolder, const QString& assemblyFile);

  TDotNetVSVersion m_loadedVersion = TOrvCompilerEnums::vsInvalid;
};

// Bare "&" in a project text becomes "&amp;"; one that already begins an entity
// or a character reference is left alone.
QString OrvEscapeBareAmpersands(const QString& text);
