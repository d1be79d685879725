#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvVersionInformation.h"

#include <QStringList>

#include <functional>

// Lets the caller change the two version texts before they are written, or
// leave the version resource out (skip).
using TOrvVersionInfoRCCallback = std::function<void(QString& fileVersion, QString& productVersion, bool& skip)>;

// Appends the container's version resource ("1 VERSIONINFO" ... "END") to a
// resource script: the numbers, flags, file type, the string keys in their
// order (CompileDate last when included) and the translation of its locale
// and code page. `name` is the resource's file name (not written: the
// resource id is always 1); `withStrings` False leaves the StringFileInfo block
// out. False when the locale or code page does not fit in 16 bits.
ORVCORE_EXPORT bool GenerateVersionInfoRC(const TVersionInfoContainer& info, QStringList& lines, const QString& name,
                                          bool withStrings, const TOrvVersionInfoRCCallback& callback = {});
// "1.2.3" as up to four numbers; missing or unreadable ones are 0.
ORVCORE_EXPORT QString VersionInfoRCNumbers(const QString& versionText);
