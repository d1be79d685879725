/*
 * Gives the shared settings page its Borland title and its name and label pairs.
 */
#include "PlugIns/JavaPackage/OrvBCJSettingsFrame.h"

TOrvBCJSettingFrame::TOrvBCJSettingFrame(QWidget* parent)
    : TOrvSettingsFrameBase(QStringLiteral("Borland custom compiler settings"),
                            {{"Quiet", "Quiet"}, {"Obfuscate", "Obfuscate"}}, {{"Exclude", "Exclude :"}}, parent) {}
