/*
 * Edits how a COM class is identified and two behaviour flags, through a binder that ties widgets
 * to action properties. Typing in either ID field selects its radio button, and a class ID that is
 * not a GUID brings up a warning after a short pause. A read changes the same fields, so the
 * handlers ask the binder whether one is under way.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegisteredFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Platform/OrvComRegistry.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegistered.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TOrvIfCOMClassRegFrame::TOrvIfCOMClassRegFrame(QWidget* parent)
    : QWidget(parent),
      m_rbClassId(Named(new QRadioButton(QStringLiteral("Identify by class ID (GUID)"), this), "rbClassId")),
      m_edtClassId(Named(new QLineEdit(this), "edtClassId")),
      m_rbProgId(
          Named(new QRadioButton(QStringLiteral("Identify by programmatic ID (ie word.document)"), this), "rbProgId")),
      m_edtProgId(Named(new QLineEdit(this), "edtProgId")),
      m_chkInvert(
          Named(new QCheckBox(QStringLiteral("Invert behaviour (ie check if COM class is not registered)"), this),
                "chkInvert")),
      m_chkFail(Named(new QCheckBox(QStringLiteral("Action fails if COM class not registered"), this), "chkFail")),
      m_lblWarning(
          Named(new QLabel(QStringLiteral("Warning : This does not appear to be a valid GUID"), this), "lblWarning")) {
  m_rbClassId->setChecked(true);
  m_lblWarning->setVisible(false);
  m_warningTimer.setSingleShot(true);
  m_warningTimer.setInterval(500);
  // A single-shot timer has already stopped when it fires by itself; the stop covers a timeout
  // raised by hand while it is still counting.
  connect(&m_warningTimer, &QTimer::timeout, this, [this] {
    m_warningTimer.stop();
    m_lblWarning->setVisible(true);
  });

  auto* cls = Named(new QGroupBox(QStringLiteral("COM class"), this), "grpClass");
  auto* clsLayout = new QVBoxLayout(cls);
  auto* choice = new QButtonGroup(cls);
  // The list order is the order down the box, which puts the warning right under the class ID
  // field.
  for (QWidget* w : std::initializer_list<QWidget*>{m_rbClassId, m_edtClassId, m_lblWarning, m_rbProgId, m_edtProgId}) {
    w->setParent(cls);
    clsLayout->addWidget(w);
  }
  choice->addButton(m_rbClassId);
  choice->addButton(m_rbProgId);
  auto* behaviour = Named(new QGroupBox(QStringLiteral("Behaviour"), this), "grpBehaviour");
  auto* behaviourLayout = new QVBoxLayout(behaviour);
  for (QCheckBox* box : {m_chkInvert, m_chkFail}) {
    box->setParent(behaviour);
    behaviourLayout->addWidget(box);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cls);
  layout->addWidget(behaviour);
  layout->addStretch();

  connect(m_edtClassId, &QLineEdit::textChanged, this, [this](const QString& text) {
    // During a read both fields may be filled, and without the Reading test the last one filled
    // would select its button over the stored UseProgID.
    if (!text.isEmpty() && !m_binder.Reading()) m_rbClassId->setChecked(true);
    ClassIdChanged(text);
  });
  connect(m_edtProgId, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!text.isEmpty() && !m_binder.Reading()) m_rbProgId->setChecked(true);
  });
  connect(m_chkInvert, &QCheckBox::toggled, this, [this] { UpdateFailCaption(); });

  m_binder.BindFlags({"UseProgID"}, {{m_rbProgId, {"UseProgID"}}, {m_rbClassId, {}}});
  m_binder.Bind("ProgID", m_edtProgId);
  m_binder.Bind("CLSID", m_edtClassId);
  m_binder.Bind("Invert", m_chkInvert);
  m_binder.Bind("FailIfNotRegistered", m_chkFail);
}

QString TOrvIfCOMClassRegFrame::PageName() const { return QStringLiteral("COM Class"); }

void TOrvIfCOMClassRegFrame::ClassIdChanged(const QString& text) {
  // Each edit restarts the 500 ms wait, so the warning comes only once typing pauses.
  m_warningTimer.stop();
  // Text with a percent sign is not judged, as its final value is known only after expansion. A
  // missing pair of braces is added first, as Execute does.
  if (text.isEmpty() || text.contains(QLatin1Char('%')) ||
      TOrvComRegistry::IsGuid(TOrvIfCOMClassRegistered::BracedClassId(text))) {
    m_lblWarning->setVisible(false);
    return;
  }
  // isHidden tells whether the label itself was hidden, whatever the page's own visibility, so a
  // warning already showing does not start the timer again.
  if (m_lblWarning->isHidden()) m_warningTimer.start();
}

void TOrvIfCOMClassRegFrame::UpdateFailCaption() {
  m_chkFail->setText(m_chkInvert->isChecked() ? QStringLiteral("Action fails if COM class registered")
                                              : QStringLiteral("Action fails if COM class not registered"));
}

void TOrvIfCOMClassRegFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvIfCOMClassRegistered*>(action)) return;
  m_binder.Read(action);
  // The toggled signal fires only on a change, so the caption is also set here.
  UpdateFailCaption();
}

void TOrvIfCOMClassRegFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvIfCOMClassRegistered*>(action)) m_binder.Write(action);
}
