#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system holds them: bytes. Valid UTF-8 decodes as
// usual; each byte that is not part of it becomes the lone surrogate
// U+DC00 + byte (as Python's "surrogateescape" does), so that encoding gives
// back the very bytes and a listed name names a file that exists. Qt's own
// codec would put U+FFFD there, a name no file has.
ORVPLATFORM_EXPORT QString OrvDecodeFileName(QByteArrayView bytes);
ORVPLATFORM_EXPORT QByteArray OrvEncodeFileName(QStringView name);
// The name as a person reads it: escaped bytes shown as U+FFFD.
ORVPLATFORM_EXPORT QString OrvDisplayFileName(const QString& name);
