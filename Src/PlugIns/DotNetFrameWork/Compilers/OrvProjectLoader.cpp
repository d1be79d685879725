// The project readers of the compiler actions: Visual Studio 2002/2003 files
// and C# Builder files fill the compiler fields before the response file is built.
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvXmlDocument.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvManagedCompilerAction.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Compared as a prefix when a project's version is not recognised, to tell an MSBuild file from
// one that is simply invalid.
const QString kMSBuildNamespace = QStringLiteral("http://schemas.microsoft.com/developer/msbuild/2003");

// "X" plus ".dll" unless it already names one.
QString WithDll(const QString& name) {
  // The test finds ".dll" anywhere in the name and in any case, so System.Data becomes
  // System.Data.dll while Foo.DLL stays as it is.
  return name.toUpper().contains(QStringLiteral(".DLL")) ? name : name + QStringLiteral(".dll");
}

// Backslashes are turned first because QFileInfo splits only on the forward slash where the
// backslash is not a native separator.
QString FileNameOf(const QString& path) {
  QString p = path;
  p.replace(u'\\', u'/');
  return QFileInfo(p).fileName();
}

// The first node whose "Name" is name, without regard to case.
TOrvXmlNode FindNamed(const QList<TOrvXmlNode>& nodes, const QString& name) {
  // A miss gives a null node, which SelectConfiguration tests before it loads any options.
  for (const TOrvXmlNode& n : nodes)
    if (n.Attribute(QStringLiteral("Name")).compare(name, Qt::CaseInsensitive) == 0) return n;
  return {};
}

QString LoadErrorText(const QString& fileName, const TOrvXmlError& error) {
  return QStringLiteral("Error Loading Project File : ") + fileName + QStringLiteral("\r\nReason : ") + error.reason +
         QStringLiteral("\r\nLine   : ") + QString::number(error.line);
}

}  // namespace

// The trailing delimiter is part of the result: callers append "obj" or a relative path to it
// directly.
QString TOrvManagedCompilerAction::ProjectFolder(const QString& projectFile) {
  return OrvEnsureTrailingDelimiter(QFileInfo(projectFile).absolutePath());
}

// Expects folder to end in a delimiter, since the two parts are simply joined. With folder "C:/p/"
// and relative "..\lib\a.dll" the joined "C:/p/../lib/a.dll" is cleaned to "C:/lib/a.dll".
// Cleaning also drops a trailing slash, so a caller that wants a folder has to put it back.
QString TOrvManagedCompilerAction::ResolveProjectPath(const QString& folder, const QString& relative) {
  QString rel = relative;
  // Project files come from Windows: both separators name folders.
  rel.replace(u'\\', u'/');
  // A rooted path ignores the project folder. The separators must be turned before this test and
  // before cleaning.
  if (QDir::isAbsolutePath(rel)) return QDir::cleanPath(rel);
  return QDir::cleanPath(folder + rel);
}

// Builds the flat lists held in the compiler fields: adding a.cs and then b.cs with ';' gives
// "a.cs;b.cs". Source files are joined with ';', while references, resources and licenses use ','.
void TOrvManagedCompilerAction::AppendItem(QString& list, const QString& item, QChar separator) {
  if (!list.isEmpty()) list += separator;
  list += item;
}

// Gives a process ready for a console tool, with everything set but the executable and its
// parameters. It holds a pointer to this action for its output, so it must not outlive the action;
// the callers keep it in a local variable.
std::unique_ptr<IProcess> TOrvManagedCompilerAction::NewToolProcess(const QString& workingDir) {
  auto process = TProcess::NewProcess();
  // Callers judge success by the exit code that ExecuteProcess returns, so the call has to last
  // until the tool ends.
  process->SetWaitForCompletion(true);
  process->SetOutputCallback(this);
  process->SetRedirectStdErr(true);
  process->SetHideWindow(true);
  // Ties the running tool to the action's cancel flag.
  process->SetAbortEvent(CancelFlag());
  process->SetWorkingDirectory(workingDir);
  return process;
}

// The entry to both readers, chosen by file suffix: .bdsproj in any case goes to the C# Builder
// reader, everything else to the Visual Studio one. Helpers further down, such as
// GetPrimaryInterop, throw EFailAction to give up; it is here that this turns into an error
// message and a false result.
bool TOrvManagedCompilerAction::LoadProjectFile(const QString& fileName) {
  try {
    if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("BDSPROJ")) return LoadBorlandProjectFile(fileName);
    return LoadVisualStudioProjectFile(fileName);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("An error occurred : ") + e.Message(), stError);
    return false;
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("An error occurred : ") + QString::fromUtf8(e.what()), stError);
    return false;
  }
}

// Turns m_outputFile from a bare name into a full path and creates the folder. m_target must be
// settled first, because it decides the extension. For My.App.csproj, an empty m_outputFile, an
// Exe target and the folder C:/p/bin, the result is C:/p/bin/My.App.exe.
void TOrvManagedCompilerAction::FinishOutputFile(const QString& projectFile, const QString& outputFolder) {
  if (m_outputFile.isEmpty()) m_outputFile = QFileInfo(projectFile).completeBaseName();
  const bool exe = m_target == TOrvDotNetEnums::Exe || m_target == TOrvDotNetEnums::WindowsExe;
  // The extension is added without looking for one already there, so this may run only once for
  // each load, after ResetOptions and the reading of the settings.
  m_outputFile += exe ? QStringLiteral(".exe") : QStringLiteral(".dll");
  QDir().mkpath(outputFolder);
  m_outputFile = OrvEnsureTrailingDelimiter(outputFolder) + m_outputFile;
}

