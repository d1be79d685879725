/*
 * Runs the tool actions against fake command-line tools and checks what passes between them.
 * TToolFixture lays out the fake tools and a test host, then builds an action from a factory and a
 * map of settings. The host runs or validates that action, and afterwards the test asks the fake
 * for the arguments, the working folder or whether it ran at all, and the host's log for messages.
 * Tables hold the cases: arguments sent, results read back, refusals before a start, and
 * validation problems. A new case is usually one more row in the fitting table.
 */
#include "OrvDotNetFake.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>

namespace {

using OrvTest::PrintTo;
using TFactory = std::function<std::unique_ptr<TOrvDotNetAction>(TOrvTestHost&)>;

// Serves all four tables, as each case type has a `name`. GoogleTest builds the test's name from
// it, so it must be unique within its table and keep to letters, digits and underscores.
const auto RowName = [](const auto& info) { return std::string(info.param.name); };

// Wraps the creation of a T in a function, because the tables are built before any host exists.
// The action is made later, when the test passes in its own host.
template <class T>
TFactory Make() {
  return [](TOrvTestHost& host) -> std::unique_ptr<TOrvDotNetAction> { return host.Create<T>(); };
}

// Every tool of these actions, faked in both folders of v4.0.
struct TToolFixture {
  // Declared before the host, so the fake tools are set up first and removed last.
  TOrvDotNetFake fake;
  TOrvTestHost host;
  // Every tool gets the same output and exit code, so a test need not say which one its action
  // starts. By default a tool prints no extra lines and succeeds.
  explicit TToolFixture(const QStringList& output = {}, int exitCode = 0) {
    // v1.1 is there for the resgen row that overrides the SDK version, where the expected
    // arguments differ from those for v4.0.
    for (const char* version : {"v1.1", "v4.0"}) {
      const QString v = QLatin1String(version);
      fake.AddVersion(v, {QStringLiteral("Framework"), QStringLiteral("SDK")});
      // Each tool is placed in one of the two folders, SDK here and Framework below, so an action
      // has to look in the right one to find it.
      for (const char* tool : {"mage.exe", "gacutil.exe", "sn.exe", "TLBExp.exe", "TLBImp.exe", "resgen.exe"})
        fake.AddTool(v, QStringLiteral("SDK"), QLatin1String(tool), output, exitCode);
      for (const char* tool :
           {"Regasm.exe", "Aspnet_regiis.exe", "al.exe", "aspnet_compiler.exe", "ngen.exe", "regsvcs.exe", "ilasm.exe"})
        fake.AddTool(v, QStringLiteral("Framework"), QLatin1String(tool), output, exitCode);
    }
    // A value that refers to itself fails even a lenient expansion.
    host.SetVar(QStringLiteral("Loop"), QStringLiteral("%Loop%"));
  }
  // Builds the action and applies the settings by property name. QVariantMap iterates in key
  // order, not in the order a row lists its entries: AssemblyName is set before UseAssemblyName,
  // for example. A setter must therefore not depend on another having run first. A misspelt key
  // becomes a dynamic property and leaves the real setting untouched.
  std::unique_ptr<TOrvDotNetAction> Create(const TFactory& make, const QVariantMap& settings) {
    auto action = make(host);
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  // The log as text for failure messages. The cast lets a const method reach the host's log, which
  // it only reads.
  std::string Dump() const { return const_cast<TOrvTestHost&>(host).Log().Dump().toStdString(); }
};

// --- what each tool receives --------------------------------------------------------------

struct LineCase {
  // One command line: the settings on the action and the arguments the tool must receive. `expect`
  // holds one entry per argument, without shell quoting, so a value with blanks stays a single
  // entry.
  const char* name;
  TFactory make;
  QVariantMap settings;
  QStringList expect;
};

using M = TOrvMageAction;
using X = TSNExtractPublicKey;
using R = TOrvRegasmAction;

// Many rows also fill settings that must not reach the tool in the chosen mode, such as the
// OutputFile named "ignored.resources". Some values change on the way: the mage folder loses its
// trailing backslash, the tlbimp resource ID 2 is joined to the library as "lib.dll\2", and the
// empty entry among its references is dropped. Multi-line settings give one argument per line: the
// ilasm sources, with CRLF, a blank line and a final newline, come out as "a.il" and "b c.il".
const LineCase kLineCases[] = {
    {"mage_application_all_globals",
     Make<M>(),
     {{"ProjectName", "My App"},
      {"Version", "1.0.0.0"},
      {"TargetProcessor", "MSIL"},
      {"Certificate", "c.pfx"},
      {"CertPassword", "s3 cret"},
      {"AppToFile", "app.manifest"},
      {"TrustLevel", "FullTrust"},
      {"ApplicationFilesPath", "C:\\bin\\"}},
     {"-New", "Application", "-Name", "My App", "-Version", "1.0.0.0", "-Processor", "MSIL", "-CertFile", "c.pfx",
      "-Password", "s3 cret", "-ToFile", "app.manifest", "-TrustLevel", "FullTrust", "-FromDirectory", "C:\\bin"}},
    {"mage_defaults_add_no_processor_or_trust",
     Make<M>(),
     {{"ProjectName", "P"}, {"ApplicationFilesPath", "bin"}},
     {"-New", "Application", "-Name", "P", "-FromDirectory", "bin"}},
    {"mage_deployment",
     Make<M>(),
     {{"ManifestType", QVariant::fromValue(M::mmDeployment)},
      {"ProjectName", "P"},
      {"DeployToFile", "p.application"},
      {"AppManifestPath", "app.manifest"},
      {"ProviderUrl", "http://h/p"},
      {"InstallLocal", false}},
     {"-New", "Deployment", "-Name", "P", "-ToFile", "p.application", "-AppManifest", "app.manifest", "-ProviderUrl",
      "http://h/p", "-Install", "false"}},
    {"mage_update_puts_the_target_first",
     Make<M>(),
     {{"ManifestType", QVariant::fromValue(M::mmUpdate)}, {"ProjectName", "P"}, {"UpdateTarget", "x.manifest"}},
     {"-Update", "x.manifest", "-Name", "P"}},
    {"gac_install_force_and_reference_parts_stay_whole",
     Make<TGACInstallAction>(),
     {{"Force", true},
      {"ReferenceCount", true},
      {"RefScheme", "UNINSTALL_KEY"},
      {"RefID", "My App"},
      {"RefDescription", "a \"quoted\" one"},
      {"AssemblyPath", "/x/a b.dll"}},
     {"/f", "/r", "UNINSTALL_KEY", "My App", "a \"quoted\" one", "/i", "/x/a b.dll"}},
    {"gac_install_list",
     Make<TGACInstallAction>(),
     {{"UseListFile", true}, {"AssemblyListFile", "l.txt"}},
     {"/il", "l.txt"}},
    {"gac_uninstall_by_name",
     Make<TGACUninstallAction>(),
     {{"AssemblyName", "a, Version=1.0"}},
     {"/u", "a, Version=1.0"}},
    {"gac_uninstall_by_path",
     Make<TGACUninstallAction>(),
     {{"UseAssemblyPath", true}, {"AssemblyPath", "a.dll"}, {"AssemblyName", "ignored"}},
     {"/u", "a.dll"}},
    {"gac_uninstall_list",
     Make<TGACUninstallAction>(),
     {{"UseListFile", true}, {"AssemblyListFile", "l.txt"}},
     {"/ul", "l.txt"}},
    {"gac_cache_ignores_force_and_reference",
     Make<TGACListAction>(),
     {{"Force", true}, {"ReferenceCount", true}, {"DeleteDownloadCache", true}},
     {"/cdl"}},
    {"gac_cache_lists", Make<TGACListAction>(), {}, {"/ldl"}},
    {"sn_generate", Make<TSNGenerateKeyPair>(), {{"OutputFile", "my key.snk"}}, {"-k", "my key.snk"}},
    {"sn_verify_force", Make<TSNVerifyAssembly>(), {{"Assembly", "a.dll"}, {"Force", true}}, {"-vf", "a.dll"}},
    {"sn_install", Make<TSNInstallKeyPair>(), {{"KeyFile", "k.snk"}, {"ContainerFile", "Box"}}, {"-i", "k.snk", "Box"}},
    {"sn_extract_key_to_key", Make<X>(), {{"FromKeyFile", "k.snk"}, {"ToKeyFile", "p.snk"}}, {"-p", "k.snk", "p.snk"}},
    {"sn_extract_key_to_csv",
     Make<X>(),
     {{"FromKeyFile", "k.snk"}, {"ToCSV", "p.csv"}, {"ExtractToType", QVariant::fromValue(X::extractToCSV)}},
     {"-o", "k.snk", "p.csv"}},
    {"sn_extract_key_to_clipboard",
     Make<X>(),
     {{"FromKeyFile", "k.snk"}, {"ExtractToType", QVariant::fromValue(X::extractToClipboard)}},
     {"-o", "k.snk"}},
    {"sn_extract_assembly",
     Make<X>(),
     {{"FromAssembly", "a.dll"},
      {"ToKeyFile", "p.snk"},
      {"ExtractFromType", QVariant::fromValue(X::extractFromAssembly)}},
     {"-e", "a.dll", "p.snk"}},
    {"sn_extract_container",
     Make<X>(),
     {{"FromContainer", "Box"},
      {"ToKeyFile", "p.snk"},
      {"ExtractFromType", QVariant::fromValue(X::extractFromContainer)}},
     {"-pc", "Box", "p.snk"}},
    {"sn_resign_key",
     Make<TSNResignAssembly>(),
     {{"Assembly", "a.dll"}, {"KeyFile", "k.snk"}},
     {"-R", "a.dll", "k.snk"}},
    {"sn_resign_container",
     Make<TSNResignAssembly>(),
     {{"Assembly", "a.dll"}, {"UseKeyFile", false}, {"Container", "Box"}},
     {"-Rc", "a.dll", "Box"}},
    {"run_sn_lines_separate_arguments",
     Make<TSNGenericSN>(),
     {{"Options", "-k\r\n\"my key.snk\"\n-q"}},
     {"-k", "my key.snk", "-q"}},
    // The fake prints one empty line when it gets no arguments at all.
    {"run_al_empty_options_run_bare", Make<TALGenericAL>(), {}, {""}},
    {"regasm_register_flags",
     Make<R>(),
     {{"AssemblyPath", "a.dll"},
      {"Codebase", true},
      {"Registered", true},
      {"NoLogo", true},
      {"Silent", true},
      {"Verbose", true}},
     {"a.dll", "/codebase", "/registered", "/nologo", "/silent", "/verbose"}},
    {"regasm_unregister_tlb_file_once",
     Make<R>(),
     {{"AssemblyPath", "a.dll"},
      {"RegAsmMode", QVariant::fromValue(R::asmUnregister)},
      {"ExportToTLB", "a b.tlb"},
      {"UnregisterTlb", true}},
     {"a.dll", "/unregister", "/tlb:a b.tlb"}},
    {"regasm_unregister_tlb_alone",
     Make<R>(),
     {{"AssemblyPath", "a.dll"}, {"RegAsmMode", QVariant::fromValue(R::asmUnregister)}, {"UnregisterTlb", true}},
     {"a.dll", "/unregister", "/tlb"}},
    {"regasm_regfile_without_a_file",
     Make<R>(),
     {{"AssemblyPath", "a.dll"}, {"RegAsmMode", QVariant::fromValue(R::asmGenerateRegFile)}},
     {"a.dll", "/regfile"}},
    {"regasm_tlb",
     Make<R>(),
     {{"AssemblyPath", "a.dll"}, {"RegAsmMode", QVariant::fromValue(R::asmGenAndRegTLB)}, {"ExportToTLB", "a.tlb"}},
     {"a.dll", "/tlb:a.tlb"}},
    {"tlbexp",
     Make<TTLBExportAction>(),
     {{"AssemblyName", "a.dll"},
      {"OutputFile", "a.tlb"},
      {"NoLogo", true},
      {"Silent", true},
      {"NamesCaseFile", "n.txt"}},
     {"a.dll", "/out:a.tlb", "/nologo", "/silent", "/names:n.txt"}},
    {"tlbimp_everything",
     Make<TTLBImportAction>(),
     {{"TypeLibraryName", "lib.dll"},
      {"ResourceID", "2"},
      {"AssemblyOutFile", "Interop.Lib.dll"},
      {"Namespace", "Lib"},
      {"AsmVersion", "1.2"},
      {"References", QStringList{"r1.dll", "", "r 2.dll"}},
      {"PublicKeyFile", "p.snk"},
      {"KeyFile", "k.snk"},
      {"KeyContainer", "Box"},
      {"Transform", true},
      {"DelaySign", true},
      {"AllowUnsafe", true},
      {"NoLogo", true},
      {"Silent", true},
      {"Verbose", true},
      {"Primary", true},
      {"SysArray", true},
      {"StrictRef", true}},
     {"lib.dll\\2", "/out:Interop.Lib.dll", "/namespace:Lib", "/asmversion:1.2", "/reference:r1.dll",
      "/reference:r 2.dll", "/publickey:p.snk", "/keyfile:k.snk", "/keycontainer:Box", "/transform:DispRet",
      "/delaysign", "/unsafe", "/nologo", "/silent", "/verbose", "/primary", "/sysarray", "/strictref"}},
    {"resgen_several_inputs_compile_together",
     Make<TOrvResGenAction>(),
     {{"InputFiles", QStringList{"a.resx", "b c.resx"}}, {"OutputFile", "ignored.resources"}},
     {"/compile", "a.resx", "b c.resx"}},
    {"resgen_v11_takes_the_first_input_and_the_output",
     Make<TOrvResGenAction>(),
     {{"OverrideSDKDefault", true},
      {"SDKVersion", "v1.1"},
      {"InputFiles", QStringList{"a.resx", "b.resx"}},
      {"OutputFile", "out.resources"}},
     {"a.resx", "out.resources"}},
    {"resgen_class_in_the_namespace_place",
     Make<TOrvResGenAction>(),
     {{"CreateClassFile", true},
      {"ClassLanguage", "C#"},
      {"StrongClassName", "Res"},
      {"IsPublicClass", true},
      {"TypeAssemblyFileName", "t.dll"},
      {"InputFiles", QStringList{"a.resx"}}},
     {"/str:C#,Res", "/publicClass", "/r:t.dll", "a.resx"}},
    {"resgen_no_inputs_runs_the_switches_only",
     Make<TOrvResGenAction>(),
     {{"TypeAssemblyFileName", "t.dll"}},
     {"/r:t.dll"}},
    {"aspnet_compiler_defaults", Make<TASPNetCompilerAction>(), {}, {"-v", "/"}},
    {"aspnet_compiler_physical_target_container",
     Make<TASPNetCompilerAction>(),
     {{"UsePathSpecifier", QVariant::fromValue(TASPNetCompilerAction::apVirtualPhysical)},
      {"VirtualDirPath", "/app"},
      {"PhysicalDirPath", "C:\\Web"},
      {"UseTargetDir", true},
      {"TargetDirPath", "out dir"},
      {"MakeUpdatable", true},
      {"Overwrite", true},
      {"Debug", true},
      {"FixedNames", true},
      {"FullRebuild", true},
      {"ErrorStack", true},
      {"UseStrongName", QVariant::fromValue(TASPNetCompilerAction::snKeyContainer)},
      {"KeyContainerName", "Box"},
      {"AllowPartiallyTrusted", true},
      {"DelaySigning", true}},
     {"-v", "/app", "-p", "C:\\Web", "-u", "-f", "-d", "out dir", "-fixednames", "-errorstack", "-keycontainer", "Box",
      "-aptca", "-delaySign"}},
    {"aspnet_compiler_in_place_key_file",
     Make<TASPNetCompilerAction>(),
     {{"UsePathSpecifier", QVariant::fromValue(TASPNetCompilerAction::apMetabase)},
      {"FullMetabasePath", "/LM/W3SVC/1"},
      {"FullRebuild", true},
      {"UseStrongName", QVariant::fromValue(TASPNetCompilerAction::snKeyFile)},
      {"KeyFilePath", "k.snk"},
      {"AllowPartiallyTrusted", true},
      {"DelaySigning", true}},
     {"-m", "/LM/W3SVC/1", "-c", "-keyfile", "k.snk"}},
    {"ngen_install_everything",
     Make<TOrvNGen20InstallAction>(),
     {{"AssemblyPath", "/tmp/a b.dll"},
      {"Debug", true},
      {"Profile", true},
      {"NoDep", true},
      {"UseExecConfig", true},
      {"ExeConfigPath", "/my dir/app.exe"},
      {"UseAppBase", true},
      {"AppBasePath", "/base"},
      {"Queued", true},
      {"QueuePriority", 1},
      {"Verbose", true}},
     {"install", "/tmp/a b.dll", "/Debug", "/Profile", "/NoDependencies", "/ExeConfig:/my dir/app.exe",
      "/AppBase:/base", "/queue:1", "/verbose"}},
    {"ngen_uninstall_by_name_queues_without_priority",
     Make<TOrvNGen20UninstallAction>(),
     {{"UseAssemblyName", true}, {"AssemblyName", "a, Version=2.1.0"}, {"Queued", true}},
     {"uninstall", "a, Version=2.1.0", "/queue"}},
    {"ngen_update",
     Make<TOrvNGen20UpdateAction>(),
     {{"Queued", true}, {"Verbose", true}},
     {"update", "/queue", "/verbose"}},
    {"regsvcs_find_existing",
     Make<TRegsvcsAction>(),
     {{"CreateMode", QVariant::fromValue(TRegsvcsAction::raFindExpect)},
      {"AppRootDir", "/r"},
      {"AppName", "My App"},
      {"PartitionName", "P"},
      {"ComponentsOnly", true},
      {"UseExistingTypeLibrary", true},
      {"TlbFileName", "a.tlb"},
      {"QuietMode", true},
      {"AssemblyFile", "/tmp/a.dll"}},
     {"/fc", "/exapp", "/appdir:/r", "/appname:My App", "/parname:P", "/componly", "/extlb", "/reconfig", "/tlb:a.tlb",
      "/q", "/tmp/a.dll"}},
    {"regsvcs_uninstall_passes_no_install_switches",
     Make<TRegsvcsAction>(),
     {{"CreateMode", QVariant::fromValue(TRegsvcsAction::raUninstall)},
      {"ComponentsOnly", true},
      {"UseExistingTypeLibrary", true},
      {"TlbFileName", "a.tlb"},
      {"AssemblyFile", "/tmp/a.dll"}},
     {"/u", "/tmp/a.dll"}},
    {"regsvcs_create_leaves_reconfig_out",
     Make<TRegsvcsAction>(),
     {{"CreateMode", QVariant::fromValue(TRegsvcsAction::raCreate)},
      {"NoReconfigure", true},
      {"TlbFileName", "a.tlb"},
      {"AssemblyFile", "/tmp/a.dll"}},
     {"/c", "/tlb:a.tlb", "/tmp/a.dll"}},
    {"ilasm_everything",
     Make<TOrvMSILAssemblerAction>(),
     {{"SourceFile", "a.il\r\n\r\nb c.il\n"},
      {"OverrideFileAlignment", true},
      {"FileAlignment", 512},
      {"OverrideImageBase", true},
      {"ImageBase", 4194304},
      {"OverrideImageSubsystem", true},
      {"ImageSubsystem", 3},
      {"OverrideImageFlags", true},
      {"ImageFlags", 1},
      {"Debug", true},
      {"BuildDLL", true},
      {"Quiet", true},
      {"UseKey", true},
      {"Key", "@Box"},
      {"ResourceFile", "r.res"},
      {"OutputFile", "o.dll"}},
     {"/alignment=512", "/base=4194304", "/subsystem=3", "/flags=1", "/debug", "/dll", "/quiet", "/key:@Box",
      "/res:r.res", "/output:o.dll", "a.il", "b c.il"}},
};

// A parameterized suite takes one parameter type, so each table has a small class of its own.
class OrvDotNetToolLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OrvDotNetToolLine, ReachesTheTool) {
  const LineCase& c = GetParam();
  TToolFixture f;
  auto action = f.Create(c.make, c.settings);
  // A failed run prints the whole log, which usually says more than the argument comparison that
  // follows.
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  // Compares the full list, so an extra argument, a different order or a value split at a blank
  // fails the row.
  EXPECT_EQ(f.fake.Args(), c.expect);
}

// The row name ends the test name, so a single case can be selected as
// Cases/OrvDotNetToolLine.ReachesTheTool/mage_deployment.
INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolLine, ::testing::ValuesIn(kLineCases), RowName);

