/*
 * Numbers the switches and subcommands and lays out the rows of their two tables. The ordinal is
 * the key throughout: it picks a row through SVNOptionTable or SVNCommandTable, a bit in
 * TSVNOptions and a slot in the per-action switch store. Reordering an enum therefore has to be
 * matched in the tables.
 */
#pragma once

#include <QString>

#include <bitset>

// The switches and subcommands of the Subversion command-line client that the
// actions know, as constant tables: a command row lists the switches it
// accepts, which are written in the switch table's order.

enum TSVNOption : int {
  svoAutoprops,
  svoConfigDir,
  svoDiffCmd,
  svoDiff3Cmd,
  svoDryRun,
  svoEditorCmd,
  svoEncoding,
  svoExtensions,
  svoFile,
  svoForce,
  svoForceLog,
  svoIgnoreAncestry,
  svoIgnoreExternals,
  svoIncremental,
  svoLimit,
  svoMessage,
  svoNativeEol,
  svoNew,
  svoNoAuthCache,
  svoNoAutoprops,
  svoNoDiffDeleted,
  svoNoIgnore,
  svoNoUnlock,
  svoNonInteractive,
  svoNonRecursive,
  svoNoticeAncestry,
  svoOld,
  svoPassword,
  svoQuiet,
  svoRecursive,
  svoRevision,
  svoRevprop,
  svoShowUpdates,
  svoStopOnCopy,
  svoStrict,
  svoTargets,
  svoUsername,
  svoVerbose,
  svoVersion,
  svoXml,
};
// Derived from the last enumerator, 39 + 1 = 40, and used as a bitset and array size, so a switch
// added after svoXml has to be named here instead.
constexpr int kSVNOptionCount = svoXml + 1;

enum TSVNCommand : int {
  svcAdd,
  svcBlame,
  svcCat,
  svcCheckout,
  svcCleanup,
  svcCommit,
  svcCopy,
  svcDelete,
  svcDiff,
  svcExport,
  svcHelp,
  svcImport,
  svcInfo,
  svcList,
  svcLock,
  svcLog,
  svcMerge,
  svcMkdir,
  svcMove,
  svcPropdel,
  svcPropedit,
  svcPropget,
  svcProplist,
  svcPropset,
  svcResolved,
  svcRevert,
  svcStatus,
  svcSwitch,
  svcUnlock,
  svcUpdate,
};
// The same rule holds for the commands: 29 + 1 = 30.
constexpr int kSVNCommandCount = svcUpdate + 1;

enum TSVNOptionKind : int { svkFlag, svkArgument };

// A bit number, not a mask: IsFileName tests 1u << 0, which is 1.
enum TSVNOptionFlag : int { svfIsFileName };
using TSVNOptionFlags = unsigned;  // bits of TSVNOptionFlag

using TSVNOptions = std::bitset<kSVNOptionCount>;

enum TSVNCompressionLevel : int { cl0, cl1, cl2, cl3, cl4, cl5, cl6, cl7, cl8, cl9 };
enum TSVNAccessMethod : int { amFile, amHttp, amHttps, amSvn };

struct TSVNOptionProperties {
  const char* Text;
  TSVNOptionKind Kind;
  const char* OrvPropertyHelp;
  const char* OrvProperty;
  TSVNOptionFlags Flags;

  bool IsFileName() const { return (Flags & (1u << svfIsFileName)) != 0; }
};

struct TSVNCommandProperties {
  const char* Text;
  const char* HelpFileName;
  int HelpTopicID;
  TSVNOptions Options;
  bool Implemented;
};

const TSVNOptionProperties& SVNOptionTable(TSVNOption option);
const TSVNCommandProperties& SVNCommandTable(TSVNCommand command);
