#pragma once

#include <QString>

class TOrvServiceRegistry;

// The burner string of an alias, or one of two error texts that never match a burner string.
QString AliasToBurner(const TOrvServiceRegistry* services, const QString& alias);

// Path helpers of the unit's interface, on "\" separated paths.
QString ExtractFirstPath(QString& path);
QString ExtractParentPath(QString& path);
QString RemoveParentDirectory(const QString& parent, const QString& path);

