#pragma once

#include "PlugIns/FileAndMiscPackage/Processes/FRunProgFrame.h"

// The "Program" page of Run DOS Command / Batch File: the Execute Program page
// without the program file, its parameters shown as the command.
class TRunDosCmdFrame : public TRunProgramFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRunDosCmdFrame(QWidget* parent = nullptr);
};
