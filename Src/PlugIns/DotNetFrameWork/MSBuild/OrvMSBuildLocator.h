#pragma once

#include <QObject>
#include <QString>

class TOrvRegistryStore;

// Finds msbuild.exe for an MSBuild version and architecture: the framework
// folders for v2.0 to v4.0, the registry for v12.0 and v14.0, environment
// variables and the Visual Studio folders for v15.0 on. Found paths are cached
// for the life of the package under one lock; misses and environment answers are not.
class TMSBuildLocator {
  Q_GADGET
public:
  enum TMSBuildVersion : int { v2, v3, v35, v4, v12, v14, v15, v16, v17, v18, vUnknown };
  Q_ENUM(TMSBuildVersion)

  TMSBuildLocator() = delete;

  // Empty when not found; never fails otherwise. architecture: 0 32-bit, 1 64-bit.
  static QString Locate(int architecture, TMSBuildVersion version);
  // The same with the registry the lookups of v12.0 and v14.0 read.
  static QString Locate(int architecture, TMSBuildVersion version, const TOrvRegistryStore& registry);
  static QString GetMSBuildVersionName(TMSBuildVersion version);
  // Exact, case-sensitive; anything else gives v4.
  static TMSBuildVersion GetMSBuildVersionFromName(const QString& name);
  // Forgets every cached path (tests only; the package never clears it).
  static void ClearCacheForTests();
};

using TMSBuildVersion = TMSBuildLocator::TMSBuildVersion;
