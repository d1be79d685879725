/*
 * Edits the location of Ant's launcher in the application's options. The constructor binds the
 * text field to the AntLocation property by name, and ReadOptions and WriteOptions let the binder
 * carry the value across.
 */
#include "PlugIns/JavaPackage/OrvAntOptionsFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QFileInfo>
#include <QFormLayout>

TAntOptionsFrame::TAntOptionsFrame(QWidget* parent) : QWidget(parent) {
  const TOrvButtonEdit location = OrvMakeButtonEdit(this, "edtAntLocation", "btnAntLocation");
  m_location = location.edit;
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Ant location"), location.row);
  connect(location.button, &QToolButton::clicked, this, &TAntOptionsFrame::Browse);
  m_binder.Bind("AntLocation", m_location);
}

// Options objects of another type are ignored, so the binder works on an Ant options object.
void TAntOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvAntOptions*>(options)) m_binder.Read(options);
}

void TAntOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  if (qobject_cast<TOrvAntOptions*>(options)) m_binder.Write(options);
}

// The closing slash marks the starting path as a folder: /opt/ant/bin/ant gives /opt/ant/bin/. The
// field changes when the dialog call returns true.
void TAntOptionsFrame::Browse() {
  // The dialog starts in the folder of the current location.
  QString file = m_location->text().isEmpty() ? QString() : QFileInfo(m_location->text()).absolutePath() + u'/';
  if (ActionBrowseForFile(this, QStringLiteral("Ant location"), QStringLiteral("Apache Ant (ant)|ant"), QString(),
                          file))
    m_location->setText(file);
}
