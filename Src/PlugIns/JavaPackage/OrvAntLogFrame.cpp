/*
 * Edits an Ant action's logging settings. ReadActionData loads the widgets from the action's named
 * properties and WriteActionData stores them again. The two check boxes for the log file and the
 * custom logger drive UpdateEnabling, which opens or greys the text field that belongs to each.
 */
#include "PlugIns/JavaPackage/OrvAntLogFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/JavaPackage/OrvAnt.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TAntLogFrame::TAntLogFrame(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout();
  m_level = Named(new QComboBox(this), "cbxLogLevel");
  // The order must match TAntLogLevel, because the index is used as the enum value: Quiet is 0,
  // Normal 1 and Verbose 2.
  m_level->addItems({QStringLiteral("Quiet"), QStringLiteral("Normal"), QStringLiteral("Verbose")});
  form->addRow(QStringLiteral("Logging Level :"), m_level);
  m_emacs = Named(new QCheckBox(QStringLiteral("Produce logging information without adornments (emacs option)"), this),
                  "chkEmacs");
  m_outputToLog = Named(new QCheckBox(QStringLiteral("Output to log file:"), this), "chkOutputToLog");
  const TOrvButtonEdit log = OrvMakeButtonEdit(this, "edtLogFile", "btnLogFile");
  m_logFile = log.edit;
  m_customLogger = Named(new QCheckBox(QStringLiteral("Custom logger class: (-logger)"), this), "chkCustomLogger");
  m_loggerClass = Named(new QLineEdit(this), "edtLoggerClass");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(m_emacs);
  layout->addWidget(m_outputToLog);
  layout->addWidget(log.row);
  layout->addWidget(m_customLogger);
  layout->addWidget(m_loggerClass);
  layout->addStretch();
  connect(m_outputToLog, &QCheckBox::toggled, this, &TAntLogFrame::UpdateEnabling);
  connect(m_customLogger, &QCheckBox::toggled, this, &TAntLogFrame::UpdateEnabling);
  connect(log.button, &QToolButton::clicked, this, [this] {
    QString file = OrvExpandForDialog(m_action, m_logFile->text());
    if (ActionBrowseForFile(this, QStringLiteral("Select Log File"),
                            QStringLiteral("Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All files (*.*)|*.*"),
                            QStringLiteral(".log"), file))
      m_logFile->setText(file);
  });
  // No toggled signal has fired yet and both boxes start unchecked, so this call disables the two
  // fields.
  UpdateEnabling();
}

// Disabling a field keeps its text, so clearing a box and setting it again brings back the earlier
// entry.
void TAntLogFrame::UpdateEnabling() {
  m_logFile->setEnabled(m_outputToLog->isChecked());
  m_loggerClass->setEnabled(m_customLogger->isChecked());
}

// An action of another type is ignored and the page keeps its state.
void TAntLogFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TAntAction*>(action)) return;
  m_action = action;
  m_level->setCurrentIndex(action->property("LogLevel").toInt());
  m_emacs->setChecked(action->property("EmacsFlag").toBool());
  m_outputToLog->setChecked(action->property("OutputToLog").toBool());
  m_logFile->setText(action->property("LogFile").toString());
  m_customLogger->setChecked(action->property("CustomLogger").toBool());
  m_loggerClass->setText(action->property("LoggerClass").toString());
  UpdateEnabling();
}

void TAntLogFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<TAntAction*>(action)) return;
  // The index is cast to the enum and wrapped as that type, the one the LogLevel property is
  // declared with.
  action->setProperty("LogLevel", QVariant::fromValue(static_cast<TAntAction::TAntLogLevel>(m_level->currentIndex())));
  action->setProperty("EmacsFlag", m_emacs->isChecked());
  action->setProperty("OutputToLog", m_outputToLog->isChecked());
  // The file and the logger class are stored even when their boxes are unchecked; the action reads
  // them only when the matching flag is set.
  action->setProperty("LogFile", m_logFile->text());
  action->setProperty("CustomLogger", m_customLogger->isChecked());
  action->setProperty("LoggerClass", m_loggerClass->text());
}
