#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>
#include <QStringList>

// Comma text, the stored form of list settings: items joined by commas; an item
// holding a control character, a blank, a comma or a double quote is written in
// double quotes with inner quotes doubled. Read back, an unquoted item also ends
// at a blank or control character, blanks between items are skipped, and a
// comma at the very end adds an empty item.
ORVCORE_EXPORT QString OrvToCommaText(const QStringList& items);
ORVCORE_EXPORT QStringList OrvFromCommaText(const QString& text);
