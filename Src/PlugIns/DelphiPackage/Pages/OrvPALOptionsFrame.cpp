/*
 * Edits the stored options for the Pascal Analyzer: its folder, its logging switches and two
 * defaults. ReadOptions copies the options object into the widgets and WriteOptions copies them
 * back; both ignore an object of another type. The two combo boxes need translation, because a box
 * can have no selection while the options need a value.
 */
#include "PlugIns/DelphiPackage/Pages/OrvPALOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OrvPALTypes;

TPALOptionsFrame::TPALOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_edtBinaryLocation(Named(new QLineEdit(this), "edtBinaryLocation")),
      m_cxLogging(Named(new QCheckBox(QStringLiteral("Include PAL command line in Orvanto build log"), this),
                        "cxLogging")),
      m_cxQuietMode(Named(new QCheckBox(QStringLiteral("Quiet mode"), this), "cxQuietMode")),
      m_cboPALVersion(Named(new QComboBox(this), "cboPALVersion")),
      m_cboCompiler(Named(new QComboBox(this), "cboCompiler")) {
  m_cboPALVersion->addItems({QStringLiteral("Version 2"), QStringLiteral("Version 3")});
  auto* button = Named(new QToolButton(this), "btnBinaryLocation");
  button->setText(QStringLiteral("..."));

  auto* location = Named(new QGroupBox(QStringLiteral("Pascal analyzer location"), this), "grpLocation");
  auto* locationRow = new QHBoxLayout(location);
  locationRow->addWidget(m_edtBinaryLocation, 1);
  locationRow->addWidget(button);
  auto* logging = Named(new QGroupBox(QStringLiteral("Reporting/Logging options"), this), "grpLogging");
  auto* loggingLayout = new QVBoxLayout(logging);
  loggingLayout->addWidget(m_cxLogging);
  loggingLayout->addWidget(m_cxQuietMode);
  auto* defaults = Named(new QGroupBox(QStringLiteral("Defaults"), this), "grpDefaults");
  auto* form = new QFormLayout(defaults);
  form->addRow(QStringLiteral("PAL version :"), m_cboPALVersion);
  form->addRow(QStringLiteral("Target compiler :"), m_cboCompiler);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(location);
  layout->addWidget(logging);
  layout->addWidget(defaults);
  layout->addStretch();
  connect(button, &QToolButton::clicked, this, &TPALOptionsFrame::BrowseLocation);
}

void TPALOptionsFrame::ReadOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TPALOptions*>(object);
  if (!options) return;
  // Refilled at each read; the names must be present before the default compiler is selected at
  // the end of this method.
  m_cboCompiler->clear();
  m_cboCompiler->addItems(PALCompilerNames());
  m_edtBinaryLocation->setText(options->GetPALLocation());
  m_cxLogging->setChecked(options->GetPALDebugLogging());
  m_cxQuietMode->setChecked(options->GetQuiet());
  // Only versions 2 and 3 have an item; any other shows none.
  const int version = options->GetPALVersion() - 2;
  // The row is the version minus 2: version 2 gives row 0, version 3 gives row 1, and version 7
  // would give 5, which is outside the list and becomes -1.
  m_cboPALVersion->setCurrentIndex(version >= 0 && version < m_cboPALVersion->count() ? version : -1);
  m_cboCompiler->setCurrentIndex(options->GetDefaultCompiler());
}

void TPALOptionsFrame::WriteOptions(TOrvOptionsObject* object) {
  auto* options = qobject_cast<TPALOptions*>(object);
  if (!options) return;
  options->SetPALLocation(m_edtBinaryLocation->text());
  options->SetPALDebugLogging(m_cxLogging->isChecked());
  options->SetQuiet(m_cxQuietMode->isChecked());
  // Reverses the mapping of ReadOptions, so row 0 gives version 2 and row 1 gives version 3.
  // Without a selection it stores 3, which means an unlisted version is replaced as soon as the
  // page is written.
  options->SetPALVersion(m_cboPALVersion->currentIndex() < 0 ? 3 : m_cboPALVersion->currentIndex() + 2);
  // The row number is itself the enum value, so PALCompilerNames must list the compilers in enum
  // order. No selection stores cvD7.
  options->SetDefaultCompiler(m_cboCompiler->currentIndex() < 0 ? cvD7
                                                                : TPALCompilerVersion(m_cboCompiler->currentIndex()));
}

void TPALOptionsFrame::BrowseLocation() {
  // The edit changes only if a folder was chosen.
  QString folder = m_edtBinaryLocation->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Pascal Analyzer Location"), folder))
    m_edtBinaryLocation->setText(folder);
}
