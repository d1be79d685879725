#pragma once

#include <QString>

// What the Build Delphi pages take from a project's compiled resources: the
// main icon saved as "mainicon.ico" and manifest "1" saved as the project's
// manifest file.

// The project's resource file for its icon: "<project>.rsb" when it exists;
// else "<project>.res" when it exists, first copied to ".rsb" (an existing
// ".rsb" is never overwritten); else empty.
QString DelphiProjectIconResourceFile(const QString& projectFile);

enum class TDelphiIconExtract { None, Saved, Failed };
// Saves the resource file's "MAINICON" (an icon group, else a single icon) to
// iconFile. None when it holds neither; Failed with the page's message in *error.
TDelphiIconExtract ExtractDelphiMainIcon(const QString& resourceFile, const QString& iconFile, QString* error);

// "App.dpr" gives "AppManifest.xml" in the same folder.
QString DelphiManifestCandidate(const QString& projectFile);
// The project path with ".res" in place of its extension.
QString DelphiProjectResFile(const QString& projectFile);

enum class TDelphiManifestExtract { NoResFile, NoManifest, Saved, Failed };
// Saves manifest "1" of resFile to manifestFile as UTF-8 with a byte-order mark.
// Failed with *error naming the file that could not be read or written.
TDelphiManifestExtract ExtractDelphiManifest(const QString& resFile, const QString& manifestFile, QString* error);
