#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

// The "Move Directory" page of Move Directory.
class TMoveDirectoryFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TMoveDirectoryFrame(QWidget* parent = nullptr);
};
