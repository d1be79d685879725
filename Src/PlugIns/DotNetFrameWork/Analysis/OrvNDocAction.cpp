/*
 * Builds the NDoc console command line and keeps, for each documenter, a list of "Name=Value"
 * lines. The tables of setting names are expanded into full lists and merged into the held lines
 * on construction, after loading and whenever SetProps replaces a list, so an editor finds every
 * known name. GetCommandLine passes on either a project file, the listed assemblies or a folder to
 * search; the last two finish in AddDocumenterTail, which adds the settings that have a value. An
 * expansion that fails ends the building with false.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocAction.h"

#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"

namespace {

// "C" and "T" stand for the two runs of names most documenters share.
const char* const kBlockC[] = {"ShowMissingSummaries", "ShowMissingRemarks", "ShowMissingParams",
                               "ShowMissingReturns", "ShowMissingValues", "DocumentInternals", "DocumentProtected",
                               "DocumentPrivates", "DocumentProtectedInternalAsProtected", "DocumentEmptyNamespaces",
                               "IncludeAssemblyVersion", "CopyrightText", "CopyrightHref", "ReferencesPath",
                               "SkipNamespacesWithoutSummaries", "UseNamespaceDocSummaries",
                               "AutoPropertyBackerSummaries", "AutoDocumentConstructors", "DocumentAttributes",
                               "ShowTypeIdInAttributes", "DocumentedAttributes", "GetExternalSummaries",
                               "EditorBrowsableFilter", "UseNDocXmlFile"};
// Shares no name with the first run, so a table holding both markers gains 24 + 14 names.
const char* const kBlockT[] = {"DocumentInheritedMembers", "DocumentInheritedFrameworkMembers",
                               "DocumentExplicitInterfaceImplementations", "DocumentSealedProtected",
                               "AssemblyVersionInfo", "FeedbackEmailAddress", "Preliminary", "SdkDocVersion",
                               "SdkDocLanguage", "DocumentInheritedAttributes", "IncludeDefaultThreadSafety",
                               "StaticMembersDefaultToSafe", "InstanceMembersDefaultToSafe", "CleanIntermediates"};

// The order within a table is the order in which missing settings are appended to a list. A marker
// is replaced at its own place, here at the end.
const char* const kHtmlHelp2[] = {"CharacterSet", "LangID", "DeleteCHM", "AugmentXmlDataIslands",
                                  "RegisterTitleWithNamespace", "ParentCollectionNamespace",
                                  "RegisterTitleAsCollection", "OutputDirectory", "HtmlHelpName", "IncludeFavorites",
                                  "Title", "SplitTOCs", "DefaulTOC", "IncludeHierarchy", "ShowVisualBasic",
                                  "RootPageContainsNamespaces", "SortTOCByNamespace", "OutputTarget", "HeaderHtml",
                                  "FooterHtml", "FilesToInclude", "LinkToSdkDocVersion", "C"};
// A marker may stand in the middle: the first run goes in between "OutputDirectory" and
// "TextFileFullName".
const char* const kLaTeX[] = {"Title", "OutputDirectory", "C", "TextFileFullName", "TexFileBaseName",
                              "LatexCompiler", "TexFileFullPath", "T"};
const char* const kMSDN[] = {"OutputDirectory", "TextFileFullName", "TexFileBaseName", "LatexCompiler",
                             "TexFileFullPath", "C", "HtmlHelpName", "Title", "ShowVisualBasic", "OutputTarget",
                             "SdkLinksOnWeb", "IncludeFavorites", "RootPageTOCName", "RootPageFileName",
                             "RootPageContainsNamespaces", "BinaryTOC", "HeaderHtml", "FooterHtml", "FilesToInclude",
                             "AdditionalContentResourceDirectory", "ExtensibilityStylesheet", "LangID", "T"};
// Written out in full because it mixes names of both runs and leaves some out. Using the markers
// instead would add "ReferencesPath", "IncludeAssemblyVersion" and "GetExternalSummaries".
const char* const kMSDN2003[] = {
    "OutputDirectory", "HtmlHelpName", "Title", "OutputTarget", "SdkLinksOnWeb", "IncludeFavorites",
    "RootPageTOCName", "RootPageFileName", "RootPageContainsNamespaces", "BinaryTOC", "HeaderHtml", "FooterHtml",
    "FilesToInclude", "AdditionalContentResourceDirectory", "ExtensibilityStylesheet", "LangID",
    "ShowMissingSummaries", "ShowMissingRemarks", "ShowMissingParams", "ShowMissingReturns", "ShowMissingValues",
    "DocumentInheritedMembers", "DocumentInheritedFrameworkMembers", "DocumentExplicitInterfaceImplementations",
    "DocumentInternals", "DocumentProtected", "DocumentSealedProtected", "DocumentPrivates",
    "DocumentProtectedInternalAsProtected", "DocumentEmptyNamespaces", "SkipNamespacesWithoutSummaries",
    "EditorBrowsableFilter", "AssemblyVersionInfo", "CopyrightText", "CopyrightHref", "FeedbackEmailAddress",
    "UseNamespaceDocSummaries", "AutoPropertyBackerSummaries", "AutoDocumentConstructors", "Preliminary",
    "SdkDocVersion", "SdkDocLanguage", "DocumentAttributes", "DocumentInheritedAttributes", "ShowTypeIdInAttributes",
    "DocumentedAttributes", "IncludeDefaultThreadSafety", "StaticMembersDefaultToSafe",
    "InstanceMembersDefaultToSafe", "UseNDocXmlFile", "CleanIntermediates"};
// Takes the first run whole but only part of the second, without "Preliminary" or
// "FeedbackEmailAddress" for instance, so those names are spelled out. "AutoDocumentConstructors"
// is also in the first run and is dropped as a repeat.
const char* const kLinearHtml[] = {
    "IncludeTypeMemberDetails", "OutputDirectory", "MethodParametersInTable", "TypeIncludeRegexp",
    "NamespaceExcludeRegexp", "Title", "IncludeHierarchy", "SortTOCByNamespace", "HeaderHtml", "FooterHtml",
    "FilesToInclude", "C", "DocumentExplicitInterfaceImplementations", "DocumentSealedProtected",
    "AssemblyVersionInfo", "AutoPropertyBackerSummaries", "AutoDocumentConstructors", "SdkDocVersion",
    "SdkDocLanguage", "DocumentInheritedAttributes", "IncludeDefaultThreadSafety", "StaticMembersDefaultToSafe",
    "InstanceMembersDefaultToSafe", "CleanIntermediates"};
// Spells out the second run because "AssemblyVersionInfo" is left out of it.
const char* const kJavaDoc[] = {
    "OutputDirectory", "HtmlHelpName", "IncludeFavorites", "Title", "SplitTOCs", "DefaulTOC", "IncludeHierarchy",
    "ShowVisualBasic", "RootPageContainsNamespaces", "SortTOCByNamespace", "OutputTarget", "HeaderHtml",
    "FooterHtml", "FilesToInclude", "LinkToSdkDocVersion", "C", "DocumentInheritedMembers",
    "DocumentInheritedFrameworkMembers", "DocumentExplicitInterfaceImplementations", "DocumentSealedProtected",
    "FeedbackEmailAddress", "Preliminary", "SdkDocVersion", "SdkDocLanguage", "DocumentInheritedAttributes",
    "IncludeDefaultThreadSafety", "StaticMembersDefaultToSafe", "InstanceMembersDefaultToSafe",
    "CleanIntermediates"};
// Expands to 1 + 24 + 14 = 39 names.
const char* const kXML[] = {"OutputFile", "C", "T"};
// Mixes names of both runs with its own in a separate order, so no marker is used.
const char* const kVSDotNet2003[] = {
    "OutputDirectory", "HtmlHelpName", "Title", "IncludeHierarchy", "RegisterTitleWithNamespace",
    "CollectionNamespace", "RegisterTitleAsCollection", "GenerateCollectionFiles", "PlugInNamespace",
    "CollectionTOCStyle", "LinkToSdkDocVersion", "CharacterSet", "LangID", "BuildSeparateIndexFile", "DocSetList",
    "Version", "CreateFullTextIndex", "IncludeDefaultStopWordList", "UseHelpNamespaceMappingFile", "HeaderHtml",
    "FooterHtml", "OmitSyntaxSection", "IntroductionPage", "AboutPageInfo", "EmptyIndexTermPage", "NavFailPage",
    "AboutPageIconPage", "AdditionalContentResourceDirectory", "ExtensibilityStylesheet", "ShowMissingSummaries",
    "ShowMissingRemarks", "ShowMissingParams", "ShowMissingReturns", "ShowMissingValues",
    "DocumentExplicitInterfaceImplementations", "DocumentInternals", "DocumentProtected", "DocumentSealedProtected",
    "DocumentPrivates", "DocumentProtectedInternalAsProtected", "DocumentEmptyNamespaces",
    "SkipNamespacesWithoutSummaries", "EditorBrowsableFilter", "IncludeAssemblyVersion", "CopyrightText",
    "CopyrightHref", "ReferencesPath", "FeedbackEmailAddress", "UseNamespaceDocSummaries",
    "AutoPropertyBackerSummaries", "AutoDocumentConstructors", "GetExternalSummaries", "Preliminary",
    "UseNDocXmlFile", "CleanIntermediates", "DocumentAttributes", "ShowTypeIdInAttributes", "DocumentedAttributes",
    "InheritPlatformSupport", "DefaultOSSupport", "SupportCompactFrameworkByDefault", "SupportMONOFrameworkByDefault",
    "AdditionalFrameworkList", "AdditionalOSList", "AssemblyVersionInfo", "DocumentInheritedAttributes",
    "DocumentInheritedFrameworkMembers", "DocumentInheritedMembers", "IncludeDefaultThreadSafety",
    "InstanceMembersDefaultToSafe", "SdkDocLanguage", "SdkDocVersion", "StaticMembersDefaultToSafe"};

// Taking the array by reference lets the compiler deduce its length, so the tables need no end
// marker. Markers are replaced one level deep only: the runs themselves may not contain markers.
template <size_t N>
QStringList Expand(const char* const (&names)[N]) {
  QStringList out;
  auto add = [&out](const char* name) {
    const QString text = QLatin1String(name);
    // The first occurrence fixes a name's place; later ones are ignored.
    if (!out.contains(text)) out << text;
  };
  for (const char* name : names) {
    // Compares the whole name, so "CharacterSet" or "Title" is not taken for a marker. No real
    // setting can be called just "C" or "T".
    if (qstrcmp(name, "C") == 0)
      for (const char* c : kBlockC) add(c);
    else if (qstrcmp(name, "T") == 0)
      for (const char* t : kBlockT) add(t);
    else
      add(name);
  }
  return out;
}

// Gives the text before the first equals sign: "Title=a=b" gives "Title", and a line without the
// sign is a name as a whole.
QString NameOf(const QString& line) { return line.section(u'=', 0, 0); }

}  // namespace

// Merging the names here gives a new action complete lists with empty values before anything is
// loaded.
TOrvNDocAction::TOrvNDocAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetRedirectStdErr(true);
  SetLiveCapture(true);
  AddKnownSettings();
}

// The default documenter has no settings of its own. The return after the switch covers a value
// outside the enumeration.
QStringList TOrvNDocAction::KnownSettings(TDocumenter documenter) {
  switch (documenter) {
    case docDefault: return {};
    case docHtmlHelp2: return Expand(kHtmlHelp2);
    case docJavaDoc: return Expand(kJavaDoc);
    case docLaTeX: return Expand(kLaTeX);
    case docLinearHtml: return Expand(kLinearHtml);
    case docMSDN: return Expand(kMSDN);
    case docMSDN2003: return Expand(kMSDN2003);
    case docXML: return Expand(kXML);
    case docVSDotNet2003: return Expand(kVSDotNet2003);
  }
  return {};
}

// Indexed by the enumeration's value, so the names must stay in its order and a new documenter
// needs an entry here, in DocumenterProps and in KnownSettings. The default one has an empty name,
// which callers read as "pass no documenter argument".
QString TOrvNDocAction::DocumenterName(TDocumenter documenter) {
  static const char* names[kDocumenterCount] = {"",     "HtmlHelp2", "JavaDoc", "LaTeX",      "LinearHtml",
                                                "MSDN", "MSDN_2003", "XML",     "VS.NET_2003"};
  return QLatin1String(names[documenter]);
}

// Points at the member itself, so changes through the result change the action. The default
// documenter yields null, which callers must rule out before using it.
QStringList* TOrvNDocAction::DocumenterProps(TDocumenter documenter) {
  QStringList* lists[kDocumenterCount] = {nullptr,      &m_htmlHelp2Props, &m_javaDocProps,
                                          &m_laTeXProps, &m_linearHtmlProps, &m_msdnProps,
                                          &m_msdn2003Props, &m_xmlProps, &m_vsDotNet2003Props};
  return lists[documenter];
}

// Lines already held keep their values and places; a project saved before a
// name existed gains it empty.
void TOrvNDocAction::AddKnownSettings(TDocumenter documenter, QStringList& list) {
  // Only names are compared, with case. If "Title=Guide" is held, "Title" is not added again,
  // while a missing "LangID" is appended as "LangID=". Held lines with unknown names stay.
  QSet<QString> held;
  for (const QString& line : list) held.insert(NameOf(line));
  for (const QString& name : KnownSettings(documenter))
    if (!held.contains(name)) list << name + u'=';
}

void TOrvNDocAction::AddKnownSettings() {
  // Starts after the default documenter, whose list pointer is null and must not be dereferenced.
  for (int d = docHtmlHelp2; d < kDocumenterCount; ++d) AddKnownSettings(TDocumenter(d), *DocumenterProps(TDocumenter(d)));
}

QStringList TOrvNDocAction::Props(TDocumenter documenter) const {
  // The cast only lets this const method reuse the lookup; the list is read and returned as a
  // copy.
  const QStringList* list = const_cast<TOrvNDocAction*>(this)->DocumenterProps(documenter);
  return list ? *list : QStringList();
}

// Replaces all lines, so values missing from the new ones are lost and their names come back
// empty. For the default documenter the call does nothing.
void TOrvNDocAction::SetProps(TDocumenter documenter, const QStringList& lines) {
  QStringList* list = DocumenterProps(documenter);
  if (!list) return;
  *list = lines;
  AddKnownSettings(documenter, *list);
}

// Loading can replace the lists the constructor filled, so the merge is repeated once the base
// class has finished.
void TOrvNDocAction::Loaded() {
  TOrvExecuteAbstractAction::Loaded();
  AddKnownSettings();
}

// Shows the settings as entered, without expanding them; for assemblies it shows the number of
// lines.
QString TOrvNDocAction::GetFormattedDescription() {
  switch (m_mode) {
    case ndocUseProjectFile: return GetActionName() + QStringLiteral(" [ Project File: %1 ]").arg(m_projectFile);
    case ndocAssemblies: return GetActionName() + QStringLiteral(" [ Assemblies: %1 ]").arg(m_assemblies.size());
    case ndocFindAssemblies: return GetActionName() + QStringLiteral(" [ Search Dir: %1 ]").arg(m_findDirectory);
  }
  return GetActionName();
}

// An empty result means that there is no options service or no path is set; Validate reports both
// as the same error.
QString TOrvNDocAction::GetExecutable() {
  IOrvNDocOptions* options = NDocOptions(Services());
  if (!options) return QString();
  return m_ndocVersion == TOrvDotNetEnums::NDoc13 ? options->GetNDoc13Location() : options->GetNDocLocation();
}

// Each failed check is recorded and the rest still run, so the user sees all the problems at once.
// The settings are tested as entered, so one that expands to nothing still passes here.
bool TOrvNDocAction::Validate() {
  bool result = true;
  auto fail = [&](const char* name, const char* message, QObject* object = nullptr) {
    AddError(QLatin1String(name), QLatin1String(message), object);
    result = false;
  };
  // The options object goes along with the error. The cast is needed because the interface pointer
  // is not a QObject pointer, and it gives null when there is no service.
  if (GetExecutable().isEmpty())
    fail("NDoc Options", "Path to NDocConsole.exe not defined", dynamic_cast<QObject*>(NDocOptions(Services())));
  if (m_mode == ndocUseProjectFile && m_projectFile.isEmpty()) fail("Project File", "Project file has not been set");
  if (m_mode == ndocAssemblies && m_assemblies.isEmpty()) fail("Assemblies", "Please specify at least one assembly");
  if (m_mode == ndocFindAssemblies && m_findDirectory.isEmpty()) fail("Directory", "Search directory has not been set");
  return result;
}

// Returns false when a setting cannot be expanded or no assembly is listed; the builder may by
// then hold part of the arguments.
bool TOrvNDocAction::GetCommandLine(ICommandLineBuilder& builder) {
  // With no separator, a switch and its value are joined directly, so each switch that takes a
  // value carries its own equals sign, as in "-project=".
  builder.SetSeparator(QString());
  builder.SetArgumentDelimiter(QStringLiteral(" "));
  const QString docName = DocumenterName(m_documenter);
  // This mode returns early: the documenter's property lines and the namespace summaries file are
  // not passed, only the documenter's name, the project and the verbose switch.
  if (m_mode == ndocUseProjectFile) {
    if (!docName.isEmpty()) builder.AddArgument(QStringLiteral("-documenter=") + docName, QString(), akArgument);
    QString project;
    if (!TryExpandExpression(QStringLiteral("ProjectFile"), m_projectFile, true, project)) return false;
    builder.AddArgument(QStringLiteral("-project="), project, akArgument);
    if (m_verbose) builder.AddArgument(QStringLiteral("-verbose"), QString(), akArgument);
    // Logs the line once all its arguments are in.
    SendMessage(builder.GetCommandLineText(true), stInformation);
    return true;
  }
  if (m_mode == ndocAssemblies) {
    // Repeats Validate's check, so the command line cannot be built from an empty list even if
    // validation was not run.
    if (m_assemblies.isEmpty()) {
      SendMessage(QStringLiteral("No assemblies found"), stError);
      return false;
    }
    for (const QString& line : m_assemblies) {
      // A line is an assembly with an optional documentation file after the first equals sign:
      // "a.dll=a.xml" becomes "a.dll,a.xml", and "a.dll" stays as it is. Both halves are expanded
      // separately.
      const qsizetype eq = line.indexOf(u'=');
      QString assembly;
      if (!TryExpandExpression(QStringLiteral("Assembly File"), eq < 0 ? line : line.left(eq), false, assembly))
        return false;
      // A blank entry is passed over rather than ending the run.
      if (assembly.isEmpty()) continue;
      QString xml;
      if (!TryExpandExpression(QStringLiteral("XML Doc File"), eq < 0 ? QString() : line.mid(eq + 1), false, xml))
        return false;
      builder.AddArgument(QString(), xml.isEmpty() ? assembly : assembly + u',' + xml, akArgument);
    }
  } else {
    QString folder;
    QString depth;
    if (!TryExpandExpression(QStringLiteral("Starting Directory"), m_findDirectory, true, folder) ||
        !TryExpandExpression(QStringLiteral("Maximum Depth"), m_maximumDepth, false, depth))
      return false;
    // Drops one closing separator, so the folder "C:\bin\" with depth 2 gives "-recurse=C:\bin,2".
    // Without a depth the comma is left out too.
    if (folder.endsWith(u'/') || folder.endsWith(u'\\')) folder.chop(1);
    builder.AddArgument(QStringLiteral("-recurse="), depth.isEmpty() ? folder : folder + u',' + depth, akArgument);
  }
  return AddDocumenterTail(builder, docName);
}

// The part shared by the assembly and folder modes. It must come after their own arguments, as it
// also logs the finished line.
bool TOrvNDocAction::AddDocumenterTail(ICommandLineBuilder& builder, const QString& docName) {
  if (!docName.isEmpty()) {
    builder.AddArgument(QStringLiteral("-documenter=") + docName, QString(), akArgument);
    // Safe to dereference because a documenter with a name also has a list; only the default one
    // lacks both.
    for (const QString& line : *DocumenterProps(m_documenter)) {
      // Skips names without a value, so those merged in empty never reach the tool. Everything
      // after the first equals sign counts as the value.
      if (line.section(u'=', 1).isEmpty()) continue;
      QString expanded;
      // Expands the whole line, name included; "Title=Guide" then becomes the argument
      // "-Title=Guide".
      if (!TryExpandExpression(QStringLiteral("Documenter Property: ") + line, line, false, expanded)) return false;
      builder.AddArgument(QString(), u'-' + expanded, akArgument);
    }
  }
  if (m_verbose) builder.AddArgument(QStringLiteral("-verbose"), QString(), akArgument);
  QString summaries;
  if (!TryExpandExpression(QStringLiteral("Namespace summaries file"), m_namespaceSummFile, false, summaries))
    return false;
  // The file is optional: the switch is left out when the setting is empty or expands to nothing.
  if (!summaries.isEmpty()) builder.AddArgument(QStringLiteral("-namespacesummaries="), summaries, akArgument);
  SendMessage(builder.GetCommandLineText(true), stInformation);
  return true;
}

// Ignores its argument. The project mode runs in the project file's folder, so relative paths
// start there.
QString TOrvNDocAction::GetStartingDir(const QString&) {
  QString folder;
  QString expanded;
  if (m_mode == ndocUseProjectFile &&
      TryExpandExpression(QStringLiteral("Project File"), m_projectFile, false, expanded))
    folder = OrvFolderOf(expanded);
  if (m_mode == ndocFindAssemblies &&
      TryExpandExpression(QStringLiteral("Starting Directory"), m_findDirectory, false, expanded))
    folder = OrvFolderOf(expanded);
  // Used for listed assemblies, and whenever an expansion failed or gave no folder: the tool then
  // starts in its own folder.
  return folder.isEmpty() ? OrvFolderOf(GetExecutable()) : folder;
}
