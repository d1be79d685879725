#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

#include <memory>

// Which folder of a framework version a tool lies in.
enum TOrvDotNetToolKind : int {
  dtkPlain = 0,      // the tool's name as given
  dtkFramework = 1,  // the framework folder
  dtkSDK = 2,        // the SDK folder
  dtkFrameworkThenSDK = 3,
};

enum TOrvDotNetArchitecture : int { daX86 = 0, daX64 = 1 };

// One installed framework version and its four folders (empty when absent).
class ORVCORE_EXPORT IDotNetFrameworkVersion {
public:
  virtual ~IDotNetFrameworkVersion() = default;
  virtual QString GetVersionName() const = 0;
  virtual QString GetFrameworkPath32() const = 0;
  virtual QString GetFrameworkPath64() const = 0;
  virtual QString GetSDKPath32() const = 0;
  virtual QString GetSDKPath64() const = 0;
  // The tool's full name in the framework (kind 1) or SDK (kind 2) folder of the
  // architecture, whether or not it exists; empty when that folder is absent.
  virtual QString GetToolPath(const QString& tool, int kind, int architecture) const = 0;
};

// The installed versions, oldest first.
class ORVCORE_EXPORT IDotNetFrameWorkInfoService {
public:
  virtual ~IDotNetFrameWorkInfoService() = default;
  virtual int GetVersionCount() const = 0;
  virtual const IDotNetFrameworkVersion* GetVersionItem(int index) const = 0;
  // Null when that version is not installed; names compare without case.
  virtual const IDotNetFrameworkVersion* FindVersion(const QString& versionName) const = 0;
};

class ORVCORE_EXPORT ICLROptions {
public:
  virtual ~ICLROptions() = default;
  virtual QString GetDefaultVersion() const = 0;
};

// The versions under $ORV_DOTNET_ROOT (default $XDG_DATA_HOME/orvanto/dotnet): a
// folder per version named by it ("v4.0") holding any of Framework, Framework64,
// SDK and SDK64. Read afresh on each call, so a tree written during a session counts.
// With the variable unset and no version in the default folder, Mono's installed
// tools are offered as v4.0 (wrappers under the Windows names in
// $XDG_CACHE_HOME/orvanto/mono-dotnet, as scripts/dotnet-mono-tree.sh writes them).
ORVCORE_EXPORT std::shared_ptr<const IDotNetFrameWorkInfoService> DotNetFrameWorkInfoService();
// The user's default: $ORV_DOTNET_DEFAULT when set, else the newest installed version
// ("None" when nothing is installed).
ORVCORE_EXPORT std::shared_ptr<const ICLROptions> CLROptions();
// The root folder the service reads.
ORVCORE_EXPORT QString OrvDotNetRoot();
// What to do when no version is installed: names the root, $ORV_DOTNET_ROOT and the script.
ORVCORE_EXPORT QString OrvDotNetNotFoundHint();

// Orders version names: "v4.0" < "v4.5" < "v12.0". A name that is no version
// ("None", empty) gives the largest value, so it meets every minimum.
ORVCORE_EXPORT qint64 VersionToBigInt(const QString& versionName);
