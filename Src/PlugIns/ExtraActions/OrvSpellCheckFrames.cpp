/*
 * Builds the three property pages of the spelling check action and moves its settings between the
 * action and the widgets. Settings travel by property name through Qt's property system, so the
 * pages need no access to the action's private members. ReadActionData fills a page and
 * WriteActionData stores it back; both do nothing when the action is of another type. The source
 * and dictionary pages copy values by hand, while the options page leaves that to a binder filled
 * in its constructor. The dictionary page also remembers the last path added, where the next
 * browse starts.
 */
#include "PlugIns/ExtraActions/OrvSpellCheckFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/ExtraActions/OrvExtraPageParts.h"
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using S = TOrvSpellCheckAction;
const QString kTextFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*");

// The vertical bar stays visible even when the text fits. With bothBars set, wrapping is turned
// off too, because wrapped lines would leave the horizontal bar nothing to scroll.
QPlainTextEdit* Memo(QWidget* page, const char* name, bool bothBars) {
  auto* memo = Named(new QPlainTextEdit(page), name);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (bothBars) {
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
  return memo;
}

}  // namespace

TSpellCheckSourceFrame::TSpellCheckSourceFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  OrvAddHeading(this, layout, QStringLiteral("Source"));
  m_rbTextFile = Named(new QRadioButton(QStringLiteral("Text file"), this), "rbTextFile");
  layout->addWidget(m_rbTextFile);
  // m_action is still null here, so the helper gets the address of the member and not its value;
  // ReadActionData fills it in later.
  m_edtSourceFile = OrvAddBrowseEdit(this, layout, "edtSourceFile", QStringLiteral("Select File"), kTextFilter, &m_action);
  m_rbFileSet = Named(new QRadioButton(QStringLiteral("FileSet"), this), "rbFileSet");
  m_cboFileSet = Named(new QComboBox(this), "cboFileSet");
  m_cboFileSet->setEditable(false);
  layout->addWidget(m_rbFileSet);
  layout->addWidget(m_cboFileSet);
  m_rbText = Named(new QRadioButton(QStringLiteral("Text"), this), "rbText");
  m_memSourceText = Memo(this, "memSourceText", true);
  layout->addWidget(m_rbText);
  layout->addWidget(m_memSourceText);
  layout->addWidget(new QLabel(QStringLiteral("Variables will be expanded"), this));
  // Tab order: the file first, then the choices in page order.
  QWidget* const order[] = {m_edtSourceFile, m_rbTextFile, m_rbFileSet, m_cboFileSet, m_rbText, m_memSourceText};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TSpellCheckSourceFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<S*>(action)) return;
  m_action = action;
  // Cleared first, since reading a second time would otherwise list the file sets twice.
  m_cboFileSet->clear();
  if (IOrvFileSetDesignServices* sets = OrvFileSetDesignServicesFor(action, OrvFindServices(this)))
    m_cboFileSet->addItems(sets->FileSetNames());
  // The radio buttons share a parent and so exclude one another: checking one unchecks the others.
  // A value outside the three cases leaves them as they were.
  switch (action->property("Source").toInt()) {
    case S::scFile: m_rbTextFile->setChecked(true); break;
    case S::scFileSet: m_rbFileSet->setChecked(true); break;
    case S::scText: m_rbText->setChecked(true); break;
  }
  m_memSourceText->setPlainText(action->property("SourceText").toString());
  m_edtSourceFile->setText(action->property("SourceFile").toString());
  // This has to follow addItems, because findText searches the items present. A name that isn't
  // among them gives -1, which means no selection.
  m_cboFileSet->setCurrentIndex(m_cboFileSet->findText(action->property("SourceFileSet").toString()));
}

void TSpellCheckSourceFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<S*>(action)) return;
  // At most one button is checked, so at most one of these lines stores a source; with none
  // checked the action keeps the one it has.
  if (m_rbTextFile->isChecked()) action->setProperty("Source", S::scFile);
  if (m_rbFileSet->isChecked()) action->setProperty("Source", S::scFileSet);
  if (m_rbText->isChecked()) action->setProperty("Source", S::scText);
  // The text, file and file set are stored whatever the choice, so the ones not in use are kept as
  // well.
  action->setProperty("SourceText", m_memSourceText->toPlainText());
  action->setProperty("SourceFile", m_edtSourceFile->text());
  action->setProperty("SourceFileSet", m_cboFileSet->currentText());
}

