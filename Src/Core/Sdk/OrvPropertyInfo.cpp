/*
 * Builds the inspector's two text lists from one property table, adding to what the caller's list
 * already holds; a row counts as a group by its leading bracket alone and never yields help.
 */
#include "Core/Sdk/OrvPropertyInfo.h"

namespace {

bool IsGroup(const TOrvPropertyInfo& row) { return row.name.startsWith(QLatin1Char('[')); }

}  // namespace

void OrvAppendPropertyAlias(QStringList& list, const TOrvPropertyTable& table) {
  for (const TOrvPropertyInfo& row : table) {
    if (IsGroup(row))
      list << row.name;
    else if (!row.caption.isEmpty())
      list << row.name + QLatin1Char('=') + row.caption;
  }
}

void OrvAppendPropertyHelp(QStringList& list, const TOrvPropertyTable& table) {
  for (const TOrvPropertyInfo& row : table)
    if (!IsGroup(row) && !row.help.isEmpty()) list << row.name + QLatin1Char('=') + row.help;
}
