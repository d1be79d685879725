/*
 * Builds the property page for creating a directory from the parts its base frame offers, and adds
 * one check box of its own. The work folder field is usable only while that box is clear; the
 * binder's rule reapplies this, and so do reads and writes.
 */
#include "PlugIns/Subversion/OrvSubversionMkDirFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QPlainTextEdit>

TSubversionMkDirFrame::TSubversionMkDirFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true),
      m_chkServerSideDir(Named(new QCheckBox(QStringLiteral("Server side directory"), this), "chkServerSideDir")) {
  PlaceWorkFolder();
  SetBrowse(m_edtPath, brPaths, brURLs);
  PlacePath();
  AddSecurity();
  AddMessage();
  m_chkServerSideDir->setToolTip(
      QStringLiteral("Use this option when creating a server side directory and no working folder is required"));
  AddWidget(m_chkServerSideDir);
  m_binder.Bind("ServerSideDir", m_chkServerSideDir);
  m_binder.SetRule([this] { ApplyServerSideDir(); });
}

void TSubversionMkDirFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  // Follows the base read, so the field matches the box as that read left it.
  ApplyServerSideDir();
}

void TSubversionMkDirFrame::WriteActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::WriteActionData(action);
  ApplyServerSideDir();
}

void TSubversionMkDirFrame::ApplyServerSideDir() { m_edtWorkFolder->setEnabled(!m_chkServerSideDir->isChecked()); }
