/*
 * Builds the page that decides what happens with the number of matches: ignore it, fail below or
 * above a limit, or store it in a variable. The constructor creates the widgets and ties them to
 * action properties through m_binder, with UpdateEnabled as the binder's rule. ReadActionData
 * first fills the variable list and then lets the binder load the widgets; WriteActionData sends
 * the widget values back. UpdateEnabled also asks the find page, looked up through the parent
 * chain, whether a file set is the source, so its result depends on where the page sits and must
 * be refreshed when the page is shown.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindBehaviourFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindFrame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TTextFindBehaviourFrame::TTextFindBehaviourFrame(QWidget* parent)
    : QWidget(parent),
      m_rbDontFail(
          Named(new QRadioButton(QStringLiteral("Don't fail based on number of matches"), this), "rbDontFail")),
      m_rbLess(Named(new QRadioButton(QStringLiteral("Fail if there are LESS than"), this), "rbLess")),
      m_rbMore(Named(new QRadioButton(QStringLiteral("Fail if there are MORE than"), this), "rbMore")),
      m_rbPutIntoVar(Named(new QRadioButton(QStringLiteral("Put match count into variable"), this), "rbPutIntoVar")),
      m_spiLessCount(Named(new QSpinBox(this), "spiLessCount")),
      m_spiMoreCount(Named(new QSpinBox(this), "spiMoreCount")),
      m_lblLess(Named(new QLabel(QStringLiteral("matches."), this), "lblLess")),
      m_lblMore(Named(new QLabel(QStringLiteral("matches."), this), "lblMore")),
      m_cbMatchIntoVar(Named(new TVariableCombo(this), "cbMatchIntoVar")),
      m_pnlMatches(Named(new QGroupBox(QStringLiteral("Matches"), this), "pnlMatches")),
      m_rbCountAll(
          Named(new QRadioButton(QStringLiteral("Count total matches for all files"), m_pnlMatches), "rbCountAll")),
      m_rbCountEach(
          Named(new QRadioButton(QStringLiteral("Count matches for each file"), m_pnlMatches), "rbCountEach")) {
  m_rbDontFail->setChecked(true);
  m_rbCountEach->setChecked(true);
  // The empty entry lets the user leave the variable unset, and the list is limited to writable
  // variables because the match count is stored in the chosen one.
  m_cbMatchIntoVar->SetEmptyFirstEntry(true);
  m_cbMatchIntoVar->SetWritableOnly(true);
  // QSpinBox stops at 99 by default, which would clip larger stored limits. Zero stays allowed, so
  // "MORE than 0" fails on the first match.
  for (QSpinBox* spin : {m_spiLessCount, m_spiMoreCount}) spin->setRange(0, std::numeric_limits<int>::max());

  auto* behaviour = new QGroupBox(QStringLiteral("Behaviour"), this);
  auto* grid = new QGridLayout(behaviour);
  // These four buttons exclude one another through their own group, separate from the counting
  // group below, so picking a counting mode does not clear the behaviour.
  auto* behaviours = new QButtonGroup(behaviour);
  for (QRadioButton* button : {m_rbDontFail, m_rbLess, m_rbMore, m_rbPutIntoVar}) behaviours->addButton(button);
  grid->addWidget(m_rbDontFail, 0, 0, 1, 3);
  grid->addWidget(m_rbLess, 1, 0);
  grid->addWidget(m_spiLessCount, 1, 1);
  grid->addWidget(m_lblLess, 1, 2);
  grid->addWidget(m_rbMore, 2, 0);
  grid->addWidget(m_spiMoreCount, 2, 1);
  grid->addWidget(m_lblMore, 2, 2);
  grid->addWidget(m_rbPutIntoVar, 3, 0);
  grid->addWidget(m_cbMatchIntoVar, 3, 1, 1, 2);

  auto* counting = new QButtonGroup(m_pnlMatches);
  auto* matchesLayout = new QVBoxLayout(m_pnlMatches);
  for (QRadioButton* button : {m_rbCountAll, m_rbCountEach}) {
    counting->addButton(button);
    matchesLayout->addWidget(button);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(behaviour);
  layout->addWidget(m_pnlMatches);
  layout->addStretch();

  m_binder.SetRule([this] { UpdateEnabled(); });
  // Only the first three buttons have values of their own; anything else counts into a variable.
  m_binder.BindCustom(
      "TextFindBehaviour",
      [this](const QVariant& v) {
        switch (v.toInt()) {
          case TOrvTextFindAction::tfDontFail: m_rbDontFail->setChecked(true); break;
          case TOrvTextFindAction::tfFailOnLess: m_rbLess->setChecked(true); break;
          case TOrvTextFindAction::tfFailOnMore: m_rbMore->setChecked(true); break;
          default: m_rbPutIntoVar->setChecked(true); break;
        }
      },
      [this] {
        // The fall-through mirrors the default case of the setter: an unknown stored value checks
        // m_rbPutIntoVar and is then returned here as tfPutIntoVar, not as the number that was
        // read.
        if (m_rbDontFail->isChecked()) return QVariant(int(TOrvTextFindAction::tfDontFail));
        if (m_rbLess->isChecked()) return QVariant(int(TOrvTextFindAction::tfFailOnLess));
        if (m_rbMore->isChecked()) return QVariant(int(TOrvTextFindAction::tfFailOnMore));
        return QVariant(int(TOrvTextFindAction::tfPutIntoVar));
      },
      {m_rbDontFail, m_rbLess, m_rbMore, m_rbPutIntoVar});
  m_binder.Bind("FailMatchCount", m_spiLessCount);
  m_binder.Bind("FailOnMoreMatchCount", m_spiMoreCount);
  m_binder.Bind("PutCountIntoVar", m_cbMatchIntoVar);
  // A single flag covers two buttons: set selects m_rbCountAll, clear selects m_rbCountEach.
  m_binder.BindFlags({"FileSetCountAllMatches"}, {{m_rbCountEach, {}}, {m_rbCountAll, {"FileSetCountAllMatches"}}});
  // Brings the fresh widgets in line with the default choice: with m_rbDontFail checked, both spin
  // boxes and the variable list start disabled.
  UpdateEnabled();
}

QString TTextFindBehaviourFrame::PageName() const { return QStringLiteral("Behaviour"); }

// Derives captions and enabled states from the current widget values alone, so it can be run any
// number of times and in any state.
void TTextFindBehaviourFrame::UpdateEnabled() {
  // Singular wording applies to exactly 1: a limit of 1 reads "there is LESS than 1 match.", while
  // 0 and 2 both read "matches.".
  const bool oneLess = m_spiLessCount->value() == 1;
  m_rbLess->setText(oneLess ? QStringLiteral("Fail if there is LESS than")
                            : QStringLiteral("Fail if there are LESS than"));
  m_lblLess->setText(oneLess ? QStringLiteral("match.") : QStringLiteral("matches."));
  const bool oneMore = m_spiMoreCount->value() == 1;
  m_rbMore->setText(oneMore ? QStringLiteral("Fail if there is MORE than")
                            : QStringLiteral("Fail if there are MORE than"));
  m_lblMore->setText(oneMore ? QStringLiteral("match.") : QStringLiteral("matches."));
  m_spiLessCount->setEnabled(m_rbLess->isChecked());
  m_spiMoreCount->setEnabled(m_rbMore->isChecked());
  m_cbMatchIntoVar->setEnabled(m_rbPutIntoVar->isChecked());
  // Counting per file or in total matters just for a file set. When no find page can be reached,
  // both buttons keep the state they already have.
  if (const IOrvTextFindFrame* find = OrvFindTextFindFrame(this)) {
    const bool fileSet = find->UsingFileSet();
    m_rbCountAll->setEnabled(fileSet);
    m_rbCountEach->setEnabled(fileSet);
  }
}

// An action of another type, or null, makes the cast fail and leaves the page as it was.
void TTextFindBehaviourFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvTextFindAction*>(action)) return;
  {
    // Filling the list changes its current entry; blocking its signals keeps these passing changes
    // from looking like user edits. The list must be filled before the binder reads, so that the
    // stored variable can be found in it.
    const QSignalBlocker block(m_cbMatchIntoVar);
    m_cbMatchIntoVar->Populate(action);
  }
  m_binder.Read(action);
}

void TTextFindBehaviourFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvTextFindAction*>(action)) m_binder.Write(action);
}
