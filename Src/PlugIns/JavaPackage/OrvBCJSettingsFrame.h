/*
 * Declares the Borland settings page; its constructor supplies what differs.
 */
#pragma once

#include "PlugIns/JavaPackage/OrvJikesSettingsFrame.h"

class TOrvBCJSettingFrame : public TOrvSettingsFrameBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvBCJSettingFrame(QWidget* parent = nullptr);
};
