#pragma once

#include "PlugIns/Subversion/XPIterator.h"

#include <memory>

enum class TXPDuplicates { Accept, Ignore };

// A list that keeps itself sorted and, with Ignore, drops an item already in it.
std::unique_ptr<IXPStrings> CreateXPStrings(bool isSorted = false, TXPDuplicates duplicates = TXPDuplicates::Accept);
// Over a list the caller keeps; the wrapper takes it over when isOwner is set.
std::unique_ptr<IXPStrings> CreateXPStrings(QStringList* strings, bool isOwner);

// Adds an item by the list's sort and duplicate rules.
void XPAdd(IXPStrings& strings, const QString& item);