// Besides finding the node, this loads the compiler options of the chosen configuration into the
// action. On failure the message has already been sent and the null node only tells the caller to
// stop. The notFound text is the start of that message, as the two project formats name their
// configurations differently.
TOrvXmlNode TOrvManagedCompilerAction::SelectConfiguration(const TOrvXmlNode& parent, const QString& element,
                                                           const QString& config, const QString& notFound) {
  const QList<TOrvXmlNode> nodes = parent.SelectNodes(element);
  if (nodes.isEmpty()) {
    SendMessage(QStringLiteral("Unable to load Config Nodes in project document"), stError);
    return {};
  }
  const TOrvXmlNode chosen = FindNamed(nodes, config);
  if (!chosen) {
    SendMessage(notFound + config + QStringLiteral(" - not found in project file"), stError);
    return {};
  }
  LoadConfigCompilerOptionsFromProjFile(chosen);
  return chosen;
}

// An empty result means that the reason has already been reported, so callers just return false.
// Both the framework version and resgen.exe in its 32-bit SDK folder have to be present.
QString TOrvManagedCompilerAction::GetResgenPath() {
  const auto service = DotNetFrameWorkInfoService();
  const QString version = GetSDKVersion();
  const auto* entry = service->FindVersion(version);
  if (!entry) {
    SendMessage(QStringLiteral(".NET Framework Version ") + version + QStringLiteral(" - not detected on this machine"),
                stError);
    return {};
  }
  const QString sdk = entry->GetSDKPath32();
  // An SDK folder that is not known must stay an empty path; adding the delimiter and file name to
  // it would make a path that could be taken for a real one.
  const QString path = sdk.isEmpty() ? QString() : OrvEnsureTrailingDelimiter(sdk) + QStringLiteral("resgen.exe");
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    SendMessage(QStringLiteral("SDK for .NET Framework ") + entry->GetVersionName() +
                    QStringLiteral(" - not detected on this machine"),
                stError);
    return {};
  }
  return path;
}

// Lets a user script say where a referenced project's assembly lies. Without a script that has
// both parameters and text, the name comes back unchanged. The caller checks whether the returned
// file exists.
QString TOrvManagedCompilerAction::ResolveProjReferenceEvent(const QString& assemblyName) {
  TOrvScript* script = GetScriptByName(QStringLiteral("OnResolveProjectReference"));
  if (!script || !script->HasParams() || !script->HasText()) return assemblyName;
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  script->SetParamValue(QStringLiteral("AssemblyName"), assemblyName);
  // The result parameter starts as the plain name, so a script that assigns nothing gives the same
  // answer as no script at all.
  script->SetParamValue(QStringLiteral("ResolvedAssemblyFilePath"), assemblyName);
  ExecuteScript(QStringLiteral("OnResolveProjectReference"));
  return script->ParamValue(QStringLiteral("ResolvedAssemblyFilePath")).toString();
}

