#pragma once

#include <QString>

class TOrvAction;

// The code in eight upper-case hexadecimal digits, as the tools' result lines show it.
QString OrvHexExitCode(quint32 exitCode);
// The folder part of a path with its delimiter; empty when it has none.
QString OrvFolderOf(const QString& path);
// Creates a folder with its missing parents before a tool writes there; false
// (with an error line) when it cannot, so the tool is not started.
bool OrvCreateToolFolder(TOrvAction& action, const QString& folder);
