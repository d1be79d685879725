/*
 * Builds the page for the settings of a variable-loading action: section name, failure choices and
 * encryption key. The constructor lays out the widgets and binds them to property names, and the
 * two data methods run the binder in one direction or the other. Two settings differ in shape from
 * the action's: three radio buttons stand for two flags, and one check box shows the opposite of
 * its property.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesLoadOptionsFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TVariablesLoadOptionsFrame::TVariablesLoadOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_edtSection(Named(new QLineEdit(this), "edtSection")),
      m_chkFailNotDefined(
          Named(new QCheckBox(QStringLiteral("Fail if variable not defined"), this), "chkFailNotDefined")),
      m_rbIgnore(Named(new QRadioButton(QStringLiteral("Ignore"), this), "rbIgnore")),
      m_rbFail(Named(new QRadioButton(QStringLiteral("Fail action"), this), "rbFail")),
      m_rbWrite(Named(new QRadioButton(QStringLiteral("Write variable to INI"), this), "rbWrite")),
      m_chkFailFileNotFound(
          Named(new QCheckBox(QStringLiteral("Fail if INI file not found"), this), "chkFailFileNotFound")),
      m_edtKey(Named(new TPasswordEdit(this), "edtKey")) {
  auto* options = Named(new QGroupBox(QStringLiteral("Load options"), this), "grpLoadOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("INI file section name"), m_edtSection);
  form->addRow(m_chkFailNotDefined);
  // Ignore stands for both flags false, Write for CreateVarInINIifNotExists alone and Fail for
  // FailIfVariableNotInIniFile alone. The load action tests the fail flag first, so showing two
  // set flags as Fail matches what it does.
  auto* missing = Named(new QGroupBox(QStringLiteral("If variable not in INI file"), options), "grpNotInIni");
  auto* missingLayout = new QVBoxLayout(missing);
  missingLayout->addWidget(m_rbIgnore);
  missingLayout->addWidget(m_rbFail);
  missingLayout->addWidget(m_rbWrite);
  form->addRow(missing);
  form->addRow(m_chkFailFileNotFound);
  form->addRow(new QLabel(QStringLiteral("Encryption Key (leave blank if not encrypted) "), options));
  form->addRow(m_edtKey);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addStretch();

  m_binder.Bind("SectionName", m_edtSection);
  m_binder.Bind("FailIfVariableNotDefined", m_chkFailNotDefined);
  // Listed so that reading picks "Fail action" when both flags are set.
  m_binder.BindFlags(
      {"FailIfVariableNotInIniFile", "CreateVarInINIifNotExists"},
      {{m_rbIgnore, {}}, {m_rbWrite, {"CreateVarInINIifNotExists"}}, {m_rbFail, {"FailIfVariableNotInIniFile"}}});
  // The box and the property have opposite senses, so both directions negate: IgnoreFileNotFound
  // true clears the box, and a ticked box writes false.
  m_binder.BindCustom(
      "IgnoreFileNotFound", [this](const QVariant& v) { m_chkFailFileNotFound->setChecked(!v.toBool()); },
      [this] { return QVariant(!m_chkFailFileNotFound->isChecked()); });
  m_binder.Bind("EncryptionKey", m_edtKey);
}

QString TVariablesLoadOptionsFrame::PageName() const { return QStringLiteral("Load Options"); }

void TVariablesLoadOptionsFrame::ReadActionData(TOrvAction* action) {
  // A save action or a null pointer fails the cast and leaves the page unchanged.
  if (qobject_cast<TOrvVariablesLoadAction*>(action)) m_binder.Read(action);
}

void TVariablesLoadOptionsFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvVariablesLoadAction*>(action)) m_binder.Write(action);
}
