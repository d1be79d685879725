/*
 * Builds one property page that serves the read, set and delete registry actions, plus an
 * inspector editor for the root, and registers both. The page creates the controls for all three
 * actions up front and binds them to properties by name. Loading an action first picks the visible
 * controls by the action's class, then lets the binder copy property values in; saving runs the
 * binder the other way. The page and the inspector editor share one table of roots, so an index
 * means the same root in both.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegframe.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The position here is also the index in the root box and in RootNames, so reordering affects all
// of them together. The numbers have a gap: index 3 is 0x80000003 but index 4 is 0x80000005, so an
// index must be looked up and can't be worked out by subtraction.
constexpr HKEY kRoots[] = {0x80000000u, 0x80000001u, 0x80000002u, 0x80000003u, 0x80000005u};

QStringList RootNames() {
  QStringList names;
  for (HKEY root : kRoots) names << TOrvRegistryStore::RootName(root);
  return names;
}

// Gives -1 for a root outside the table; callers must test for that before they use the result as
// an index.
int RootIndex(HKEY root) {
  for (int i = 0; i < int(std::size(kRoots)); ++i)
    if (kRoots[i] == root) return i;
  return -1;
}

}  // namespace

TReadRegistryFrame::TReadRegistryFrame(QWidget* parent)
    : QWidget(parent),
      m_cmbRoot(Named(new QComboBox(this), "cmbRoot")),
      m_edtKey(Named(new QLineEdit(this), "edtKey")),
      m_edtValueName(Named(new QLineEdit(this), "edtValueName")),
      m_lblValueType(Named(new QLabel(QStringLiteral("Registry value type:"), this), "lblValueType")),
      m_cmbValueType(Named(new QComboBox(this), "cmbValueType")),
      m_chk64Bit(Named(new QCheckBox(QStringLiteral("Use 64-bit registry"), this), "chk64Bit")),
      m_lblVariable(Named(new QLabel(QStringLiteral("Read into variable:"), this), "lblVariable")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")),
      m_chkCreateOrDelete(Named(new QCheckBox(QStringLiteral("Allow create key"), this), "chkCreateOrDelete")),
      m_lblValue(Named(new QLabel(QStringLiteral("New Value"), this), "lblValue")),
      m_edtValue(Named(new QLineEdit(this), "edtValue")),
      m_chkRecursive(Named(new QCheckBox(QStringLiteral("Recursive"), this), "chkRecursive")) {
  m_cmbRoot->addItems(RootNames());
  // The items follow the numbering of TRegValueType, from rtInteger = 0 to rtExpandString = 4,
  // because the box is bound by index. A new type has to be added at the same position in both
  // places.
  m_cmbValueType->addItems({QStringLiteral("Integer"), QStringLiteral("String"), QStringLiteral("DWord"),
                            QStringLiteral("Boolean"), QStringLiteral("ExpandString")});

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Registry root:"), m_cmbRoot);
  form->addRow(QStringLiteral("Registry key:"), m_edtKey);
  form->addRow(QStringLiteral("Registry value name:"), m_edtValueName);
  form->addRow(m_lblValueType, m_cmbValueType);
  form->addRow(m_lblVariable, m_cboVariable);
  form->addRow(m_lblValue, m_edtValue);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  // The boxes were created as children of the page and move into the group here.
  for (QCheckBox* box : {m_chk64Bit, m_chkCreateOrDelete, m_chkRecursive}) {
    box->setParent(options);
    optionsLayout->addWidget(box);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(options);
  layout->addStretch();

  m_binder.BindCustom(
      "RegRoot",
      [this](const QVariant& v) {
        // Another stored root leaves the list as it is.
        const int index = RootIndex(HKEY(v.toUInt()));
        if (index >= 0) m_cmbRoot->setCurrentIndex(index);
      },
      [this] {
        const int index = m_cmbRoot->currentIndex();
        // With nothing selected the index is -1, so an invalid QVariant is returned instead of
        // reading before the start of kRoots.
        return index < 0 ? QVariant() : QVariant::fromValue(kRoots[index]);
      },
      {m_cmbRoot});
  m_binder.Bind("RegKey", m_edtKey);
  m_binder.Bind("RegValueName", m_edtValueName);
  m_binder.BindIndex("RegValType", m_cmbValueType);
  m_binder.Bind("Read64BitKey", m_chk64Bit);
  m_binder.BindCustom(
      "OrvVariable",
      [this](const QVariant& v) {
        m_cboVariable->SetVariableName(v.toString());
        // If the name leaves nothing selected, the first entry is chosen. This works only once the
        // box has been filled, which ReadActionData does before it runs the binder.
        if (m_cboVariable->currentIndex() < 0 && m_cboVariable->count() > 0) m_cboVariable->setCurrentIndex(0);
      },
      [this] { return QVariant(m_cboVariable->VariableName()); }, {m_cboVariable});
  // This check box is bound twice: to AllowCreateKey of the set action here and to DeleteKey of
  // the delete action below. No action class has both properties, so the two bindings don't
  // compete.
  m_binder.Bind("AllowCreateKey", m_chkCreateOrDelete);
  m_binder.Bind("RegValue", m_edtValue);
  m_binder.Bind("DeleteKey", m_chkCreateOrDelete);
  m_binder.Bind("Recursive", m_chkRecursive);
  m_binder.SetRule([this] { UpdateControls(); });
}

QString TReadRegistryFrame::PageName() const { return QStringLiteral("Registry"); }

// Shows the controls that fit the kind, hiding a label together with its field. Root, key, value
// name and the 64-bit box are left alone because all three actions use them. The kind is kept for
// UpdateControls.
void TReadRegistryFrame::Arrange(TKind kind) {
  m_kind = kind;
  const bool read = kind == kRead;
  const bool set = kind == kSet;
  const bool del = kind == kDelete;
  m_lblVariable->setVisible(read);
  m_cboVariable->setVisible(read);
  m_chkCreateOrDelete->setVisible(!read);
  m_chkCreateOrDelete->setText(del ? QStringLiteral("Delete Key") : QStringLiteral("Allow create key"));
  m_lblValue->setVisible(set);
  m_edtValue->setVisible(set);
  m_chkRecursive->setVisible(del);
  m_lblValueType->setVisible(!del);
  m_cmbValueType->setVisible(!del);
}

// When a whole key is to be deleted the value name has no use, and Recursive matters only then.
// The early return is needed because for the set action the same box means "Allow create key", and
// ticking it must not disable the value name.
void TReadRegistryFrame::UpdateControls() {
  if (m_kind != kDelete) return;
  m_edtValueName->setEnabled(!m_chkCreateOrDelete->isChecked());
  m_chkRecursive->setEnabled(m_chkCreateOrDelete->isChecked());
}

void TReadRegistryFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TCustomRegAction*>(action)) return;
  if (qobject_cast<TReadRegValueAction*>(action)) {
    Arrange(kRead);
    // The variable list has to be filled before the binder reads, or the stored name would have no
    // entry to select.
    m_cboVariable->Populate(action);
  } else {
    // A registry action that is neither read nor set is treated as a delete.
    Arrange(qobject_cast<TSetRegValueAction*>(action) ? kSet : kDelete);
  }
  m_binder.Read(action);
}

void TReadRegistryFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TCustomRegAction*>(action)) m_binder.Write(action);
}

TRegRootPropertyEditor::TRegRootPropertyEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

// A root outside the table gives an empty text rather than a number.
QString TRegRootPropertyEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  const HKEY root = HKEY(action->property(propertyName.toLatin1().constData()).toUInt());
  return RootIndex(root) >= 0 ? TOrvRegistryStore::RootName(root) : QString();
}

// The text must match one of the names exactly, including case; otherwise the property keeps its
// value.
void TRegRootPropertyEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  const QStringList names = RootNames();
  const qsizetype index = names.indexOf(text);
  if (index >= 0) action->setProperty(propertyName.toLatin1().constData(), QVariant::fromValue(kRoots[index]));
}

void TRegRootPropertyEditor::GetValues(TOrvAction*, const QString&, QStringList& values) { values << RootNames(); }

void RegisterRegistryPages(IPackageLoadContext& context) {
  TOrvActionService& actions = context.ActionService();
  actions.RegisterPropertyEditor(QStringLiteral("QString"), &TReadRegValueAction::staticMetaObject,
                                 QStringLiteral("OrvVariable"), &TVariablesListPropertyEditor::staticMetaObject);
  // HKEY is an alias of quint32, so the name is taken from the meta type system instead of being
  // written as "HKEY". Registering for the base class fits, since RegRoot is declared there.
  actions.RegisterPropertyEditor(QString::fromLatin1(QMetaType::fromType<HKEY>().name()),
                                 &TCustomRegAction::staticMetaObject, QStringLiteral("RegRoot"),
                                 &TRegRootPropertyEditor::staticMetaObject);
  for (TOrvClass cls : {&TReadRegValueAction::staticMetaObject, &TSetRegValueAction::staticMetaObject,
                        &TDeleteRegValueAction::staticMetaObject})
    actions.RegisterPropertyPages(cls, {&TReadRegistryFrame::staticMetaObject});
}
