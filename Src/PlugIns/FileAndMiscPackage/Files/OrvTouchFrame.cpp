/*
 * Builds the settings page for touching files and ties its controls to the action's properties by
 * name. The constructor creates the controls, lays them out in group boxes and registers each with
 * the binder, which then carries values both ways. BeforeRead fills the two drop-downs, which must
 * happen before stored names can be selected in them. UpdateControls keeps the enabled state in
 * step with the chosen source, and two signal handlers keep Use Now and the variable from both
 * being chosen by the user.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvTouchFile.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TTouchFrame::TTouchFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Details"), TCustomTouchFilesAction::staticMetaObject, parent),
      m_rbFileSpec(Named(new QRadioButton(QStringLiteral("File spec (eg C:\\MyDir\\*.exe)"), this), "rbFileSpec")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("FileSet"), this), "rbFileSet")),
      m_edtFileSpec(Named(new QLineEdit(this), "edtFileSpec")),
      m_chkRecurse(Named(new QCheckBox(QStringLiteral("Recurse directories"), this), "chkRecurse")),
      m_chkUseNow(Named(new QCheckBox(QStringLiteral("Use now for date/time"), this), "chkUseNow")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")),
      m_calendar(Named(new QCalendarWidget(this), "calDate")),
      m_time(Named(new QTimeEdit(this), "tmTime")) {
  m_edtFileSpec->setToolTip(QStringLiteral("File Spec"));
  m_calendar->setToolTip(QStringLiteral("File Date"));
  m_time->setToolTip(QStringLiteral("File Time"));
  m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  // The blank first entry stands for no variable; the handlers below rely on it being index 0.
  m_cboVariable->SetEmptyFirstEntry(true);
  // An explicit group makes the two buttons exclude each other whatever widget they end up in, and
  // keeps them apart from the Touch buttons further down.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(m_rbFileSpec);
  kinds->addButton(m_rbFileSet);
  m_rbFileSpec->setChecked(true);

  auto* source = Named(new QGroupBox(QStringLiteral("File source"), this), "grpFileSource");
  auto* grid = new QGridLayout(source);
  // The controls were created as children of the page; adding them to this layout moves them into
  // the group box.
  grid->addWidget(m_rbFileSpec, 0, 0, 1, 2);
  grid->addWidget(m_edtFileSpec, 1, 0);
  grid->addWidget(AddBrowse(m_edtFileSpec, "btnFileSpec", kOrvFileTitle, kOrvFileFilter), 1, 1);
  grid->addWidget(m_rbFileSet, 2, 0, 1, 2);
  grid->addWidget(m_cboFileSet, 3, 0, 1, 2);

  auto* stamp = Named(new QGroupBox(QStringLiteral("Touch date/time"), this), "grpStamp");
  auto* stampLayout = new QVBoxLayout(stamp);
  stampLayout->addWidget(m_calendar);
  stampLayout->addWidget(m_time);
  stampLayout->addWidget(m_chkUseNow);
  stampLayout->addWidget(new QLabel(QStringLiteral("Use Date/Time from Variable"), stamp));
  stampLayout->addWidget(m_cboVariable);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  auto* date = Named(new QCheckBox(QStringLiteral("Touch date"), this), "chkTouchDate");
  auto* time = Named(new QCheckBox(QStringLiteral("Touch time"), this), "chkTouchTime");
  auto* readOnly = Named(new QCheckBox(QStringLiteral("Touch read only files"), this), "chkTouchReadOnly");
  auto* log = Named(new QCheckBox(QStringLiteral("Log files affected"), this), "chkLogFilesAffected");
  for (QCheckBox* box : {date, time, readOnly, m_chkRecurse, log}) optionsLayout->addWidget(box);
  auto* touch = Named(new QGroupBox(QStringLiteral("Touch"), this), "grpTouch");
  auto* touchLayout = new QVBoxLayout(touch);
  auto* operations = new QButtonGroup(touch);
  QList<std::pair<QRadioButton*, int>> choices;
  // Numbers the buttons 0, 1 and 2 in the order of the texts, giving rbTouch0 to rbTouch2. The
  // number is also the TouchOperation value stored, so the texts must stay in the order of
  // TTouchOperation: "Directories only" is 1, which is toDirs.
  int value = 0;
  for (const char* text : {"Files only", "Directories only", "Files and directories"}) {
    auto* button = Named(new QRadioButton(QLatin1String(text), touch),
                         (QByteArray("rbTouch") + QByteArray::number(value)).constData());
    operations->addButton(button);
    touchLayout->addWidget(button);
    choices.append({button, value++});
  }
  optionsLayout->addWidget(touch);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(stamp);
  layout->addWidget(options);
  layout->addStretch();

  // Two buttons share one boolean: the file set button stands for UseFileSet being true, the file
  // spec button for it being false.
  m_binder.BindFlags({"UseFileSet"}, {{m_rbFileSet, {"UseFileSet"}}, {m_rbFileSpec, {}}});
  m_binder.Bind("FileSpec", m_edtFileSpec);
  m_binder.Bind("FileSetName", m_cboFileSet);
  // One property is spread over two controls. A stamp of 5 March 14:30:00 selects 5 March in the
  // calendar and puts 14:30:00 in the time box; writing joins the two again as a local date and
  // time.
  m_binder.BindCustom(
      "DateTime",
      [this](const QVariant& value) {
        const QDateTime stamp = value.toDateTime();
        m_calendar->setSelectedDate(stamp.date());
        m_time->setTime(stamp.time());
      },
      [this] { return QVariant(QDateTime(m_calendar->selectedDate(), m_time->time())); });
  m_binder.Bind("TouchDate", date);
  m_binder.Bind("TouchTime", time);
  m_binder.Bind("TouchReadOnly", readOnly);
  m_binder.Bind("Recurse", m_chkRecurse);
  m_binder.Bind("LogFilesAffected", log);
  m_binder.Bind("UseNow", m_chkUseNow);
  m_binder.Bind("VariableName", m_cboVariable);
  m_binder.BindChoice("TouchOperation", choices);
  // The rule is handed over after the bindings, so that it covers the controls registered above.
  m_binder.SetRule([this] { UpdateControls(); });
  // Now and a variable exclude each other.
  connect(m_chkUseNow, &QCheckBox::toggled, this, [this](bool on) {
    // While the binder is reading, changes come from stored values and not from the user, so
    // neither control may reset the other. Going to index 0 fires the handler below, which ignores
    // it because it acts only on an index above 0, so the two do not chase each other.
    if (on && !m_binder.Reading() && m_cboVariable->count() > 0) m_cboVariable->setCurrentIndex(0);
  });
  connect(m_cboVariable, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Unchecking the box emits toggled(false), which the handler above ignores, so the variable
    // just picked stays.
    if (index > 0 && !m_binder.Reading()) m_chkUseNow->setChecked(false);
  });
  // Brings the enabled states in line with the default choice before any action is read.
  UpdateControls();
}

void TTouchFrame::BeforeRead(TOrvAction* action) {
  // File sets depend on the action and on the designer services found from this page, so the list
  // is filled for each action and not in the constructor.
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
  // Gives the list a definite starting choice; an empty list is left as it is.
  if (m_cboFileSet->count() > 0) m_cboFileSet->setCurrentIndex(0);
  m_cboVariable->Populate(action);
}

// The spec box and the recurse box go together, and the file set list is their opposite. Only the
// enabled state changes, so what was typed is still there when the user switches back.
void TTouchFrame::UpdateControls() {
  const bool spec = m_rbFileSpec->isChecked();
  m_edtFileSpec->setEnabled(spec);
  m_chkRecurse->setEnabled(spec);
  m_cboFileSet->setEnabled(!spec);
}
