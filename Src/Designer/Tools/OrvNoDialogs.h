#pragma once

#include "Core/Designer/OrvUIServices.h"

#include <cstdio>

// The UI services of the offscreen tools: nothing may open a dialog while they draw or read pages;
// a message goes to standard error.
class TOrvNoDialogs : public IOrvUIServices {
public:
  bool BrowseForFile(QWidget*, const QString&, const QString&, const QString&, QString&) override { return false; }
  bool BrowseForDirectory(QWidget*, const QString&, QString&) override { return false; }
  void ShowMessage(QWidget*, const QString& title, const QString& text) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
  }
  bool Confirm(QWidget*, const QString&, const QString&) override { return false; }
};