// --- results read from the output and the exit code ----------------------------------------

struct ResultCase {
  // `output` and `exitCode` describe what the fake tool does, and `success` is what the run must
  // report in return.
  const char* name;
  TFactory make;
  QVariantMap settings;
  QStringList output;
  int exitCode;
  bool success;
};

// Shared by the mage rows so that the tool's output is the one thing that differs between them. It
// must stay above the table, because objects in one file are initialised from top to bottom and
// the rows copy it.
const QVariantMap kMage{{"ProjectName", "P"}, {"ApplicationFilesPath", "bin"}, {"ProjectPath", "/tmp"}};
// Used by the aspnet rows and by the separate test for error lines, under the same rule of order.
const QVariantMap kAsp{{"Options", "-i"}, {"StartDir", "/tmp"}};

// The exit code alone does not decide. mage exits with 0 in all three rows, yet fails when its
// output has the "Unrecognized command line argument" text, matched with case: the same words with
// a small "u" pass. The IIS registration tool fails on its usage heading or on "Invalid
// arguments." despite exit code 0, and on exit code 1 with no output. FailIfValid turns the
// signature check round, so 0 becomes a failure and 2 a success.
const ResultCase kResultCases[] = {
    {"mage_ok", Make<M>(), kMage, {"Application manifest written"}, 0, true},
    {"mage_refusal_with_exit_0", Make<M>(), kMage, {"Unrecognized command line argument '-Bad'"}, 0, false},
    {"mage_refusal_other_case_is_not_it", Make<M>(), kMage, {"unrecognized command line argument"}, 0, true},
    {"aspnet_ok", Make<TASPIISRegGeneric>(), kAsp, {"Finished installing ASP.NET"}, 0, true},
    {"aspnet_usage_with_exit_0",
     Make<TASPIISRegGeneric>(),
     kAsp,
     {"", "ASP.NET REGISTRATION OPTIONS:", "-i"},
     0,
     false},
    {"aspnet_invalid_arguments", Make<TASPIISRegGeneric>(), kAsp, {"Invalid arguments."}, 0, false},
    {"aspnet_exit_1", Make<TASPIISRegGeneric>(), kAsp, {}, 1, false},
    {"verify_valid", Make<TSNVerifyAssembly>(), {{"Assembly", "a.dll"}}, {}, 0, true},
    {"verify_fail_if_valid_with_valid",
     Make<TSNVerifyAssembly>(),
     {{"Assembly", "a.dll"}, {"FailIfValid", true}},
     {},
     0,
     false},
    {"verify_fail_if_valid_with_unsigned",
     Make<TSNVerifyAssembly>(),
     {{"Assembly", "a.dll"}, {"FailIfValid", true}},
     {},
     2,
     true},
};

class OrvDotNetToolResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(OrvDotNetToolResult, FollowsTheTool) {
  const ResultCase& c = GetParam();
  TToolFixture f(c.output, c.exitCode);
  auto action = f.Create(c.make, c.settings);
  EXPECT_EQ(f.host.Run(*action), c.success) << f.Dump();
  // Without this, a row expecting failure could pass because the action refused its settings and
  // never started the tool.
  EXPECT_TRUE(f.fake.Ran());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolResult, ::testing::ValuesIn(kResultCases), RowName);

TEST(OrvDotNetTools, AnErrorLineFailsTheAspNetRegistrationEvenWithExit0) {
  TToolFixture f;
  // Replaces the script the fixture made for this tool. Opening for writing truncates the existing
  // file but keeps its permissions, so it stays executable. The path names v4.0, the version the
  // action uses when the row does not override it.
  QFile tool(f.fake.Tree().Path(QStringLiteral("dotnet/v4.0/Framework/Aspnet_regiis.exe")));
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.write("#!/bin/sh\necho 'cannot reach IIS' >&2\nexit 0\n");
  // Closed before the run, since buffered text might otherwise not be on disk when the script is
  // started.
  tool.close();
  auto action = f.Create(Make<TASPIISRegGeneric>(), kAsp);
  // The script prints to standard error alone and exits with 0, so the failure can come from
  // nothing but that error line.
  EXPECT_FALSE(f.host.Run(*action)) << f.Dump();
}

