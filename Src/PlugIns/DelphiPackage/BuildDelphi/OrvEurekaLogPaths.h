#pragma once

#include <QString>

#include <stdexcept>

class TOrvRegistryStore;

// Where EurekaLog 6, 7 and 8 are installed, found once when first asked, and
// where its command-line compiler for one IDE lives. Folders are kept with a
// trailing "/"; paths below them are built with "/".

enum TIDEPersonality : int { ipDelphi, ipCBuilder };

class EEurekaLogPathsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the installation folders from the store (current user first, then
// the machine); a registry failure counts as not installed. Without a call,
// the first use detects them from the registry.
void DetectEurekaLogPaths(const TOrvRegistryStore& store);
// None installed, until the next detection.
void ClearEurekaLogPaths();
// Unknown again: the next use detects afresh.
void ForgetEurekaLogPaths();

// 8 when EurekaLog 8 is installed, else 7, else 6, else 8.
int GetHighestInstalledEurekalogVersion();
// The folder of EurekaLog 6, 7 or 8, empty for older versions or when not
// installed. Versions above 8 throw std::out_of_range.
QString ELPath(int version);
bool ELExists(int version);
// The command-line compiler of EurekaLog `elVersion` for the IDE number
// (CompilerToEurekaCompilerVersion); empty when none is found. The IDE's own
// "bin" fallback reads the IDE root from the store.
QString ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality, const TOrvRegistryStore& store);
QString ELCompiler(int elVersion, int ideVersion, TIDEPersonality personality);

// The IDE's BDS number; throws EEurekaLogPathsError for 7 and below.
int DelphiVerToBDSVer(int ideVersion);
// The registry key of an IDE number's installation ("Software\Embarcadero\BDS\20.0").
QString EurekaIDERegistryKey(int ideVersion, TIDEPersonality personality);