TSpellCheckOptionsFrame::TSpellCheckOptionsFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  // Adds the box to the layout as it makes it, so the order of the calls is the order on the page.
  const auto check = [&](const char* name, const char* caption) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(caption), this), name);
    layout->addWidget(box);
    return box;
  };
  OrvAddHeading(this, layout, QStringLiteral("Words to ignore"));
  QCheckBox* ignoreFile = check("chkIgnoreTextFile", "Ignore words from text file");
  QLineEdit* edtIgnoreFile = OrvAddBrowseEdit(this, layout, "edtIgnoreFile", QStringLiteral("Select File"), kTextFilter, &m_action);
  layout->addWidget(new QLabel(QStringLiteral("one word per line"), this));
  QCheckBox* ignoreWords = check("chkIgnoreWords", "Ignore specified words");
  QPlainTextEdit* memWords = Memo(this, "memWords", false);
  layout->addWidget(memWords);
  layout->addWidget(new QLabel(QStringLiteral("one word per line"), this));
  OrvAddHeading(this, layout, QStringLiteral("Options"));
  QCheckBox* fail = check("chkFailIfUnknown", "Fail action if unknown words found");
  QCheckBox* write = check("chkWriteUnknown", "Write unknown words to file");
  QLineEdit* edtUnknown = OrvAddBrowseEdit(this, layout, "edtUnknownWords", QStringLiteral("Select File"), kTextFilter, &m_action);
  QCheckBox* log = check("chkLogUnknown", "Log unknown words");
  QCheckBox* html = check("chkIgnoreHTML", "Ignore HTML/XML tags");
  QCheckBox* url = check("chkIgnoreURL", "Ignore URLs and e-mail addresses");
  QCheckBox* upper = check("chkIgnoreUppercase", "Ignore fully uppercase words");
  QCheckBox* numbers = check("chkIgnoreNum", "Ignore words containing numbers");
  layout->addStretch();
  // Tab order as the page lists its controls.
  setTabOrder(ignoreFile, ignoreWords);
  setTabOrder(ignoreWords, edtIgnoreFile);
  setTabOrder(edtIgnoreFile, memWords);

  // The strings must match the action's Q_PROPERTY names letter for letter; the compiler can't
  // check them, so a property renamed there has to be renamed here.
  m_binder.Bind("IgnoreWordsInFile", ignoreFile);
  m_binder.Bind("IgnoreWordsInText", ignoreWords);
  m_binder.Bind("IgnoreWordsFile", edtIgnoreFile);
  m_binder.Bind("IgnoreWordsText", memWords);
  m_binder.Bind("FailIfUnknownWordsFound", fail);
  m_binder.Bind("WriteUnknownWordsToFile", write);
  m_binder.Bind("UnknownWordFile", edtUnknown);
  m_binder.Bind("LogUnknownWords", log);
  m_binder.Bind("IgnoreHTML", html);
  m_binder.Bind("IgnoreURL", url);
  m_binder.Bind("IgnoreUppercase", upper);
  m_binder.Bind("IgnoreNumbers", numbers);
}

void TSpellCheckOptionsFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<S*>(action)) return;
  m_action = action;
  m_binder.Read(action);
}

void TSpellCheckOptionsFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<S*>(action)) m_binder.Write(action);
}

TSpellCheckDictionaryFrame::TSpellCheckDictionaryFrame(QWidget* parent)
    : QWidget(parent), m_edtCustomDic(Named(new QLineEdit(this), "edtCustomDic")), m_memo(Memo(this, "RzMemo1", false)) {
  auto* layout = new QVBoxLayout(this);
  OrvAddHeading(this, layout, QStringLiteral("Dictionaries"));
  layout->addWidget(new QLabel(QStringLiteral("Select a dictionary file and then add it to the list of active dictionaries"), this));
  auto* row = new QHBoxLayout;
  auto* browse = Named(new QToolButton(this), "edtCustomDicBrowse");
  browse->setText(QStringLiteral("..."));
  auto* accept = Named(new QToolButton(this), "edtCustomDicAccept");
  accept->setText(QStringLiteral("Add"));
  row->addWidget(m_edtCustomDic);
  row->addWidget(browse);
  row->addWidget(accept);
  layout->addLayout(row);
  layout->addWidget(new QLabel(QStringLiteral("Active Dictionaries"), this));
  layout->addWidget(m_memo);
  auto* more = new QLabel(QStringLiteral("Hunspell dictionaries for many languages: "
                                         "<a href=\"https://wiki.documentfoundation.org/Language_support_of_LibreOffice\">"
                                         "LibreOffice language support</a>"),
                          this);
  // Without this a click would only emit linkActivated, which nothing here handles.
  more->setOpenExternalLinks(true);
  layout->addWidget(more);
  connect(browse, &QToolButton::clicked, this, [this] { Browse(); });
  connect(accept, &QToolButton::clicked, this, [this] { Accept(); });
}

void TSpellCheckDictionaryFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<S*>(action)) m_memo->setPlainText(action->property("Dictionaries").toStringList().join(u'\n'));
}

void TSpellCheckDictionaryFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<S*>(action)) return;
  // An accepted empty entry is a line of its own, so no line is dropped here.
  const QString text = m_memo->toPlainText();
  // Splitting an empty string would give a list with one empty entry, so an empty memo is stored
  // as an empty list instead. The text "a.dic\n" gives two entries, "a.dic" and an empty one.
  action->setProperty("Dictionaries", text.isEmpty() ? QStringList() : text.split(u'\n'));
}

void TSpellCheckDictionaryFrame::Browse() {
  // The first browse opens in the application's dictionary folder.
  if (m_lastDic.isEmpty()) m_lastDic = QCoreApplication::applicationDirPath() + QStringLiteral("/Dictionaries");
  QString file = m_lastDic;
  // file carries the starting path in and the chosen one out, and the edit changes only on a true
  // result. The choice isn't remembered until Accept.
  if (ActionBrowseForFile(this, QStringLiteral("Select File"),
                          QStringLiteral("Hunspell Dictionary Files (*.dic)|*.dic|Word Lists (*.txt)|*.txt|All Files|*.*"),
                          QString(), file))
    m_edtCustomDic->setText(file);
}

void TSpellCheckDictionaryFrame::Accept() {
  QString text = m_memo->toPlainText();
  // A line break goes in only where the last line has none: after "a.dic", adding "b.dic" gives
  // "a.dic\nb.dic", and an empty memo gets no blank first line.
  if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
  m_memo->setPlainText(text + m_edtCustomDic->text());
  // Taken before clear() empties the field. Accepting an empty field leaves this empty, so the
  // next browse goes back to the default folder.
  m_lastDic = m_edtCustomDic->text();
  m_edtCustomDic->clear();
}
