/*
 * Presets the file name editor for .ini files by filling inherited fields at construction.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFileEditors.h"

TIniFileNameEdit::TIniFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral("*.ini");
  m_filter = QStringLiteral("Configuration files(*.ini)|*.ini");
  m_title = QStringLiteral("Select Ini File");
}
