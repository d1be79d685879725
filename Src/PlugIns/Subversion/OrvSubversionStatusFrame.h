#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

// The status switches and up to four fail conditions on the status counters.
class TSubversionStatusFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionStatusFrame(QWidget* parent = nullptr);
};
