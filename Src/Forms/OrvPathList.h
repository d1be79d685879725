#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QChar>
#include <QString>
#include <QStringList>

// The separator-joined path list: items joined by one character, with no
// quoting, so an item cannot hold the separator.

// Every separator ends an item, empty ones included; a non-empty remainder is
// the last item. So "a;" gives a alone and ";a" gives an empty item and a.
ORVDIALOGSMODEL_EXPORT QStringList OrvSplitPathList(const QString& text, QChar separator);
// The separator goes between items only once something has been written, so
// leading empty items vanish and the result never starts with the separator.
ORVDIALOGSMODEL_EXPORT QString OrvJoinPathList(const QStringList& items, QChar separator);
// Items are compared without regard to case (the editor refuses such duplicates).
ORVDIALOGSMODEL_EXPORT bool OrvPathListContains(const QStringList& items, const QString& item);
