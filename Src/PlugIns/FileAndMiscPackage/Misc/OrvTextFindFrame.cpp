/*
 * Builds the page where the user picks the text source, the search string and the matching
 * options, and provides the lookup by which sibling pages find it. The constructor lays out the
 * widgets and ties them to action properties through m_binder, whose rule is UpdateEnabled.
 * ReadActionData has to fill the three lists before the binder loads the values, since the match
 * type is selected by looking up its text. The small query methods report the live widget state,
 * not the stored action, so other pages see choices that have not been written yet.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFindFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Climbs from the page's parent towards the top. Widgets that are neither a property dialog nor a
// tab widget are skipped, such as the internal stack that a tab widget puts between itself and its
// pages.
IOrvTextFindFrame* OrvFindTextFindFrame(const QWidget* page) {
  // The property dialog lists its pages; a bare tab widget (a designer
  // preview) lists its tabs.
  for (const QObject* owner = page ? page->parent() : nullptr; owner; owner = owner->parent()) {
    QList<QWidget*> pages;
    if (const auto* dialog = qobject_cast<const TOrvPropertyDialog*>(owner)) {
      pages = dialog->Pages();
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(owner)) {
      for (int i = 0; i < tabs->count(); ++i) pages << tabs->widget(i);
    } else {
      continue;
    }
    // The cast is to the interface, not to TTextFindFrame, so another page class that implements
    // it would be found as well. The first match in page order wins.
    for (QWidget* candidate : pages)
      if (auto* frame = qobject_cast<IOrvTextFindFrame*>(candidate)) return frame;
    // The nearest dialog or tab widget settles the answer. Without a find page in it the search
    // ends here, even if an outer container has one.
    return nullptr;
  }
  return nullptr;
}

namespace {
// The position in this array is the stored MatchType number, so reordering the texts would change
// the meaning of saved actions. The loops and range checks below use the literal 3 and must follow
// any change in length.
const QString kMatchTypes[] = {QStringLiteral("All"), QStringLiteral("First Only"), QStringLiteral("Last Only")};
}

TTextFindFrame::TTextFindFrame(QWidget* parent)
    : QWidget(parent),
      m_rbFile(Named(new QRadioButton(QStringLiteral("Search in file:"), this), "rbFile")),
      m_rbVariable(Named(new QRadioButton(QStringLiteral("Search in variable contents:"), this), "rbVariable")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Search in files from FileSet:"), this), "rbFileSet")),
      m_txtFilename(Named(new QLineEdit(this), "txtFilename")),
      m_btnFilename(Named(new QToolButton(this), "btnFilename")),
      m_cmbVariables(Named(new TVariableCombo(this), "cmbVariables")),
      m_cmbFileSets(Named(new TFileSetCombo(this), "cmbFileSets")),
      m_txtSearchString(Named(new QPlainTextEdit(this), "txtSearchString")),
      m_chkCaseSensitive(Named(new QCheckBox(QStringLiteral("Case sensitive"), this), "chkCaseSensitive")),
      m_chkWholeWords(Named(new QCheckBox(QStringLiteral("Whole words only"), this), "chkWholeWords")),
      m_chkRegExp(Named(new QCheckBox(QStringLiteral("Match as regular expression"), this), "chkRegExp")),
      m_chkWildcards(Named(new QCheckBox(QStringLiteral("Use wildcards * and ?"), this), "chkWildcards")),
      m_chkWholeLines(Named(new QCheckBox(QStringLiteral("Whole lines only"), this), "chkWholeLines")),
      m_cmbMatchType(Named(new QComboBox(this), "cmbMatchType")) {
  m_rbFile->setChecked(true);
  m_cmbVariables->SetEmptyFirstEntry(true);
  // The variable is a source to search in, so read-only ones may be listed too.
  m_cmbVariables->SetWritableOnly(false);
  // Keeps the Tab key typing a tab character into the search string instead of moving to the next
  // control.
  m_txtSearchString->setTabChangesFocus(false);
  // The field is declared as a plain QWidget, so the cast is needed to reach the button's own
  // members. It holds because the constructor creates a QToolButton.
  static_cast<QToolButton*>(m_btnFilename)->setText(QStringLiteral("..."));
  connect(static_cast<QToolButton*>(m_btnFilename), &QToolButton::clicked, this, [this] {
    // The current text is passed in as the starting name and replaced by the user's pick. If the
    // browse call returns false, the edit keeps its text.
    QString name = m_txtFilename->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select File to Find In"), QStringLiteral("All Files|*.*"), QString(),
                            name))
      m_txtFilename->setText(name);
  });

  auto* source = new QGroupBox(QStringLiteral("Source"), this);
  auto* grid = new QGridLayout(source);
  auto* sources = new QButtonGroup(source);
  // Buttons land in rows 0, 1 and 2 in list order. The input widgets are placed beside them with
  // fixed row numbers, so both must change together.
  int row = 0;
  for (QRadioButton* button : {m_rbFile, m_rbVariable, m_rbFileSet}) {
    sources->addButton(button);
    grid->addWidget(button, row++, 0);
  }
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_txtFilename);
  fileRow->addWidget(m_btnFilename);
  grid->addLayout(fileRow, 0, 1);
  grid->addWidget(m_cmbVariables, 1, 1);
  grid->addWidget(m_cmbFileSets, 2, 1);

  auto* search = new QGroupBox(QStringLiteral("Search string"), this);
  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->addWidget(m_txtSearchString, 1);
  auto* boxes = new QGridLayout;
  boxes->addWidget(m_chkCaseSensitive, 0, 0);
  boxes->addWidget(m_chkWholeWords, 0, 1);
  boxes->addWidget(m_chkRegExp, 1, 0);
  boxes->addWidget(m_chkWildcards, 1, 1);
  boxes->addWidget(m_chkWholeLines, 2, 0);
  searchLayout->addLayout(boxes);
  auto* matchRow = new QFormLayout;
  matchRow->addRow(QStringLiteral("Match instances:"), m_cmbMatchType);
  searchLayout->addLayout(matchRow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(search, 1);

  m_binder.SetRule([this] { UpdateEnabled(); });
  // Two flags encode three sources: neither set means a file, UseVariable alone a variable,
  // UseFileSet alone a file set.
  m_binder.BindFlags({"UseVariable", "UseFileSet"},
                     {{m_rbFile, {}}, {m_rbVariable, {"UseVariable"}}, {m_rbFileSet, {"UseFileSet"}}});
  m_binder.Bind("OrvVariable", m_cmbVariables);
  m_binder.Bind("SourcePath", m_txtFilename);
  m_binder.Bind("FileSetName", m_cmbFileSets);
  m_binder.Bind("SearchString", m_txtSearchString);
  m_binder.Bind("CaseSensitive", m_chkCaseSensitive);
  m_binder.Bind("WholeWords", m_chkWholeWords);
  m_binder.Bind("MatchRegExpr", m_chkRegExp);
  m_binder.Bind("MatchWildcards", m_chkWildcards);
  m_binder.Bind("WholeLinesOnly", m_chkWholeLines);
  // Stored by the chosen text; any other text keeps the stored value.
  m_binder.BindCustom(
      "MatchType",
      [this](const QVariant& v) {
        // A stored 2 selects "Last Only". A number outside 0 to 2 gives index -1, which clears the
        // selection; the getter then matches no text and returns an invalid QVariant.
        const int type = v.toInt();
        m_cmbMatchType->setCurrentIndex(type >= 0 && type < 3 ? m_cmbMatchType->findText(kMatchTypes[type]) : -1);
      },
      [this] {
        for (int type = 0; type < 3; ++type)
          if (m_cmbMatchType->currentText() == kMatchTypes[type]) return QVariant(type);
        return QVariant();
      });
  UpdateEnabled();
}

QString TTextFindFrame::PageName() const { return QStringLiteral("Find String"); }

bool TTextFindFrame::RegExpEnabled() const { return m_chkRegExp->isChecked(); }
// A regular expression disables the wildcard box but leaves its tick in place, so the tick alone
// is not enough: both ticked counts as regular expression without wildcards.
bool TTextFindFrame::WildCardsEnabled() const { return m_chkWildcards->isEnabled() && m_chkWildcards->isChecked(); }
bool TTextFindFrame::UsingFileSet() const { return m_rbFileSet->isChecked(); }
bool TTextFindFrame::UsingVariable() const { return m_rbVariable->isChecked(); }

void TTextFindFrame::UpdateEnabled() {
  // The other matching options apply to plain text searches. In regular expression mode they are
  // disabled with their ticks kept, ready for when the mode is switched off.
  const bool literal = !m_chkRegExp->isChecked();
  m_chkCaseSensitive->setEnabled(literal);
  // Whole lines win over whole words; the binder calls back for the change.
  if (m_chkWholeLines->isChecked() && m_chkWholeWords->isChecked()) m_chkWholeWords->setChecked(false);
  // The two "whole" options lock each other out. If both arrive ticked, the step above clears
  // whole words, so this box ends up disabled and whole lines stays available. The nested call
  // caused by that change finds just one tick and goes no further.
  m_chkWholeWords->setEnabled(literal && !m_chkWholeLines->isChecked());
  m_chkWildcards->setEnabled(literal);
  m_chkWholeLines->setEnabled(literal && !m_chkWholeWords->isChecked());
  m_txtFilename->setEnabled(m_rbFile->isChecked());
  m_btnFilename->setEnabled(m_rbFile->isChecked());
  m_cmbVariables->setEnabled(m_rbVariable->isChecked());
  m_cmbFileSets->setEnabled(m_rbFileSet->isChecked());
}

void TTextFindFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvTextFindAction*>(action)) return;
  {
    // The lists are rebuilt on each read, and their signals are held back so that half-filled
    // states do not reach listeners. The blockers end with this scope, before the binder loads the
    // real values.
    const QSignalBlocker variables(m_cmbVariables);
    const QSignalBlocker fileSets(m_cmbFileSets);
    const QSignalBlocker matchTypes(m_cmbMatchType);
    m_cmbVariables->Populate(action);
    m_cmbFileSets->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
    // Without clearing, a second read of the page would add the three texts again.
    m_cmbMatchType->clear();
    for (const QString& text : kMatchTypes) m_cmbMatchType->addItem(text);
  }
  m_binder.Read(action);
}

void TTextFindFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvTextFindAction*>(action)) m_binder.Write(action);
}
