#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

// The "Details" page of Delete File(s).
class TDeleteFilesFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDeleteFilesFrame(QWidget* parent = nullptr);
};
