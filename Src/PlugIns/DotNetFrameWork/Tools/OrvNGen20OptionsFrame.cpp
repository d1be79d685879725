/*
 * Edits the ngen switches for debugging, configuration, queueing and output. Plain switches go
 * straight through the binder, while the queue priority needs its own conversion and is offered
 * only for the install command. Reading an action decides whether that row shows, and the same
 * flag later decides whether a priority is written.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20OptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"

#include <QCheckBox>
#include <QComboBox>

TNGen20OptionsFrame::TNGen20OptionsFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Scenarios"));
  Check(QStringLiteral("Generate images for use with a debugger (/Debug)"), "Debug");
  Check(QStringLiteral("Generate images for use with a profiler (/Profile)"), "Profile");
  Check(QStringLiteral("Minimise the native image dependencies that are generated (/NoDependencies)"), "NoDep");
  Heading(QStringLiteral("Configuration"));
  QCheckBox* exe = Check(QStringLiteral("Configure using executable assembly (/ExeConfig:)"), "UseExecConfig");
  // The callback runs only after a file is accepted in the dialog, so browsing ticks the option
  // but typing a path does not. It finds the box by the name Check gives it, "chk" plus the
  // property.
  File(QString(), "ExeConfigPath", QStringLiteral("Executables|*.exe|All Files|*.*"),
       QStringLiteral("Select Executable"),
       [this] { findChild<QCheckBox*>(QStringLiteral("chkUseExecConfig"))->setChecked(true); });
  QCheckBox* base = Check(QStringLiteral("Configure using appbase directory (/AppBase:)"), "UseAppBase");
  Folder(QString(), "AppBasePath", QStringLiteral("Select App Base Directory"),
         [this] { findChild<QCheckBox*>(QStringLiteral("chkUseAppBase"))->setChecked(true); });
  // The page keeps the two exclusive; the action passes whatever is stored.
  connect(exe, &QCheckBox::toggled, this, [base](bool on) {
    // Only switching on clears the other box. Clearing therefore never bounces back, and both may
    // be off.
    if (on) base->setChecked(false);
  });
  connect(base, &QCheckBox::toggled, this, [exe](bool on) {
    if (on) exe->setChecked(false);
  });
  Heading(QStringLiteral("Options"));
  Check(QStringLiteral("Queue for execution by the native image service (/queue)"), "Queued");
  // Shown for the install command only (ReadActionData); the list's index is the priority less one.
  m_priority = Named(new QComboBox(this), "cmbQueuePriority");
  m_priority->addItems({QStringLiteral("1 (highest)"), QStringLiteral("2"), QStringLiteral("3 (lowest)")});
  AddRow(QStringLiteral("... with priority"), m_priority);
  // A stored 2 selects index 1 and is written back as 2. A stored 0 gives index -1, no selection,
  // and then an invalid QVariant is returned instead of a number.
  m_binder.BindCustom(
      "QueuePriority", [this](const QVariant& v) { m_priority->setCurrentIndex(v.toInt() - 1); },
      [this] {
        if (!m_priorityShown || m_priority->currentIndex() < 0) return QVariant();
        return QVariant(m_priority->currentIndex() + 1);
      });
  Check(QStringLiteral("Verbose execution (/verbose)"), "Verbose");
}

void TNGen20OptionsFrame::ReadActionData(TOrvAction* action) {
  // An action of another type gives null here, which hides the row just as a different command
  // does.
  auto* ngen = qobject_cast<TOrvNGen20BaseAction*>(action);
  // Hiding the row moves "Verbose" up to its place.
  m_priorityShown = ngen && ngen->GetNGenCommand() == QLatin1String("install");
  SetRowVisible(m_priority, m_priorityShown);
  TOrvToolFormFrame::ReadActionData(action);
}
