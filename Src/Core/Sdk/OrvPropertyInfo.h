#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QList>
#include <QString>
#include <QStringList>

// One row of an action's inspector table: a setting's caption and help side
// by side, so the two lists cannot drift apart. A name in square brackets
// ("[Logging]") is a group line of the alias list. An empty caption or help
// leaves the setting out of that list; a name given twice, once with only a
// caption and once with only help, places its help apart from its caption.
struct TOrvPropertyInfo {
  QString name;
  QString caption;
  QString help;
};

using TOrvPropertyTable = QList<TOrvPropertyInfo>;

// Appends "Name=Caption" lines and the group lines, in table order.
ORVCORE_EXPORT void OrvAppendPropertyAlias(QStringList& list, const TOrvPropertyTable& table);
// Appends "Name=Help" lines, in table order.
ORVCORE_EXPORT void OrvAppendPropertyHelp(QStringList& list, const TOrvPropertyTable& table);
