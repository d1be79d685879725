/*
 * Provides the page that edits both the action writing an ini entry and the one erasing an ini
 * section. File and section are always shown, while everything that concerns a single value sits
 * in one panel that is hidden for erasing. A binder moves the data between controls and properties
 * in both directions, and actions of other classes are ignored.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvWriteIniFileFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvReadIniFileFrame.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Members are initialised in the order the header declares them, so m_pnlValue has to stay
// declared ahead of the value controls that take it as their parent.
TWriteIniFrame::TWriteIniFrame(QWidget* parent)
    : QWidget(parent),
      m_txtIniFile(Named(new QLineEdit(this), "txtIniFile")),
      m_txtSection(Named(new QLineEdit(this), "txtSection")),
      m_pnlValue(Named(new QWidget(this), "pnlValue")),
      m_txtValueName(Named(new QLineEdit(m_pnlValue), "txtValueName")),
      m_value(new TIniValueEditor("txtNewValue", QStringLiteral("New Value"), m_pnlValue)),
      m_chkAllowCreate(Named(new QCheckBox(QStringLiteral("Allow file creation"), m_pnlValue), "chkAllowCreate")),
      m_chkDeleteIfBlank(
          Named(new QCheckBox(QStringLiteral("Delete entry if blank"), m_pnlValue), "chkDeleteIfBlank")) {
  m_txtIniFile->setToolTip(QStringLiteral("Ini File Location"));
  m_txtSection->setToolTip(QStringLiteral("Section Name"));
  m_txtValueName->setToolTip(QStringLiteral("Value Name"));
  auto* browse = Named(new QToolButton(this), "btnBrowseIniFile");
  browse->setText(QStringLiteral("..."));
  connect(browse, &QToolButton::clicked, this, [this] { OrvBrowseForIniFile(this, m_txtIniFile); });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_txtIniFile);
  fileRow->addWidget(browse);
  // The form layout belongs to the panel, so hiding the panel removes its rows with their labels
  // in one step. The zero margins keep it in line with the form above.
  auto* valueForm = new QFormLayout(m_pnlValue);
  valueForm->setContentsMargins(0, 0, 0, 0);
  valueForm->addRow(QStringLiteral("Value Name:"), m_txtValueName);
  valueForm->addRow(QStringLiteral("New Value:"), m_value);
  valueForm->addRow(QString(), m_chkAllowCreate);
  valueForm->addRow(QString(), m_chkDeleteIfBlank);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Ini File:"), fileRow);
  form->addRow(QStringLiteral("Section:"), m_txtSection);
  layout->addLayout(form);
  layout->addWidget(m_pnlValue);
  layout->addStretch();

  m_binder.Bind("IniFile", m_txtIniFile);
  m_binder.Bind("Section", m_txtSection);
  // Erase publishes none of the rest, so the binder leaves them out for it.
  m_binder.Bind("ValueName", m_txtValueName);
  // ValueType and NewValue are two properties served by the one m_value editor: the type passes as
  // an int, the value as text.
  m_binder.BindCustom(
      "ValueType", [this](const QVariant& v) { m_value->SetType(v.toInt()); },
      [this] { return QVariant(m_value->Type()); });
  m_binder.BindCustom(
      "NewValue", [this](const QVariant& v) { m_value->SetValue(v.toString()); },
      [this] { return QVariant(m_value->Value()); });
  m_binder.Bind("AllowCreate", m_chkAllowCreate);
  m_binder.Bind("DeleteIfBlank", m_chkDeleteIfBlank);
}

QString TWriteIniFrame::PageName() const { return QStringLiteral("Details"); }

void TWriteIniFrame::ReadActionData(TOrvAction* action) {
  const bool write = qobject_cast<TWriteIniFileAction*>(action);
  if (!write && !qobject_cast<TEraseIniFileSectionAction*>(action)) return;
  // Visibility is set on each read, so a page that showed an erase action gets its value panel
  // back when a write action follows.
  m_pnlValue->setVisible(write);
  m_binder.Read(action);
}

// Accepts the same two classes as ReadActionData; the lists of classes have to be kept in step.
void TWriteIniFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TWriteIniFileAction*>(action) || qobject_cast<TEraseIniFileSectionAction*>(action))
    m_binder.Write(action);
}
