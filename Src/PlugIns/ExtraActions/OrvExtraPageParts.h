#pragma once

#include <QString>

class QBoxLayout;
class QLineEdit;
class QWidget;
class TOrvAction;

// A line edit with a "..." button after it, added to the layout; the button
// offers a file through the host's dialog, starting at the edit's text
// expanded through the page's action (*action, as the page last read it;
// the text as it stands when it does not expand), and puts an accepted
// choice in the edit.
QLineEdit* OrvAddBrowseEdit(QWidget* page, QBoxLayout* layout, const char* name, const QString& title,
                            const QString& filter, TOrvAction* const* action);
// A bold section heading.
void OrvAddHeading(QWidget* page, QBoxLayout* layout, const QString& text);