// Reads a 2002/2003 project in a fixed order: version check, settings, configuration, output file,
// references, files, and last the config files. Each stage leans on the ones before it, and the
// first failure ends the load with false, leaving the fields filled so far as they are.
bool TOrvManagedCompilerAction::LoadVisualStudioProjectFile(const QString& fileName) {
  QString config;
  if (!TryExpandExpression(QStringLiteral("ConfigName"), m_configName, true, config)) return false;
  const QString projectFolder = ProjectFolder(fileName);
  QDir().mkpath(projectFolder + QStringLiteral("obj"));
  // The fields are appended to during the load, so they are reset first; otherwise items of an
  // earlier project would stay in the lists.
  ResetOptions();
  QString cfSdk;
  // Stays empty outside the Compact Framework, which switches off the rule for System assemblies
  // in ResolveReference.
  if (IsCompactFramework() && !m_sdkPath.isEmpty()) cfSdk = OrvEnsureTrailingDelimiter(m_sdkPath);

  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    SendMessage(QStringLiteral("Error Opening Project File : ") + file.errorString(), stError);
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Visual Studio writes these files in UTF-8 (with its mark) or the ANSI code page.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  // Bytes that are not valid UTF-8 are read again as one character for each byte, which cannot
  // fail. The whole text is decoded anew, not just the bad part.
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  // A byte order mark left at the start would stand before the XML declaration, so it is dropped.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  TOrvXmlDocument doc;
  TOrvXmlError error;
  // A bare & is not well-formed XML and would make the parser reject the whole file, so such
  // characters are escaped first.
  if (!doc.LoadFromText(OrvEscapeBareAmpersands(text), &error)) {
    SendMessage(LoadErrorText(fileName, error), stError);
    return false;
  }
  const TOrvXmlNode root = doc.DocumentElement();
  m_loadedVersion = DetectVSVersion(root);
  if (m_loadedVersion == TOrvCompilerEnums::vsInvalid) {
    // The namespace is looked for both as a plain attribute and as the node's resolved namespace,
    // so the hint about MSBuild does not depend on how the parser presents it.
    if (root.Attribute(QStringLiteral("xmlns")).startsWith(kMSBuildNamespace) ||
        root.NamespaceUri().startsWith(kMSBuildNamespace))
      SendMessage(QFileInfo(fileName).fileName() +
                      QStringLiteral(" is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with "
                                     "the MSBuild action."),
                  stError);
    else
      SendMessage(QStringLiteral("Invalid Visual Studio Project Version"), stError);
    return false;
  }
  // Names the element directly under the root that holds Build and Files; the queries for
  // settings, references and files all start from it.
  const QString ct = GetCompilerTypeInProjectFile(fileName);
  const TOrvXmlNode settings = root.SelectSingleNode(ct + QStringLiteral("/Build/Settings"));
  if (!settings) {
    SendMessage(QStringLiteral("Unable to find Settings node in project document"), stError);
    return false;
  }
  // The bare file name, such as App.exe, is needed apart from m_outputFile: it is the target of
  // the license compiler and the stem of the copied application config file. Any output type other
  // than Library counts as an .exe.
  const QString assemblyFile =
      settings.Attribute(QStringLiteral("AssemblyName")) +
      (settings.Attribute(QStringLiteral("OutputType")).compare(QLatin1String("Library"), Qt::CaseInsensitive) == 0
           ? QStringLiteral(".dll")
           : QStringLiteral(".exe"));
  QString keyFile = settings.Attribute(QStringLiteral("AssemblyOriginatorKeyFile"));
  // Made absolute because the interop tools run in the output folder, where a path relative to the
  // project would point elsewhere. An empty value has to stay empty, since it means that no
  // /keyfile is passed.
  if (!keyFile.isEmpty()) keyFile = ResolveProjectPath(projectFolder, keyFile);
  // An empty platform name turns off the platform filter in ResolveReference.
  const QString platform = settings.SelectSingleNode(QStringLiteral("Platform")).Attribute(QStringLiteral("Name"));
  LoadSettingsFromProjFile(settings);

  const TOrvXmlNode chosen = SelectConfiguration(settings, QStringLiteral("Config"), config,
                                                 QStringLiteral("Configuration : "));
  if (!chosen) return false;
  const QString outputFolder =
      OrvEnsureTrailingDelimiter(ResolveProjectPath(projectFolder, chosen.Attribute(QStringLiteral("OutputPath"))));
  // Must come before the references are resolved, because it creates the output folder in which
  // the interop tools run and write.
  FinishOutputFile(fileName, outputFolder);

  SendMessage(QStringLiteral("Resolving References...."), stInformation);
  for (const TOrvXmlNode& r : root.SelectNodes(ct + QStringLiteral("/Build/References/Reference")))
    if (!ResolveReference(r, platform, outputFolder, projectFolder, keyFile, cfSdk)) return false;

  const QList<TOrvXmlNode> files = root.SelectNodes(ct + QStringLiteral("/Files/Include/File"));
  if (files.isEmpty()) {
    SendMessage(QStringLiteral("No Files to compile!"), stError);
    return false;
  }
  // Looked up before any file is examined, so a project without resources also needs an SDK with
  // resgen.exe.
  const QString resgen = GetResgenPath();
  if (resgen.isEmpty()) return false;
  // One process object serves all embedded resources in turn. What one file sets on it stays for
  // the next, so each handler sets the working directory, executable and parameters it needs.
  auto process = NewToolProcess(projectFolder);
  QString objConfig = UnMangleConfigName(config);
  // A backslash in the configuration name would otherwise not be seen as a folder separator on
  // every platform.
  objConfig.replace(u'\\', u'/');
  const QString objFolder = projectFolder + QStringLiteral("obj/") + objConfig + u'/';
  QDir().mkpath(objFolder);
  for (const TOrvXmlNode& f : files) {
    const QString action = f.Attribute(QStringLiteral("BuildAction"));
    // A linked file lives outside the project folder: Link then holds the path to the real file,
    // so it goes before RelPath.
    const QString link = f.HasAttribute(QStringLiteral("Link")) ? f.Attribute(QStringLiteral("Link"))
                                                                : f.Attribute(QStringLiteral("RelPath"));
    if (action == QLatin1String("Compile")) {
      AppendItem(m_files, ResolveProjectPath(projectFolder, link), u';');
    } else if (action == QLatin1String("EmbeddedResource")) {
      if (!ProcessVSEmbeddedResource(assemblyFile, resgen, objFolder, fileName, f, *process, outputFolder))
        return false;
    }
  }
  if (!LoadCompilerOtherSettings(root)) {
    SendMessage(QStringLiteral("Error loading compiler setttings!"), stError);
    return false;
  }
  // Done last, so nothing is copied for a project that failed to load.
  if (m_copyConfigFiles) CopyProjectConfigFiles(projectFolder, outputFolder, assemblyFile);
  return true;
}

