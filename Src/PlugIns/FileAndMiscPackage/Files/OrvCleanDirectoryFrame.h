#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

// The "Details" page of Clean Directory.
class TCleanDirectoryFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCleanDirectoryFrame(QWidget* parent = nullptr);
};
