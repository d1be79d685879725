#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include "Core/Designer/OrvPropertyDialog.h"

#include <QLabel>

TOrvDelphiEditFrame::TOrvDelphiEditFrame(QWidget* parent) : QWidget(parent), m_lblDisabled(new QLabel(this)) {
  m_lblDisabled->setObjectName(QStringLiteral("lblDisabled"));
  m_lblDisabled->setText(
      QStringLiteral("This page is disabled,  settings will be loaded from the project file (see Project tab.)"));
  QFont bold = m_lblDisabled->font();
  bold.setBold(true);
  m_lblDisabled->setFont(bold);
  m_lblDisabled->setStyleSheet(QStringLiteral("color: red"));
  m_lblDisabled->setWordWrap(true);
  m_lblDisabled->hide();
}

void TOrvDelphiEditFrame::SettingsSourceChanged(TOrvUseProjectSettings Value) {
  const bool fromProject = (Value & GetFrameSettingType()) != 0;
  if (fromProject) {
    DisableControls();
  } else {
    EnableControls();
    DoUpdateState();
  }
  m_lblDisabled->setVisible(fromProject);
  m_lblDisabled->setEnabled(true);
}

void TOrvDelphiEditFrame::DisableControls() {
  if (!m_enabledControls.isEmpty()) return;  // already disabled
  // Pre-order: once a container is off, what it holds reads as off and is left alone, so a
  // control that was already off stays off when the container comes back. The frame itself
  // stays on, or its notice would go grey with it.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child == m_lblDisabled || !child->isEnabled()) continue;
    m_enabledControls << child;
    child->setEnabled(false);
  }
}

void TOrvDelphiEditFrame::EnableControls() {
  for (const QPointer<QWidget>& control : std::as_const(m_enabledControls))
    if (control) control->setEnabled(true);
  m_enabledControls.clear();
}

QList<IOrvDelphiEditFrame*> OrvDelphiEditFrames(const QWidget* from) {
  QList<IOrvDelphiEditFrame*> frames;
  const QWidget* w = from;
  const TOrvPropertyDialog* dialog = nullptr;
  while (w && !(dialog = qobject_cast<const TOrvPropertyDialog*>(w))) w = w->parentWidget();
  if (!dialog) return frames;
  for (QWidget* page : dialog->Pages())
    if (auto* frame = qobject_cast<IOrvDelphiEditFrame*>(page)) frames << frame;
  return frames;
}
