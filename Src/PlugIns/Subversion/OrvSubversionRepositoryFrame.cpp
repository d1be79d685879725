/*
 * Shows the repository defaults behind a check box for overriding them in one action. While the
 * box is off, the server fields are disabled and filled from the global options; ticking it
 * enables them with the content they have. Of the action's properties, only OverrideRepository is
 * read and written here.
 */
#include "PlugIns/Subversion/OrvSubversionRepositoryFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryOptionsFrame.h"

#include <QCheckBox>
#include <QVBoxLayout>

TSubversionRepositoryFrame::TSubversionRepositoryFrame(QWidget* parent)
    : QWidget(parent),
      m_cxOverrideDefaults(
          Named(new QCheckBox(QStringLiteral("Override default options"), this), "cxOverrideDefaults")),
      m_server(new TSubversionRepositoryOptionsFrame(this)) {
  m_server->SetPlainHost(true);
  m_server->SetServerEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_cxOverrideDefaults);
  layout->addWidget(m_server, 1);
  connect(m_cxOverrideDefaults, &QCheckBox::clicked, this, [this] { OverrideClicked(); });
}

void TSubversionRepositoryFrame::ReadActionData(TOrvAction* action) {
  m_cxOverrideDefaults->setChecked(action->property("OverrideRepository").toBool());
  // setChecked does not raise clicked, so the fields are brought in line with the box by hand.
  OverrideClicked();
}

void TSubversionRepositoryFrame::WriteActionData(TOrvAction* action) {
  action->setProperty("OverrideRepository", m_cxOverrideDefaults->isChecked());
}

void TSubversionRepositoryFrame::OverrideClicked() {
  const bool override = m_cxOverrideDefaults->isChecked();
  m_server->SetServerEnabled(override);
  if (override) return;
  IOrvSubversionOptions* global = SubversionOptions(OrvFindServices(this));
  // SubversionDefaults stands in when there are no global options; if that gives no
  // TSubversionOptions either, the fields keep their content.
  if (!global) global = SubversionDefaults();
  if (auto* options = global ? qobject_cast<TSubversionOptions*>(global->GetImplementation()) : nullptr)
    m_server->FillFromStored(*options);
}
