/*
 * Lays out the page of global settings and ties its fields to TSubversionOptions. The constructor
 * builds the widgets and registers them with the binder under property names. ReadOptions and
 * WriteOptions then let the binder move the values, after checking that the object is of the right
 * class.
 */
#include "PlugIns/Subversion/OrvSubversionOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TSubversionOptionsFrame::TSubversionOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_edtBinaryLocation(BrowseEdit("edtBinaryLocation", this, QStringLiteral("Select SVN Binaries Location"))),
      m_edtWorkFolder(BrowseEdit("edtWorkFolder", this, QStringLiteral("Select Default Work Folder"))),
      m_cboEncoding(Named(new QComboBox(this), "cboEncoding")),
      m_cxQuietMode(Named(new QCheckBox(QStringLiteral("Quiet mode"), this), "cxQuietMode")),
      m_cxLogging(
          Named(new QCheckBox(QStringLiteral("Include SVN command line in Orvanto build log"), this), "cxLogging")) {
  m_cboEncoding->addItems(SvnEncodingNames());
  m_cboEncoding->setMaxVisibleItems(20);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("Subversion binaries location"), this));
  layout->addWidget(m_edtBinaryLocation);
  layout->addWidget(SvnHeading(QStringLiteral("Default work folder"), this));
  layout->addWidget(m_edtWorkFolder);
  layout->addWidget(SvnHeading(QStringLiteral("Options"), this));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Encoding :"), m_cboEncoding);
  layout->addLayout(form);
  layout->addWidget(m_cxQuietMode);
  layout->addWidget(SvnHeading(QStringLiteral("Reporting/Logging options"), this));
  layout->addWidget(m_cxLogging);
  // Takes up the spare height, so the rows stay together at the top.
  layout->addStretch();
  // The binder gets the inner line edit, as the browse box itself is a plain QWidget. The names
  // must match Q_PROPERTY entries of TSubversionOptions.
  m_binder.Bind("SubversionLocation", m_edtBinaryLocation->Edit());
  m_binder.Bind("DefaultWorkFolder", m_edtWorkFolder->Edit());
  m_binder.BindText("Encoding", m_cboEncoding);
  m_binder.Bind("Quiet", m_cxQuietMode);
  m_binder.Bind("SubversionDebugLogging", m_cxLogging);
}

void TSubversionOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  // The cast yields null for a null pointer or another options class, and the fields then stay as
  // they are.
  if (qobject_cast<TSubversionOptions*>(options)) m_binder.Read(options);
}

void TSubversionOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TSubversionOptions*>(options)) m_binder.Write(options);
}