// --- refusals before anything runs --------------------------------------------------------

struct RefusalCase {
  // One set of settings that must stop the action before its tool starts, with the beginning of
  // the error line it must log.
  const char* name;
  TFactory make;
  QVariantMap settings;
  QString message;  // an error line of the log
};

// The texts are prefixes and may stop early: "An error occurred : " is completed by the separate
// ngen test below. List entries are counted from 1 in the message, so %Loop% as the second of two
// references is reported as "Reference 2". That row uses the self-referring variable from the
// fixture. The extract row fails on a combination, since each of its two choices appears in rows
// that run.
const RefusalCase kRefusals[] = {
    {"extract_assembly_to_csv",
     Make<X>(),
     {{"FromAssembly", "a.dll"},
      {"ToCSV", "p.csv"},
      {"ExtractFromType", QVariant::fromValue(X::extractFromAssembly)},
      {"ExtractToType", QVariant::fromValue(X::extractToCSV)}},
     "The options for the infile and outfile are not valid"},
    {"gac_reference_without_description",
     Make<TGACInstallAction>(),
     {{"ReferenceCount", true}, {"RefScheme", "S"}, {"RefID", "I"}, {"AssemblyPath", "a.dll"}},
     "Failed to expand Description: the value is empty"},
    {"sn_install_without_container",
     Make<TSNInstallKeyPair>(),
     {{"KeyFile", "k.snk"}},
     "Failed to expand Container File: the value is empty"},
    {"tlbimp_reference_that_does_not_expand",
     Make<TTLBImportAction>(),
     {{"TypeLibraryName", "l.tlb"}, {"References", QStringList{"a.dll", "%Loop%"}}},
     "Failed to expand Reference 2"},
    {"ngen_assembly_name_that_does_not_expand",
     Make<TOrvNGen20InstallAction>(),
     {{"UseAssemblyName", true}, {"AssemblyName", "%Undefined%"}},
     "An error occurred : "},
};

class OrvDotNetToolRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OrvDotNetToolRefusal, RunsNothing) {
  const RefusalCase& c = GetParam();
  TToolFixture f;
  auto action = f.Create(c.make, c.settings);
  EXPECT_FALSE(f.host.Run(*action));
  // A false result alone could also come from a tool that ran and failed, so the fake is asked as
  // well.
  EXPECT_FALSE(f.fake.Ran());
  const QStringList errors = f.host.Log().Messages(stError);
  // One matching error line is enough, wherever it stands in the log, and text after the prefix is
  // left open.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString& e) { return e.startsWith(c.message); }))
      << f.Dump();
}

TEST(OrvDotNetTools, NGenNamesTheAssemblyThatDidNotExpand) {
  TToolFixture f;
  auto action = f.Create(Make<TOrvNGen20InstallAction>(), {{"UseAssemblyName", true}, {"AssemblyName", "%Undefined%"}});
  EXPECT_FALSE(f.host.Run(*action));
  const QStringList errors = f.host.Log().Messages(stError);
  // Stops the test here if there are fewer than two errors, as the position computed below would
  // otherwise drop under zero.
  ASSERT_GE(errors.size(), 2);
  // The two lines must be the last errors and stand in this order: the general heading first, then
  // the setting that could not be expanded.
  EXPECT_EQ(errors.mid(errors.size() - 2),
            (QStringList{"An error occurred : ", "Assembly Name could not be expanded."}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolRefusal, ::testing::ValuesIn(kRefusals), RowName);

TEST(OrvDotNetTools, MageLogsItsCommandLineWithThePasswordMasked) {
  TToolFixture f;
  auto action = f.Create(
      Make<M>(),
      {{"ProjectName", "P"}, {"ApplicationFilesPath", "bin"}, {"Certificate", "c.pfx"}, {"CertPassword", "hunter2"}});
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  // The logged line has to match in full, with the placeholder standing exactly where the password
  // was passed.
  EXPECT_TRUE(f.host.Log()
                  .Messages(stInformation)
                  .contains(QStringLiteral(
                      "-New Application -Name P -CertFile c.pfx -Password [suppressed] -FromDirectory bin")))
      << f.Dump();
  // Searches the whole log rather than the information lines alone, so the password may not turn
  // up in a message of another kind either.
  EXPECT_FALSE(f.host.Log().Dump().contains(QLatin1String("hunter2")));
  // The tool still receives the real password: masking applies to the logged copy and not to the
  // arguments.
  EXPECT_TRUE(f.fake.Args().contains(QStringLiteral("hunter2")));
}

TEST(OrvDotNetTools, FreeOptionRunnersWorkInTheNamedFolder) {
  TToolFixture f;
  // The folder is added before the run so that it exists as a working folder. The blank in its
  // name also shows that the path is passed on whole.
  f.fake.Tree().Add(QStringLiteral("work dir/"));
  // No Options are set, so the tool runs without arguments and the working folder is the one
  // setting under test.
  auto action = f.Create(Make<TALGenericAL>(), {{"StartDir", f.fake.Tree().Path(QStringLiteral("work dir"))}});
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.WorkingFolder(), f.fake.Tree().Path(QStringLiteral("work dir")));
}

// --- Validate -----------------------------------------------------------------------------

struct ValidateCase {
  // One incomplete action and the problems it must report. Each problem reads as the setting's
  // label, a colon and the message, in the order in which they are reported.
  const char* name;
  TFactory make;
  QVariantMap settings;
  QStringList problems;
};

// What counts as missing depends on the mode. With UseKeyFile off, the resign action asks for a
// container and does not mention the key file. The mage deployment row fills path and name, so the
// manifest path is all that remains. Two rows report a conflict rather than an empty field: a
// certificate password without a certificate, and a class file requested for two resgen inputs.
const ValidateCase kValidateCases[] = {
    {"mage_application",
     Make<M>(),
     {{"CertPassword", "x"}},
     {"Project Path: Project path is not set", "Project Name: Project name is not set",
      "Application Files: Application files path is not set", "Certificate Password: A Certificate has not been set"}},
    {"mage_deployment",
     Make<M>(),
     {{"ManifestType", QVariant::fromValue(M::mmDeployment)}, {"ProjectPath", "p"}, {"ProjectName", "n"}},
     {"Application Manifest Path: Path not set"}},
    {"gac_uninstall_by_name", Make<TGACUninstallAction>(), {}, {"Assembly Name: Assembly name has not been set"}},
    {"gac_install_list",
     Make<TGACInstallAction>(),
     {{"UseListFile", true}},
     {"List File: Assembly list file has not been set"}},
    {"sn_extract_container_to_key",
     Make<X>(),
     {{"ExtractFromType", QVariant::fromValue(X::extractFromContainer)}},
     {"Container: Container has not been set", "Key File: Extract to key filename has not been set"}},
    {"sn_resign_container",
     Make<TSNResignAssembly>(),
     {{"UseKeyFile", false}},
     {"Assembly: Assembly filename has not been set", "Container: Container has not been set"}},
    {"run_sn", Make<TSNGenericSN>(), {}, {"Starting directory: Starting directory has not been set"}},
    {"aspnet", Make<TASPIISRegGeneric>(), {}, {"Working folder: Working folder has not been set"}},
    {"regasm_tlb",
     Make<R>(),
     {{"RegAsmMode", QVariant::fromValue(R::asmGenAndRegTLB)}},
     {"Assembly: Assembly has not been set", "Type Library File: Type Library file has not been set"}},
    {"tlbexp",
     Make<TTLBExportAction>(),
     {},
     {"Output filename: Output filename has not been set", "Assembly: Assembly name has not been set"}},
    {"tlbimp",
     Make<TTLBImportAction>(),
     {},
     {"Type Library name: Type Library name has not been set", "Assembly: Assembly output filename has not been set"}},
    {"resgen", Make<TOrvResGenAction>(), {}, {"Input files: The input file(s) need to be specified"}},
    {"resgen_class_with_two_inputs",
     Make<TOrvResGenAction>(),
     {{"CreateClassFile", true}, {"InputFiles", QStringList{"a", "b"}}},
     {"Input Files: Creating Strongly-Typed Class Files is only allowed with a single input file"}},
    {"regsvcs", Make<TRegsvcsAction>(), {}, {"Assembly File Name: No Assembly specified to register."}},
    {"ilasm", Make<TOrvMSILAssemblerAction>(), {}, {"Source File(s): No source file specified."}},
};

class OrvDotNetToolValidate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(OrvDotNetToolValidate, NamesEveryEmptySetting) {
  const ValidateCase& c = GetParam();
  TToolFixture f;
  auto action = f.Create(c.make, c.settings);
  // The lists must be equal, so a surplus problem or a different order fails as much as a missing
  // one. The action is not run, which is why incomplete settings are fine here.
  EXPECT_EQ(f.host.Validate(*action), c.problems);
}

// The whole table is read here, so a new row becomes a test of its own with no further
// registration.
INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolValidate, ::testing::ValuesIn(kValidateCases), RowName);

}  // namespace
