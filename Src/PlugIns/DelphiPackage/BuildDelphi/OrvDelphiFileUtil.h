#pragma once

#include <QString>
#include <QStringList>

// Reads a project group (".bpg", make syntax) into one entry per project of
// its PROJECTS list, in order: the absolute path of the project's source when
// a rule names it, otherwise the target as listed. The file name and the
// rules' sources are Windows paths ("\" separates folders). Throws
// EOrvTextFileError when the file cannot be read or decoded.
void GetGroupItems(const QString& fileName, QStringList& list);
