/*
 * Builds the settings page of the pin-externals action and moves its four values between the edits
 * and the action. The constructor lays out the fields and binds each edit to an action property by
 * name; ReadActionData and WriteActionData then leave the copying to the binder. ReadActionData
 * also keeps the action pointer, because the URL list dialog opened from the Source field is
 * handed it, so the action has to stay alive while the page is in use.
 */
#include "PlugIns/Subversion/OrvSubversionPinExternalsFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TSubversionPinExternalsFrame::TSubversionPinExternalsFrame(QWidget* parent) : QWidget(parent) {
  auto* workFolder = new TSvnButtonEdit("edtWorkFolder", this);
  auto* user = Named(new QLineEdit(this), "txtUser");
  auto* password = Named(new TPasswordEdit(this), "txtPassword");
  auto* source = new TSvnButtonEdit("edtSource", this, true);
  source->Button()->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("File and Folder Options"), this));
  auto* files = new QFormLayout;
  files->addRow(QStringLiteral("Work Folder :"), workFolder);
  files->addRow(QStringLiteral("Source :"), source);
  layout->addLayout(files);
  layout->addWidget(SvnHeading(QStringLiteral("Security"), this));
  auto* security = new QFormLayout;
  security->addRow(QStringLiteral("User Name :"), user);
  security->addRow(QStringLiteral("Password :"), password);
  layout->addLayout(security);
  layout->addStretch();
  // Tab order differs from the layout: Source is shown second but reached last, after the
  // password.
  setTabOrder(workFolder->Edit(), user);
  setTabOrder(user, password);
  setTabOrder(password, source->Edit());

  // The names have to match the action's Q_PROPERTY names, since the binder receives them only as
  // strings.
  m_binder.Bind("WorkFolder", workFolder->Edit());
  m_binder.Bind("Username", user);
  m_binder.Bind("Password", password);
  m_binder.Bind("Source", source->Edit());
  connect(workFolder->Button(), &QToolButton::clicked, this, [this, workFolder] {
    QString folder = workFolder->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Work Folder"), folder)) workFolder->setText(folder);
  });
  for (QToolButton* button : {source->Button(), source->AltButton()})
    connect(button, &QToolButton::clicked, this, [this, source] {
      // The dialog empties its argument on Cancel, so it works on a copy and the edit keeps its
      // text.
      QString urls = source->text();
      if (GetSubversionURLs(this, m_action, urls)) source->setText(urls);
    });
}

void TSubversionPinExternalsFrame::ReadActionData(TOrvAction* action) {
  m_action = action;
  m_binder.Read(action);
}

void TSubversionPinExternalsFrame::WriteActionData(TOrvAction* action) { m_binder.Write(action); }
