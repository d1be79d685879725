#pragma once

#include "Core/Host/OrvHostExport.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Limits of the files the host reads whole.
constexpr qint64 kOrvMaxProjectFileSize = 256LL * 1024 * 1024;
constexpr qint64 kOrvMaxKeyFileSize = 4 * 1024;
constexpr qint64 kOrvMaxOptionsFileSize = 16LL * 1024 * 1024;

enum class TOrvReadFailure { None, Missing, Other };

// Reads a regular file of at most maxSize bytes. Anything else (a FIFO, a
// device such as /dev/zero, a folder) is refused without blocking: the file is
// opened non-blocking and checked on the descriptor, and no more than
// maxSize + 1 bytes are ever read. On failure *reason says why, and *failure
// tells a missing file from the rest.
ORVHOSTCORE_EXPORT bool OrvReadRegularFile(const QString& fileName, qint64 maxSize, QByteArray& bytes,
                                           QString* reason = nullptr, TOrvReadFailure* failure = nullptr);

// The same, with a further check on the opened file's mode and owner (as fstat
// gives them): a non-empty answer refuses the file with that reason.
using TOrvFileCheck = std::function<QString(unsigned mode, unsigned owner)>;
ORVHOSTCORE_EXPORT bool OrvReadRegularFile(const QString& fileName, qint64 maxSize, QByteArray& bytes,
                                           const TOrvFileCheck& check, QString* reason = nullptr,
                                           TOrvReadFailure* failure = nullptr);

// "256 MiB", "4 KiB", "100 bytes".
ORVHOSTCORE_EXPORT QString OrvSizeText(qint64 bytes);
