/*
 * Declares the cleanup command page, which Qt's meta-object system can construct.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionCleanupFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCleanupFrame(QWidget* parent = nullptr);
};
