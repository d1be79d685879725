#pragma once

#include <QString>

class TOrvServiceRegistry;

// The burner string of an alias, or one of two error texts that never match a burner string.
QString AliasToBurner(const TOrvServiceRegistry* services, const QString& alias);

// Path helpers of the unit's interface, on "\" separated paths.
QString ExtractFirstPath(QString& path);
QString ExtractParentPath(QString& path);
QString RemoveParentDirectory(const QString& parent, const QString& path);

// Writes all of data to fd, or gives the system's reason: a write cut short by a full disc or
// the file-size limit is followed by one failing with ENOSPC or EFBIG, which QFile reports
// only as "Unknown error".
bool OrvWriteAll(int fd, const char* data, qint64 size, QString* why);
