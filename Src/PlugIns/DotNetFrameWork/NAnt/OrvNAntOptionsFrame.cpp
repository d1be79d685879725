/*
 * Lays out the options page for the NAnt location and ties its edit to the "NAntLocation" property
 * through the binder. The constructor makes that binding, so reading and writing need no code for
 * the single field.
 */
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TNAntOptionsFrame::TNAntOptionsFrame(QWidget* parent)
    : QWidget(parent), m_location(Named(new QLineEdit(this), "edtNAntLocation")) {
  auto* group = new QGroupBox(QStringLiteral("NAnt location"), this);
  auto* button = Named(new QToolButton(group), "btnBrowse");
  button->setText(QStringLiteral("..."));
  auto* row = new QHBoxLayout(group);
  row->addWidget(m_location, 1);
  row->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
  connect(button, &QToolButton::clicked, this, &TNAntOptionsFrame::Browse);
  m_binder.Bind("NAntLocation", m_location);
}

void TNAntOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  // Options of another type, or null, fail the cast and leave the edit as it is.
  if (qobject_cast<TOrvNAntOptions*>(options)) m_binder.Read(options);
}

void TNAntOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvNAntOptions*>(options)) m_binder.Write(options);
}

void TNAntOptionsFrame::Browse() {
  // The dialog opens in the folder of the current text, when there is one.
  QString file = m_location->text().isEmpty() ? QString() : QFileInfo(m_location->text()).absolutePath() + u'/';
  // The variable goes in as the start folder and comes back as the chosen file:
  // "/opt/nant/bin/nant.exe" starts in "/opt/nant/bin/". Without a choice the edit keeps its text.
  if (ActionBrowseForFile(this, QString(), QStringLiteral("NAnt (nant.exe)|nant.exe"), QString(), file))
    m_location->setText(file);
}
