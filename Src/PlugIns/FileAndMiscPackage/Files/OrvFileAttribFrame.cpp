/*
 * Builds the page that edits the Set File Attributes action, and the text editor for a single
 * attribute setting. The constructor creates the controls and ties each to an action property by
 * name through the binder, with UpdateControls as the rule that enables what fits the chosen
 * source. BeforeRead fills the list of file sets for the action at hand. The editor translates
 * between the numbers 0, 1 and 2 and their texts.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttribFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileAttrib.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order is the numbering of TAttributeSetting: index 0 is asNone, 1 is asSet and 2 is asClear.
// Reordering the texts would change what a choice stores.
const QStringList kSettingTexts = {QStringLiteral("Don't Touch"), QStringLiteral("Set"), QStringLiteral("Clear")};

}  // namespace

TFileAttributeFrame::TFileAttributeFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), TCustomSetFileAttributesAction::staticMetaObject, parent),
      m_rbFileSpec(Named(new QRadioButton(QStringLiteral("File spec (eg C:\\MyDir\\*.exe)"), this), "rbFileSpec")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("FileSet"), this), "rbFileSet")),
      m_chkRecurse(Named(new QCheckBox(QStringLiteral("Recurse directories"), this), "chkRecurse")),
      m_chkFailIfNotFound(
          Named(new QCheckBox(QStringLiteral("Fail if no files are found"), this), "chkFailIfFileNotFound")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")) {
  auto* source = Named(new QGroupBox(QStringLiteral("File Source"), this), "grpFileSource");
  auto* grid = new QGridLayout(source);
  // An explicit group makes the two source buttons exclude each other, whatever widgets end up as
  // their parents.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(m_rbFileSpec);
  kinds->addButton(m_rbFileSet);
  m_rbFileSpec->setChecked(true);
  grid->addWidget(m_rbFileSpec, 0, 0, 1, 2);
  m_edtFileSpec = Named(new QLineEdit(this), "edtFileSpec");
  m_edtFileSpec->setToolTip(QStringLiteral("File Spec"));
  grid->addWidget(m_edtFileSpec, 1, 0);
  grid->addWidget(AddBrowse(m_edtFileSpec, "btnFileSpec", kOrvFileTitle, kOrvFileFilter), 1, 1);
  grid->addWidget(m_rbFileSet, 2, 0, 1, 2);
  grid->addWidget(m_cboFileSet, 3, 0, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  auto* attributes = new QHBoxLayout;
  // Each pair is a caption and the exact name of the action's property. The name also goes into
  // the object names of the controls, so the System box is bound as SystemFile.
  const std::pair<const char*, const char*> groups[] = {
      {"Archive :", "Archive"}, {"Hidden :", "Hidden"}, {"System :", "SystemFile"}, {"Read Only :", "ReadOnly"}};
  for (const auto& [caption, property] : groups) {
    auto* box = Named(new QGroupBox(QLatin1String(caption), this), (QByteArray("grp") + property).constData());
    auto* column = new QVBoxLayout(box);
    // One group for each box, so a choice for one attribute leaves the others as they are.
    auto* choice = new QButtonGroup(box);
    QList<std::pair<QRadioButton*, int>> buttons;
    // Counts up with the texts below and must stay in step with TAttributeSetting. For ReadOnly,
    // "Set attribute" is the second button, gets value 1 and is named rbReadOnly1.
    int value = 0;
    for (const char* text : {"Don't touch", "Set attribute", "Clear attribute"}) {
      auto* button = Named(new QRadioButton(QLatin1String(text), box),
                           (QByteArray("rb") + property + QByteArray::number(value)).constData());
      choice->addButton(button);
      column->addWidget(button);
      buttons.append({button, value++});
    }
    buttons.first().first->setChecked(true);
    attributes->addWidget(box);
    m_binder.BindChoice(property, buttons);
  }
  layout->addLayout(attributes);
  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  auto* log = Named(new QCheckBox(QStringLiteral("Log all affected files"), this), "chkLogAllFiles");
  for (QCheckBox* box : {m_chkRecurse, log, m_chkFailIfNotFound}) optionsLayout->addWidget(box);
  layout->addWidget(options);
  layout->addStretch();

  // One boolean is shown by two buttons: the file set button stands for UseFileSet being on, the
  // file spec button for no flag at all.
  m_binder.BindFlags({"UseFileSet"}, {{m_rbFileSet, {"UseFileSet"}}, {m_rbFileSpec, {}}});
  m_binder.Bind("FileSpec", m_edtFileSpec);
  m_binder.Bind("FileSetName", m_cboFileSet);
  m_binder.Bind("Recurse", m_chkRecurse);
  m_binder.Bind("LogAllFiles", log);
  m_binder.Bind("FailIfFileNotFound", m_chkFailIfNotFound);
  // Set after the bindings; the direct call that follows gives the fresh page a matching state
  // before any action has been read.
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

void TFileAttributeFrame::BeforeRead(TOrvAction* action) {
  // The available sets depend on the action, so the list is filled anew for the one about to be
  // shown.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
  // Gives the box a defined starting choice; an empty list has no entry to select.
  if (m_cboFileSet->count() > 0) m_cboFileSet->setCurrentIndex(0);
}

// Recursion and the "no files found" option have an effect only with a file spec, as the action's
// file set run does not consult them. They are therefore disabled together with the spec's edit
// field.
void TFileAttributeFrame::UpdateControls() {
  const bool spec = m_rbFileSpec->isChecked();
  m_edtFileSpec->setEnabled(spec);
  m_chkRecurse->setEnabled(spec);
  m_chkFailIfNotFound->setEnabled(spec);
  m_cboFileSet->setEnabled(!spec);
}

TFileAttributeEditor::TFileAttributeEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

QString TFileAttributeEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  const int value = action->property(propertyName.toLatin1().constData()).toInt();
  // A number outside the list is shown as it is, so a stored 3 appears as "3" and does not index
  // past the end.
  return value >= 0 && value < kSettingTexts.size() ? kSettingTexts.at(value) : QString::number(value);
}

// Letter case is ignored. Text other than "set" or "clear", including "Don't Touch", stores 0,
// which leaves the attribute alone.
void TFileAttributeEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  int value = 0;
  if (text.compare(QLatin1String("SET"), Qt::CaseInsensitive) == 0) value = 1;
  if (text.compare(QLatin1String("CLEAR"), Qt::CaseInsensitive) == 0) value = 2;
  action->setProperty(propertyName.toLatin1().constData(), value);
}

void TFileAttributeEditor::GetValues(TOrvAction*, const QString&, QStringList& values) { values << kSettingTexts; }