// Turns one Reference node into entries of m_references. Project references are first rewritten as
// assembly references and then take that path; nodes without an assembly name are COM references
// handled by their wrapper tool. True also covers a reference that was skipped, while false stops
// the whole load.
bool TOrvManagedCompilerAction::ResolveReference(TOrvXmlNode r, const QString& platform, const QString& outputFolder,
                                                 const QString& projectFolder, const QString& keyFile,
                                                 const QString& cfSdkFolder) {
  const QString name = r.Attribute(QStringLiteral("Name"));
  // Only a reference that names a different platform is skipped; one without a Platform attribute
  // applies to all of them.
  if (!platform.isEmpty() && r.HasAttribute(QStringLiteral("Platform")) &&
      r.Attribute(QStringLiteral("Platform")) != platform)
    return true;
  auto add = [this](const QString& reference) {
    AppendItem(m_references, reference, u',');
    SendMessage(QStringLiteral("Adding Reference : ") + reference, stInformation);
  };
  if (r.HasAttribute(QStringLiteral("Project")) && r.HasAttribute(QStringLiteral("Name"))) {
    SendMessage(QStringLiteral("Warning! - Attempting to resolve project reference : ") + name, stWarning);
    const QString dll = WithDll(name);
    QString result = outputFolder + dll;
    // The output folder is tried first, and the script is asked only when the assembly is not
    // there yet.
    if (!QFileInfo::exists(result)) result = ResolveProjReferenceEvent(dll);
    if (!QFileInfo::exists(result)) {
      // With library locations set, a missing file is not fatal: the bare file name is passed on,
      // which leaves the search to the compiler. Without them there is nowhere left to look.
      if (m_libLocations.isEmpty()) {
        SendMessage(QStringLiteral("Unable to resolve project reference: ") + name, stError);
        return false;
      }
      result = FileNameOf(result);
    }
    r.SetAttribute(QStringLiteral("AssemblyName"), FileNameOf(result));
    // A result with a folder is handed to the assembly branch below as its hint. A bare name must
    // lose any old HintPath, or that branch could pick up a file that the search above did not
    // choose.
    if (result.contains(u'/') || result.contains(u'\\')) r.SetAttribute(QStringLiteral("HintPath"), result);
    else r.RemoveAttribute(QStringLiteral("HintPath"));
  }
  if (r.HasAttribute(QStringLiteral("AssemblyName"))) {
    const QString dll = WithDll(r.Attribute(QStringLiteral("AssemblyName")));
    // A hint that does not exist here names the same file as the reference's own name.
    auto hint = [&]() {
      const QString path = ResolveProjectPath(projectFolder, r.Attribute(QStringLiteral("HintPath")));
      return QFileInfo::exists(path) ? path : dll;
    };
    QString result;
    // The order of these cases is the order of precedence: a private copy already in the output
    // folder, then the registered assembly folder, then the hint path, then the Compact Framework
    // SDK, and last the bare name.
    if (r.Attribute(QStringLiteral("Private")) == QLatin1String("True") && QFileInfo::exists(outputFolder + dll)) {
      result = outputFolder + dll;
    } else if (r.HasAttribute(QStringLiteral("AssemblyFolderKey"))) {
      const QString folder = FindAssemblyKeyFolder(TOrvRegistryStore(), r.Attribute(QStringLiteral("AssemblyFolderKey")));
      result = OrvEnsureTrailingDelimiter(folder) + dll;
      // When the registered folder lacks the file, the hint is the fallback; without a hint the
      // path in that folder is kept, though nothing was found there.
      if (!QFileInfo::exists(result) && r.HasAttribute(QStringLiteral("HintPath"))) result = hint();
    } else if (r.HasAttribute(QStringLiteral("HintPath"))) {
      result = hint();
    } else if (!cfSdkFolder.isEmpty() && dll.startsWith(QLatin1String("System."))) {
      result = cfSdkFolder + dll;
    } else {
      result = dll;
    }
    add(result);
    return true;
  }
  const QString tool = r.Attribute(QStringLiteral("WrapperTool")).toLower();
  // With neither an assembly name nor a wrapper tool there is nothing to add, and the load goes
  // on.
  if (tool.isEmpty()) return true;
  if (tool == QLatin1String("primary")) {
    const QString pia = GetPrimaryInterop(m_loadedVersion, r);
    if (!pia.isEmpty()) add(pia);
    return true;
  }
  const bool isPrivate = r.Attribute(QStringLiteral("Private")) == QLatin1String("True");
  if (tool == QLatin1String("tlbimp")) {
    // A reference named ADODB looks for Interop.ADODB.dll, the same name that GenerateInterop
    // writes.
    const QString dll = WithDll(QStringLiteral("Interop.") + name);
    if (isPrivate && QFileInfo::exists(outputFolder + dll)) {
      add(outputFolder + dll);
      return true;
    }
    // GenerateInterop adds the reference itself, unlike GenerateAxInterop, whose two files are
    // added by the caller below.
    return GenerateInterop(outputFolder, r, keyFile);
  }
  if (tool == QLatin1String("aximp")) {
    // A control needs two assemblies, the wrapper and the plain interop. The name may come with or
    // without its Ax prefix: AxSHDocVw and SHDocVw both give AxSHDocVw.dll and SHDocVw.dll.
    const QString bare = (name.size() > 2 && name.startsWith(QLatin1String("Ax")) ? name.mid(2) : name) +
                         QStringLiteral(".dll");
    const QString ax = outputFolder + QStringLiteral("Ax") + bare;
    const QString plain = outputFolder + bare;
    // The tool is skipped only when the reference is private and both files are there; if one is
    // missing, both are made again.
    if (!(isPrivate && QFileInfo::exists(ax) && QFileInfo::exists(plain)) && !GenerateAxInterop(outputFolder, r, keyFile))
      return false;
    add(ax);
    add(plain);
  }
  return true;
}

namespace {

// The registered type library of a reference, "" when it is not there.
QString TypeLibraryOf(const TOrvXmlNode& r, int base) {
  bool ok = false;
  const int major = r.Attribute(QStringLiteral("VersionMajor")).toInt(&ok, base);
  const int minor = r.Attribute(QStringLiteral("VersionMinor")).toInt(&ok, base);
  const int lcid = r.Attribute(QStringLiteral("Lcid")).toInt(&ok, 10);
  QString path = FindTypLib(TOrvRegistryStore(), r.Attribute(QStringLiteral("Guid")), major, minor, lcid);
  // "\N" at the end names a resource inside the file.
  QString test = path;
  // Only the copy used for the existence test loses the suffix. For "C:\x\a.dll\3" the file tested
  // is a.dll, but the full path with "\3" is returned, so that the import tool reads the right
  // library. Just a single character after the backslash is recognised.
  if (test.size() > 2 && test.at(test.size() - 2) == u'\\') test.chop(2);
  test.replace(u'\\', u'/');
  return !path.isEmpty() && QFileInfo::exists(test) ? path : QString();
}

}  // namespace

