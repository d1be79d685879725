#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QString>

class QWidget;

// The host's dialogs as the pages and editors use them. Tests install their
// own implementation so that no real dialog opens.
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
};

// The services in force: the Qt dialogs unless another was installed.
ORVCOREGUI_EXPORT IOrvUIServices& OrvUIServices();
// Installs services (null restores the Qt dialogs); the caller keeps ownership.
ORVCOREGUI_EXPORT void SetOrvUIServices(IOrvUIServices* services);

// True when the user chose; the argument then holds the choice.
ORVCOREGUI_EXPORT bool ActionBrowseForFile(QWidget* parent, const QString& title, const QString& filter,
                                           const QString& defaultExt, QString& fileName);
ORVCOREGUI_EXPORT bool ActionBrowseForDirectory(QWidget* parent, const QString& title, QString& directory);
