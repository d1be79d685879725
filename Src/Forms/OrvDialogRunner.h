#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Every modal dialog of this library opens here. Tests install a driver that
// edits the open dialog and answers in place of the user (returning
// QDialog::Accepted or Rejected), so nothing waits on an event loop.
using TOrvModalDriver = std::function<int(QDialog&)>;

ORVDIALOGS_EXPORT int OrvExecDialog(QDialog& dialog);
// An empty driver restores QDialog::exec().
ORVDIALOGS_EXPORT void OrvSetModalDriver(TOrvModalDriver driver);

// An input box (a QInputDialog run through OrvExecDialog); value holds the
// initial text and receives the confirmed one.
ORVDIALOGS_EXPORT bool OrvInputBox(QWidget* parent, const QString& title, const QString& prompt, QString& value);
// A file-open dialog (a QFileDialog run through OrvExecDialog) that may return several files.
ORVDIALOGS_EXPORT bool OrvBrowseForFiles(QWidget* parent, const QString& title, const QString& filter, bool multiSelect,
                                         QStringList& files);
// A save dialog that asks before overwriting; fileName receives the chosen name.
ORVDIALOGS_EXPORT bool OrvBrowseForSaveFile(QWidget* parent, const QString& title, const QString& filter,
                                            QString& fileName);
// Error and information boxes go through the host's UI services.
ORVDIALOGS_EXPORT void OrvErrorBox(QWidget* parent, const QString& text);
ORVDIALOGS_EXPORT void OrvInformationBox(QWidget* parent, const QString& text);
// "Caption|pattern|..." as the host's dialogs take it; a bare mask becomes its own caption.
ORVDIALOGS_EXPORT QString OrvFileFilter(const QString& filterOrMask);
