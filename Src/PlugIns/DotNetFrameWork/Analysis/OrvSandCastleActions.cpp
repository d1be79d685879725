/*
 * Builds and checks the command lines of three SandCastle tools: MRefBuilder, BuildAssembler and
 * XslTransform. The shared base class finds the options, expands lists of lines, reads project
 * file sets and works out the starting folder; each action adds its own required fields and
 * argument order. Validate looks only at whether the raw properties are filled in, and expansion
 * happens in GetCommandLine, where a failed one ends the build with false. Arguments are added in
 * sequence, and a named argument relies on the colon separator having been set before it.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"

#include "Core/Sdk/OrvProjectObjects.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Options/OrvSandCastleOptions.h"

namespace {

// The separator each action hands to the builder before it adds its first named argument.
const QString kColon = QStringLiteral(":");

}  // namespace

// Asked from the services at every call and not cached; callers test the result for null before
// use.
IOrvSandCastleOptions* TOrvSandCastleAction::Options() const { return SandCastleOptions(Services()); }

QString TOrvSandCastleAction::FolderOfFile(const QString& file) {
  QString expanded;
  // A failed expansion gives an empty folder instead of stopping anything. The display name is
  // fixed, so an expansion problem is tied to the working directory, whichever file was passed in.
  if (!TryExpandExpression(QStringLiteral("Working Directory"), file, false, expanded)) return QString();
  return OrvFolderOf(expanded);
}

bool TOrvSandCastleAction::ExpandLines(const QStringList& lines, const QString& displayName, QStringList& expanded) {
  for (const QString& line : lines) {
    QString text;
    // The first line that does not expand ends the loop. Lines expanded before it stay in the
    // output list, so a caller must drop that list on false, as the callers here do by returning
    // at once.
    if (!TryExpandExpression(displayName, line, false, text)) return false;
    // A line can expand to nothing, and adding it would put an empty argument on the command line.
    // Results are appended, so the list should come in empty.
    if (!text.isEmpty()) expanded << text;
  }
  return true;
}

QStringList TOrvSandCastleAction::FileSetFiles(const QString& name) {
  IOrvProjectObjectService* service = GetProjectObjectService();
  // The guard is given the service together with the object it acquired. Without a service nothing
  // is acquired, and the check below covers both that case and an unknown name.
  TOrvProjectObjectGuard set(service,
                             service ? service->AcquireObject(name, QString::fromLatin1(OrvFileSetObjectType)) : nullptr);
  if (!set.Get()) return {};
  // The set's text holds one file per line, separated by CR LF. A text of a.dll, CR LF, b.dll, CR
  // LF splits into three parts, the last one empty; removing the empty parts leaves the two files.
  QStringList files = set.Get()->AsText().split(QStringLiteral("\r\n"));
  files.removeAll(QString());
  return files;
}

// --- MRefBuilder ---------------------------------------------------------------------------

QString TOrvSandCastleMRefBuilderAction::GetFormattedDescription() {
  // Shows the source actually in use: the file set's name, or the number of entries in the list,
  // which is counted before expansion.
  if (m_useInputFileSet) return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_inputFileSetName);
  return GetActionName() + QStringLiteral(" [ Assemblies: %1 ]").arg(m_assemblies.size());
}

QString TOrvSandCastleMRefBuilderAction::GetExecutable() {
  IOrvSandCastleOptions* options = Options();
  return options ? options->GetMRefBuilderPath() : QString();
}

bool TOrvSandCastleMRefBuilderAction::Validate() {
  bool result = TOrvSandCastleAction::Validate();
  // Captures result by reference, so each failed check records its error and clears the verdict in
  // one call while the checks after it still run.
  auto fail = [&](const char* name, const char* message) {
    AddError(QLatin1String(name), QLatin1String(message));
    result = false;
  };
  // The flag decides which source is required; the other one may be empty. Dependencies are not
  // checked, since an empty list just adds no /dep.
  if (!m_useInputFileSet && m_assemblies.isEmpty())
    fail("Assemblies", "One or more input assemblies must be specified");
  if (m_useInputFileSet && m_inputFileSetName.isEmpty())
    fail("Input File Set", "The file set to retrieve the input assemblies from must be specified");
  if (m_outputFile.isEmpty()) fail("Output File", "An output file must be specified");
  return result;
}

bool TOrvSandCastleMRefBuilderAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Filled from one source only. File set entries are used as they were read, while typed lines go
  // through expansion and can end the build.
  QStringList inputs;
  if (m_useInputFileSet)
    inputs = FileSetFiles(m_inputFileSetName);
  else if (!ExpandLines(m_assemblies, QStringLiteral("Assembly"), inputs))
    return false;
  // The input assemblies are bare arguments without a name, so they can be added before the
  // separator is set.
  for (const QString& input : inputs) builder.AddArgument(QString(), input, akQuoted);
  builder.SetSeparator(kColon);
  QStringList dependencies;
  if (m_useDependencyFileSet)
    dependencies = FileSetFiles(m_dependencyFileSetName);
  else if (!ExpandLines(m_dependencyAssemblies, QStringLiteral("Dependency Assembly"), dependencies))
    return false;
  // Every dependency repeats the /dep name, so three of them give three arguments.
  for (const QString& dependency : dependencies) builder.AddArgument(QStringLiteral("/dep"), dependency, akQuoted);
  QString output;
  if (!TryExpandExpression(QStringLiteral("Output File"), m_outputFile, false, output)) return false;
  builder.AddArgument(QStringLiteral("/out"), output, akQuoted);
  // The plus or minus is part of the switch itself, so the text is passed as it is, with no value
  // for the separator to join. It is written in both cases and the tool's default never applies.
  builder.AddArgument(m_includeInternal ? QStringLiteral("/internal+") : QStringLiteral("/internal-"), QString(), akAsIs);
  // Sent last so that the message shows the complete line; the earlier failure returns never reach
  // it.
  SendMessage(QStringLiteral("Calling MRefBuilder with parameters: ") + builder.GetCommandLineText(true), stInformation);
  return true;
}

// --- BuildAssembler ------------------------------------------------------------------------

QString TOrvSandCastleBuildAssemblerAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_manifestFile);
}

QString TOrvSandCastleBuildAssemblerAction::GetExecutable() {
  IOrvSandCastleOptions* options = Options();
  return options ? options->GetBuildAssemblerPath() : QString();
}

bool TOrvSandCastleBuildAssemblerAction::Validate() {
  // The base class's verdict is the starting point, and both file checks run so that one pass
  // reports both gaps.
  bool result = TOrvSandCastleAction::Validate();
  if (m_manifestFile.isEmpty()) {
    AddError(QStringLiteral("Manifest"), QStringLiteral("The Manifest file must be specified"));
    result = false;
  }
  if (m_configFile.isEmpty()) {
    AddError(QStringLiteral("Configuration"), QStringLiteral("The Configuration file must be specified"));
    result = false;
  }
  return result;
}

bool TOrvSandCastleBuildAssemblerAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(kColon);
  QString manifest;
  if (!TryExpandExpression(QStringLiteral("Manifest"), m_manifestFile, true, manifest)) return false;
  // The manifest is the bare argument, and the configuration follows under /config. Both must
  // expand, or the tool isn't started with half its input.
  builder.AddArgument(QString(), manifest, akQuoted);
  QString config;
  if (!TryExpandExpression(QStringLiteral("Configuration"), m_configFile, true, config)) return false;
  builder.AddArgument(QStringLiteral("/config"), config, akQuoted);
  return true;
}

// --- XslTransform --------------------------------------------------------------------------

QString TOrvSandCastleXslTransformAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_inputFile);
}

QString TOrvSandCastleXslTransformAction::GetExecutable() {
  IOrvSandCastleOptions* options = Options();
  return options ? options->GetXslTransformPath() : QString();
}

bool TOrvSandCastleXslTransformAction::Validate() {
  bool result = TOrvSandCastleAction::Validate();
  // Same helper as in the MRefBuilder check: it reports the error and lowers the verdict without
  // ending the checks.
  auto fail = [&](const char* name, const char* message) {
    AddError(QLatin1String(name), QLatin1String(message));
    result = false;
  };
  if (m_outputFile.isEmpty()) fail("Output File", "An output file must be specified");
  if (m_inputFile.isEmpty()) fail("Input File", "An input file must be specified");
  if (m_transformFiles.isEmpty()) fail("Transform Files", "One or more transform files need to be specified");
  return result;
}

bool TOrvSandCastleXslTransformAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(kColon);
  QStringList transforms;
  // All transforms are expanded before the first is added, so a bad line in the middle leaves no
  // partial series of /xsl arguments on the builder.
  if (!ExpandLines(m_transformFiles, QStringLiteral("Transform File"), transforms)) return false;
  // One /xsl per file, in the order of the list.
  for (const QString& transform : transforms) builder.AddArgument(QStringLiteral("/xsl"), transform, akQuoted);
  QString input;
  // The input file stands between the transforms and the /arg values as a bare argument.
  if (!TryExpandExpression(QStringLiteral("Input File"), m_inputFile, false, input)) return false;
  builder.AddArgument(QString(), input, akQuoted);
  // Quoted when needed, so a value with a blank stays one argument.
  for (const QString& argument : m_arguments)
    if (!argument.isEmpty()) builder.AddArgument(QStringLiteral("/arg"), argument, akArgument);
  // The output path is expanded last; if that fails the arguments already added are of no use, as
  // the false return rejects the whole line.
  QString output;
  if (!TryExpandExpression(QStringLiteral("Output File"), m_outputFile, false, output)) return false;
  builder.AddArgument(QStringLiteral("/out"), output, akQuoted);
  SendMessage(QStringLiteral("Calling XslTransform with parameteres: ") + builder.GetCommandLineText(true),
              stInformation);
  return true;
}
