/*
 * Searches one folder by running a TOrvFileWalker with the mask and collecting the name and folder
 * flag of each entry it reports; single-name and wildcard tests are passed on to TOrvNameMask and
 * TOrvFilePaths.
 */
#include "Core/Platform/OrvFileSearch.h"

#include "Core/Platform/OrvFilePaths.h"
#include "Core/Platform/OrvFileWalker.h"

QList<TOrvFoundEntry> TOrvFileSearch::Find(const QString& folder, const QString& mask, int* errorCode) {
  TOrvFileWalker walker(folder);
  walker.SetMask(mask);
  QList<TOrvFoundEntry> found;
  walker.Walk([&](const TOrvWalkEntry& entry) {
    found.append({entry.name, entry.isDirectory});
    return true;
  });
  if (errorCode != nullptr) *errorCode = walker.ErrorCode();
  return found;
}

bool TOrvFileSearch::Matches(const QString& name, const QString& mask) { return TOrvNameMask(mask).Matches(name); }

bool TOrvFileSearch::HasWildcards(const QString& text) { return TOrvFilePaths::HasWildcards(text); }
