#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class TOrvServiceRegistry;

// The host's dialogs as the pages and editors use them, found in the host's
// service registry. Tests register their own so that no real dialog opens.
class ORVCOREGUI_EXPORT IOrvUIServices {
public:
  virtual ~IOrvUIServices() = default;
  // fileName holds the initial choice and receives the chosen file.
  virtual bool BrowseForFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultExt,
                             QString& fileName) = 0;
  // directory holds the starting folder and receives the chosen one.
  virtual bool BrowseForDirectory(QWidget* parent, const QString& title, QString& directory) = 0;
  virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual bool Confirm(QWidget* parent, const QString& title, const QString& text) = 0;
  // A file dialog that starts on the file type filterIndex (1-based, as the filter lists them)
  // and calls typeChanged with the new index each time the user switches the type, so a page
  // can keep the user's last choice even when the dialog is cancelled. The default ignores
  // the index and opens BrowseForFile.
  virtual bool BrowseForFileWithType(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& defaultExt, QString& fileName, int filterIndex,
                                     const std::function<void(int)>& typeChanged) {
    (void)filterIndex;
    (void)typeChanged;
    return BrowseForFile(parent, title, filter, defaultExt, fileName);
  }
  // The text zoom editor: `text` in a multi-line editor that offers `variables` to
  // insert as references; True on OK, with the edited text in `text`. The default
  // is the host's own dialog.
  virtual bool EditText(QWidget* parent, const QString& title, QString& text, const QStringList& variables);
  // A dialog that lists folders and the files filter names, and accepts either; path holds
  // the starting point and receives the choice. The default offers folders only.
  virtual bool BrowseForFileOrDirectory(QWidget* parent, const QString& title, const QString& filter, QString& path) {
    (void)filter;
    return BrowseForDirectory(parent, title, path);
  }
};

// A window (the property dialog, the options dialog, a designer frame) carries
// the host's registry; everything inside it finds the registry through its
// parents. Null removes it. The registry must outlive the window.
ORVCOREGUI_EXPORT void OrvSetWidgetServices(QWidget* window, TOrvServiceRegistry* services);
// The registry of the nearest object, from `from` up its parents, that carries
// one; an action answers its run's registry. Null when none does.
ORVCOREGUI_EXPORT TOrvServiceRegistry* OrvFindServices(const QObject* from);
// The dialogs registered where `from` finds them; the Qt dialogs otherwise.
ORVCOREGUI_EXPORT IOrvUIServices& OrvUIServices(const QObject* from = nullptr);

// True when the user chose; the argument then holds the choice. The dialogs
// are those `parent` finds (see OrvUIServices).
ORVCOREGUI_EXPORT bool ActionBrowseForFile(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& defaultExt, QString& fileName);
ORVCOREGUI_EXPORT bool ActionBrowseForDirectory(QWidget* parent, const QString& title, QString& directory);
ORVCOREGUI_EXPORT bool ActionBrowseForFileOrDirectory(QWidget* parent, const QString& title, const QString& filter,
                                                      QString& path);
