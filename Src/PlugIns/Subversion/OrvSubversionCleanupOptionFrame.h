/*
 * Declares the cleanup switch page, a base page with fewer visible rows.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionCleanupOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCleanupOptionFrame(QWidget* parent = nullptr);
};