// Runs a tool from the SDK folder and waits for it. The working folder matters to callers: aximp
// is given no output path and writes its files there.
quint32 TOrvManagedCompilerAction::RunSdkTool(const QString& tool, const QString& parameters, const QString& folder) {
  auto process = NewToolProcess(folder);
  process->SetExecutable(OrvEnsureTrailingDelimiter(GetSDKPath()) + tool);
  process->SetParameters(parameters);
  try {
    return process->ExecuteProcess();
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
    // A tool that could not be started is reported here and then looks like one that failed, so
    // callers only have to test for a nonzero code.
    return 1;
  }
}

bool TOrvManagedCompilerAction::GenerateInterop(const QString& outputFolder, const TOrvXmlNode& r,
                                                const QString& keyFile) {
  const QString name = r.Attribute(QStringLiteral("Name"));
  SendMessage(QStringLiteral("Resolving Type Library for : ") + name);
  const QString library = TypeLibraryOf(r, 10);
  if (library.isEmpty()) {
    SendMessage(QStringLiteral("Unable to locate Type Library for : ") + name, stError);
    return false;
  }
  SendMessage(QStringLiteral("Generating Interop for TypeLib : ") + library);
  const QString out = outputFolder + QStringLiteral("Interop.") + name + QStringLiteral(".dll");
  // The library, output and key paths are quoted because they may contain blanks. The namespace is
  // the reference's own name, not the Interop. form used for the file.
  QString parameters = DoubleQuoteString(library, false) + QStringLiteral(" /out:") + DoubleQuoteString(out, false) +
                       QStringLiteral(" /nologo /silent /namespace:") + OrvQuoteArgumentIfNeeded(name);
  if (!keyFile.isEmpty()) parameters += QStringLiteral(" /keyfile:") + DoubleQuoteString(keyFile, false);
  if (RunSdkTool(QStringLiteral("tlbimp.exe"), parameters, outputFolder) != 0) {
    SendMessage(QStringLiteral("Interop Assembly Generation Failed!"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Interop Assembly Generated : ") + out);
  AppendItem(m_references, out, u',');
  SendMessage(QStringLiteral("Adding Reference : ") + out);
  return true;
}

bool TOrvManagedCompilerAction::GenerateAxInterop(const QString& outputFolder, const TOrvXmlNode& r,
                                                  const QString& keyFile) {
  const QString full = r.Attribute(QStringLiteral("Name"));
  // The prefix is cut in the same way as in ResolveReference, but here it only affects the
  // messages; the names of the written files are left to aximp.
  const QString name = full.size() > 2 && full.startsWith(QLatin1String("Ax")) ? full.mid(2) : full;
  SendMessage(QStringLiteral("Resolving Type Library for : ") + name);
  const QString library = TypeLibraryOf(r, 16);
  if (library.isEmpty()) {
    SendMessage(QStringLiteral("Unable to locate Type Library for : ") + full, stError);
    return false;
  }
  SendMessage(QStringLiteral("Generating AxInterop for TypeLib : ") + library);
  QString parameters = DoubleQuoteString(library, false) + QStringLiteral(" /nologo /verbose");
  if (!keyFile.isEmpty()) parameters += QStringLiteral(" /keyfile:") + DoubleQuoteString(keyFile, false);
  if (RunSdkTool(QStringLiteral("aximp.exe"), parameters, outputFolder) != 0) {
    SendMessage(QStringLiteral("Interop Assembly Generation Failed!"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Interop Assembly Generated : ") + name);
  return true;
}

// Works out where the global assembly cache keeps a primary interop assembly, from the assembly
// name registered under the type library. An empty result means that none is registered, and the
// caller then adds no reference. The path is composed without checking that the file exists.
QString TOrvManagedCompilerAction::GetPrimaryInterop(TDotNetVSVersion version, const TOrvXmlNode& r) {
  const TOrvRegistryStore registry;
  const QString gac = GetGACFolder(registry);
  // Thrown rather than returned, so it ends the whole load in LoadProjectFile instead of passing
  // for an interop that is not registered.
  if (gac.isEmpty()) throw EFailAction(QStringLiteral("Could not detect the location of the GAC!"));
  if (version != TOrvCompilerEnums::vs2002 && version != TOrvCompilerEnums::vs2003)
    throw EFailAction(QStringLiteral("Cannot detect primary interop"));
  bool ok = false;
  const int major = r.Attribute(QStringLiteral("VersionMajor")).toInt(&ok, 16);
  const int minor = r.Attribute(QStringLiteral("VersionMinor")).toInt(&ok, 16);
  const QString key = QStringLiteral("TypeLib\\") + r.Attribute(QStringLiteral("Guid")) + u'\\' +
                      QString::number(major) + u'.' + QString::number(minor);
  TOrvRegValue value;
  if (registry.ReadValue(TOrvRegistryStore::HKCR, TOrvRegistryStore::vw32, key,
                         QStringLiteral("PrimaryInteropAssemblyName"), value) != TOrvRegistryStore::rsOk)
    return {};
  QStringList items;
  // The parts of an assembly name are separated by a comma and usually a blank; without trimming,
  // the search for "Version=" at the start of a part would miss.
  for (const QString& item : value.Text().split(u',')) items << item.trimmed();
  auto item = [&](const QString& field) {
    for (const QString& i : items)
      if (i.startsWith(field + u'=', Qt::CaseInsensitive)) return i.mid(field.size() + 1);
    return QString();
  };
  // The first part is the simple name. "stdole, Version=7.0.3300.0, Culture=neutral,
  // PublicKeyToken=b03f5f7f11d50a3a" gives stdole/7.0.3300.0__b03f5f7f11d50a3a/stdole.dll below
  // the cache folder.
  const QString first = items.value(0);
  return OrvEnsureTrailingDelimiter(gac) + first + u'/' + item(QStringLiteral("Version")) + QStringLiteral("__") +
         item(QStringLiteral("PublicKeyToken")) + u'/' + first + QStringLiteral(".dll");
}

// Sends one embedded file to the step that fits it: .resx files are compiled, .licx files go
// through the license compiler, and the rest are only listed for the compiler. False means that
// the error was already reported.
bool TOrvManagedCompilerAction::ProcessVSEmbeddedResource(const QString& assemblyFile, const QString& resgen,
                                                          const QString& objFolder, const QString& projectFile,
                                                          const TOrvXmlNode& f, IProcess& process,
                                                          const QString& outputFolder) {
  const QString folder = ProjectFolder(projectFile);
  // Set again for each file because ProcessLicx moves the shared process to the output folder.
  process.SetWorkingDirectory(folder);
  const QString relative = f.HasAttribute(QStringLiteral("Link")) ? f.Attribute(QStringLiteral("Link"))
                                                                  : f.Attribute(QStringLiteral("RelPath"));
  const QString path = ResolveProjectPath(folder, relative);
  if (!QFileInfo::exists(path)) {
    SendMessage(QStringLiteral("Error - File : ") + path + QStringLiteral(" - does not exist!"), stError);
    return false;
  }
  // Picks the resource compiler just before it is needed, so a missing Compact Framework setting
  // fails only projects that really have something to compile.
  auto chooseResgen = [&]() {
    QString exe = resgen;
    if (IsCompactFramework()) exe = ExpandExpression(m_cfResGen, true);
    if (exe.trimmed().isEmpty()) {
      SendMessage(QStringLiteral("Compact Framework resource compiler not specified!"), stError);
      return false;
    }
    process.SetExecutable(exe.trimmed());
    return true;
  };
  const QString ext = u'.' + QFileInfo(path).suffix().toLower();
  // Tested before the extension: a file that depends on a source file takes its resource name from
  // the namespace in that source, not from its own path.
  if (f.HasAttribute(QStringLiteral("DependentUpon"))) {
    if (!chooseResgen()) return false;
    return ProcessFormResx(process, path, projectFile, objFolder, f.Attribute(QStringLiteral("DependentUpon")));
  }
  if (ext == QLatin1String(".resx")) {
    if (!chooseResgen()) return false;
    return ProcessResx(process, path, projectFile, objFolder);
  }
  if (ext == QLatin1String(".licx"))
    return ProcessLicx(assemblyFile, outputFolder, projectFile, objFolder, path, process, GetSDKPath());
  if (ext == QLatin1String(".res")) AppendItem(m_win32Resources, path, u',');
  else if (ext == QLatin1String(".resources")) AppendItem(m_resources, path, u',');
  else AppendItem(m_extraResources, path, u',');
  return true;
}

// Names the compiled resource after its place in the project. With the root namespace MyApp,
// Images/Strings.resx becomes MyApp.Images.Strings.resx and, with the suffix cut at the last dot,
// MyApp.Images.Strings.resources in the obj folder.
bool TOrvManagedCompilerAction::ProcessResx(IProcess& process, const QString& source, const QString& projectFile,
                                            const QString& objFolder) {
  QString name = QDir(ProjectFolder(projectFile)).relativeFilePath(source);
  name.replace(u'\\', u'.').replace(u'/', u'.');
  if (!m_rootNameSpace.isEmpty()) name = m_rootNameSpace + u'.' + name;
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString base = QFileInfo(source).suffix().isEmpty() || dot < 0 ? name : name.left(dot);
  // Quoted once here, as the same text serves both as an argument for the tool and as an entry in
  // m_resources.
  const QString target = DoubleQuoteString(objFolder + base + QStringLiteral(".resources"), false);
  if (!CompileResx(process, source, target)) {
    SendMessage(QStringLiteral("Error compiling resource : ") + source, stError);
    return false;
  }
  AppendItem(m_resources, target, u',');
  return true;
}

// Names the resource by what DetectNameSpace reads from the source file it belongs to, because a
// form looks up its resources by its full type name. The dependent path is taken relative to the
// folder of the .resx, not to the project.
bool TOrvManagedCompilerAction::ProcessFormResx(IProcess& process, const QString& source, const QString& projectFile,
                                                const QString& objFolder, const QString& dependent) {
  const QString code = ResolveProjectPath(OrvEnsureTrailingDelimiter(QFileInfo(source).absolutePath()), dependent);
  QDir().mkpath(objFolder);
  if (!QFileInfo(objFolder).isDir()) {
    SendMessage(QStringLiteral("Unable to create output directory : ") + objFolder, stError);
    return false;
  }
  if (!QFileInfo::exists(code)) {
    SendMessage(QStringLiteral("File : ") + code + QStringLiteral(" - does not exist"), stError);
    SendMessage(QStringLiteral("Unable to determine namespace for resource file"), stError);
    return false;
  }
  Q_UNUSED(projectFile);
  QString name;
  if (!DetectNameSpace(code, name)) {
    SendMessage(QStringLiteral("Warning - unable to determine resource Namespace from file : ") + dependent, stWarning);
    SendMessage(QStringLiteral("          using RootNamespace + FileName"), stWarning);
    // The fallback for a dependent file Form1.cs and the root namespace MyApp is MyApp.Form1.
    if (!m_rootNameSpace.isEmpty()) name = m_rootNameSpace + u'.' + QFileInfo(FileNameOf(dependent)).completeBaseName();
  }
  const QString target = DoubleQuoteString(objFolder + name + QStringLiteral(".resources"), false);
  if (!CompileResx(process, source, target)) {
    SendMessage(QStringLiteral("Error compiling resource : ") + source, stError);
    return false;
  }
  AppendItem(m_resources, target, u',');
  return true;
}

// The executable and working directory must already be set on the process. Only the source is
// quoted here, since the target arrives quoted. If the tool cannot be run, the full command is
// reported to help find a wrong path or setting.
bool TOrvManagedCompilerAction::CompileResx(IProcess& process, const QString& source, const QString& quotedTarget) {
  const QString parameters = DoubleQuoteString(source, false) + u' ' + quotedTarget;
  process.SetParameters(parameters);
  try {
    const quint32 code = process.ExecuteProcess();
    if (code != 0) {
      SendMessage(QStringLiteral("ResGen returned : ") + QString::number(code), stError);
      return false;
    }
    return true;
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error executing ResGen : ") + e.Message(), stError);
    SendMessage(QStringLiteral("Executable : [") + process.GetExecutable() + u']', stError);
    SendMessage(QStringLiteral("Starting Directory : [") + process.GetWorkingDirectory() + u']', stError);
    SendMessage(QStringLiteral("Parameters : [") + parameters + u']', stError);
    return false;
  }
}

// Compiles a .licx file into a .licenses resource. Its lines name a control type and then its
// assembly; the assemblies become /i: arguments, and a missing .lic file only brings a warning
// because not every control uses one.
bool TOrvManagedCompilerAction::ProcessLicx(const QString& assemblyFile, const QString& outputFolder,
                                            const QString& projectFile, const QString& objFolder,
                                            const QString& licxFile, IProcess& process, const QString& sdkFolder) {
  const QString licx = ResolveProjectPath(ProjectFolder(projectFile), licxFile);
  const QString lc = OrvEnsureTrailingDelimiter(sdkFolder) + QStringLiteral("lc.exe");
  if (!QFileInfo::exists(lc)) {
    SendMessage(QStringLiteral("Error compiling licenses file : License Compiler not found at : ") + lc, stError);
    return false;
  }
  // The modules are passed as bare file names, so the tool has to run in the folder where those
  // assemblies lie.
  process.SetWorkingDirectory(outputFolder);
  QString parameters = QStringLiteral("/target:") + OrvQuoteArgumentIfNeeded(assemblyFile) +
                       QStringLiteral(" /complist:") + DoubleQuoteString(licx, false);
  SendMessage(QStringLiteral("Processing Licenses file : ") + licx);
  QFile in(licx);
  QStringList modules;
  if (in.open(QIODevice::ReadOnly)) {
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n')) {
      const QString l = QString(line).remove(u'\r');
      if (l.isEmpty()) continue;
      SendMessage(QStringLiteral("Processing License string : ") + l);
      const QStringList fields = l.split(u',');
      // The line "MyLib.Grid, MyLib, Version=1.0" gives the type MyLib.Grid and the assembly
      // MyLib: the .lic sought is MyLib.Grid.lic and the module is MyLib.dll, listed once however
      // many lines name it.
      const QString cls = fields.value(0).trimmed();
      const QString assembly = fields.value(1).trimmed();
      if (!assembly.isEmpty() && !modules.contains(assembly + QStringLiteral(".dll")))
        modules << assembly + QStringLiteral(".dll");
      const QString lic = outputFolder + cls + QStringLiteral(".lic");
      if (!QFileInfo::exists(lic)) {
        SendMessage(QStringLiteral("Warning : Unable to locate Lic file : ") + lic, stWarning);
        SendMessage(QStringLiteral("Lic files need to be copied to the Bin\\<ConfigName> folder otherwise the license "
                                   "compiler will not find them!"),
                    stWarning);
        SendMessage(QStringLiteral("If the control does not use .lic files then ignore this warning."), stWarning);
      }
    }
  }
  for (const QString& m : modules) {
    SendMessage(QStringLiteral("Adding Module : ") + m);
    parameters += QStringLiteral(" /i:") + OrvQuoteArgumentIfNeeded(m);
  }
  QString obj = objFolder;
  while (obj.endsWith(u'/')) obj.chop(1);
  parameters += QStringLiteral(" /outdir:") + DoubleQuoteString(obj, false);
  const QString copy = outputFolder + QStringLiteral("lc.exe");
  // The tool runs from a copy in the output folder, since .NET looks for assemblies beside the
  // executable. An old copy must go first because QFile::copy does not overwrite.
  QFile::remove(copy);
  QFile::copy(lc, copy);
  process.SetExecutable(copy);
  process.SetParameters(parameters);
  // Starts as a failure, so an exception that carries no text still ends in the error branch
  // below.
  quint32 code = 1;
  QString raised;
  try {
    code = process.ExecuteProcess();
  } catch (const EFailAction& e) {
    raised = e.Message();
  }
  // The exception is held back until here so that the copy is removed from the output folder
  // whether the tool ran, failed or could not start.
  QFile::remove(copy);
  if (!raised.isEmpty()) {
    SendMessage(QStringLiteral("Error compiling licenses file : ") + raised, stError);
    return false;
  }
  if (code != 0) {
    SendMessage(QStringLiteral("Error compiling licenses file : ") + licx, stError);
    return false;
  }
  // The license compiler names its output after the target, so App.exe gives App.exe.licenses in
  // the obj folder.
  AppendItem(m_licenses, DoubleQuoteString(objFolder + assemblyFile + QStringLiteral(".licenses"), false), u',');
  return true;
}

void TOrvManagedCompilerAction::CopyProjectConfigFiles(const QString& projectFolder, const QString& outputFolder,
                                                       const QString& assemblyFile) {
  const QStringList configs = QDir(projectFolder).entryList({QStringLiteral("*.config")}, QDir::Files);
  for (const QString& name : configs) {
    QString target;
    // The runtime looks for an application's settings under the name of the executable, so
    // app.config becomes App.exe.config. For a library, and for other config files, the name is
    // kept.
    if (name.toLower() == QLatin1String("app.config") && assemblyFile.endsWith(QLatin1String(".exe"))) {
      target = outputFolder + assemblyFile + QStringLiteral(".config");
      SendMessage(QStringLiteral("Copying : ") + name + QStringLiteral(" to ") + target);
    } else {
      target = outputFolder + name;
      SendMessage(QStringLiteral("Copying : ") + name + QStringLiteral(" to Output Folder : ") + outputFolder);
    }
    // QFile::copy refuses to replace a file, so without this an older config would stay in the
    // output folder.
    QFile::remove(target);
    QFile::copy(projectFolder + name, target);
  }
}

// Follows the same course as the Visual Studio reader, but references here are ordinary file
// entries told apart by ContainerId, and they are added by name without any search.
bool TOrvManagedCompilerAction::LoadBorlandProjectFile(const QString& fileName) {
  QString config;
  if (!TryExpandExpression(QStringLiteral("ConfigName"), m_configName, true, config)) return false;
  ResetOptions();
  TOrvXmlDocument doc;
  TOrvXmlError error;
  if (!doc.LoadFromFile(fileName, &error)) {
    SendMessage(LoadErrorText(fileName, error), stError);
    return false;
  }
  const TOrvXmlNode root = doc.DocumentElement();
  const TOrvXmlNode options = root.SelectSingleNode(QStringLiteral("CSharp.Personality/Options"));
  if (!options) {
    SendMessage(QStringLiteral("Unable to find Settings node in project document"), stError);
    return false;
  }
  const TOrvXmlNode chosen =
      SelectConfiguration(options, QStringLiteral("OptionsSet"), config, QStringLiteral("OptionSet : "));
  if (!chosen) return false;
  const QString projectFolder = ProjectFolder(fileName);
  QString outDir = chosen.SelectSingleNode(QStringLiteral("Options/Options[@Name=\"OutputDirectory\"]")).Text();
  outDir.replace(u'\\', u'/');
  // An empty OutputDirectory puts the output in the project folder itself.
  FinishOutputFile(fileName, OrvEnsureTrailingDelimiter(projectFolder + outDir));

  const QList<TOrvXmlNode> files = root.SelectNodes(QStringLiteral("CSharp.Personality/FileList/File"));
  if (files.isEmpty()) {
    SendMessage(QStringLiteral("No Files to compile!"), stError);
    return false;
  }
  const QString resgen = GetResgenPath();
  if (resgen.isEmpty()) return false;
  auto process = NewToolProcess(projectFolder);
  // Set once for all files, because ProcessFormResx and ProcessResx do not choose an executable
  // themselves.
  process->SetExecutable(resgen);
  const QString objFolder = projectFolder + QStringLiteral("obj/") + config + u'/';
  QDir().mkpath(objFolder);
  if (!QFileInfo(objFolder).isDir()) {
    SendMessage(QStringLiteral("Unable to create output directory : ") + objFolder, stError);
    return false;
  }
  // These are compared with the ContainerId of an entry, not with the extension of its file.
  static const QStringList images = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                     QStringLiteral("gif"), QStringLiteral("png"),  QStringLiteral("icon"),
                                     QStringLiteral("cur"), QStringLiteral("dib")};
  for (const TOrvXmlNode& f : files) {
    const QString container = f.Attribute(QStringLiteral("ContainerId"));
    const QString name = f.Attribute(QStringLiteral("FileName"));
    if (container == QLatin1String("CSharpCompiler")) {
      AppendItem(m_files, ResolveProjectPath(projectFolder, name), u';');
    } else if (container == QLatin1String("ResXCompiler")) {
      const QString path = ResolveProjectPath(projectFolder, name);
      // Parent is relative to the project, while ProcessFormResx expects a path relative to the
      // .resx. For Forms/Main.resx with the parent Forms/Main.cs it is passed as Main.cs;
      // otherwise Forms would appear twice in the resolved path.
      const bool ok = f.HasAttribute(QStringLiteral("Parent"))
                          ? ProcessFormResx(*process, path, fileName, objFolder,
                                            QDir(QFileInfo(path).absolutePath())
                                                .relativeFilePath(ResolveProjectPath(projectFolder, f.Attribute(QStringLiteral("Parent")))))
                          : ProcessResx(*process, path, fileName, objFolder);
      if (!ok) return false;
    } else if (container == QLatin1String("DotNetAssemblyCompiler")) {
      AppendItem(m_references, WithDll(name), u',');
    } else if (images.contains(container.toLower())) {
      AppendItem(m_resources, ResolveProjectPath(projectFolder, name), u',');
    }
  }
  return true;
}
