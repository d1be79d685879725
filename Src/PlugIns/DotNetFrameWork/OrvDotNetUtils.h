#pragma once

#include <QString>

class TOrvRegistryStore;

// Registry lookups of the compiler and analysis actions; every key is opened for reading only.

// The win32 path of a type library: TypeLib\GUID\Major.Minor\LCID\win32 with the
// numbers in hexadecimal, then with Major and Minor in decimal; empty when neither opens.
QString FindTypLib(const TOrvRegistryStore& registry, const QString& guid, int major, int minor, int lcid);
// Fusion's CacheLocation when set; else the global assembly cache folder (Mono's
// here, in place of the Windows folder's assembly\GAC\) when it exists; else empty.
QString GetGACFolder(const TOrvRegistryStore& registry);
// The assembly folder registered for the last segment of a "\"-separated path.
QString FindAssemblyKeyFolder(const TOrvRegistryStore& registry, const QString& path);
// The first subkey of Key whose upper-case name holds the upper-case Name, "|" read as "\".
QString FindAssemblyPath(const TOrvRegistryStore& registry, const QString& name, quint32 rootKey, const QString& key);

// A folder with its trailing delimiter: "\\" when it is written with
// backslashes only, "/" otherwise.
QString OrvEnsureTrailingDelimiter(const QString& folder);

// Where Debian's Mono keeps its global assembly cache.
QString OrvMonoGACFolder();
