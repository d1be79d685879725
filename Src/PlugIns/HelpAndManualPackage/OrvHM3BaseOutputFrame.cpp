/*
 * Implements one page for every kind of output, driven by a THMOutputPageInfo table that names the
 * properties to edit. Reading and writing branch on the action's class: version 3 actions keep
 * include options as an int mask, later ones as a comma-separated string. The subclasses at the
 * end supply only their table through Info(). One hidden row serves as template or skin edit, and
 * ShowTemplate reveals it when the table names such a property.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3BaseOutputFrame.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3BuildOptFrame.h"
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kSkinFilter = QStringLiteral("Help & Manual Skins(*.hmskin)|*.hmskin");

QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

// Accepts a null property name, because the tables use null for what an action lacks, and returns
// an empty string for it.
QString Text(const QObject* action, const char* property) {
  return property ? action->property(property).toString() : QString();
}

}  // namespace

// The info is kept by reference, so it must outlive the page; the static tables returned by Info()
// do.
THM3BaseOutputFrame::THM3BaseOutputFrame(const THMOutputPageInfo& info, QWidget* parent)
    : QWidget(parent),
      m_info(info),
      m_edtOutput(Named(new QLineEdit(this), "edtOutput")),
      m_options(new THMOptionsFrame(this)),
      m_lblTemplate(Named(new QLabel(QStringLiteral("Template file :"), this), "lblTemplate")),
      m_edtTemplate(Named(new QLineEdit(this), "edtTemplate")),
      m_btnTemplate(BrowseButton(this, "btnTemplate")) {
  QToolButton* browse = BrowseButton(this, "btnOutput");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Output file :"), this), 0, 0);
  grid->addWidget(m_edtOutput, 0, 1);
  grid->addWidget(browse, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Include options : "), this), 1, 0, Qt::AlignTop);
  grid->addWidget(m_options, 1, 1, 1, 2);
  grid->addWidget(m_lblTemplate, 2, 0);
  grid->addWidget(m_edtTemplate, 2, 1);
  grid->addWidget(m_btnTemplate, 2, 2);
  grid->setRowStretch(1, 1);
  // The row stays hidden until ReadActionData finds a template or skin property for the action.
  m_lblTemplate->hide();
  m_edtTemplate->hide();
  m_btnTemplate->hide();
  connect(browse, &QToolButton::clicked, this, &THM3BaseOutputFrame::BrowseOutput);
  connect(m_btnTemplate, &QToolButton::clicked, this, &THM3BaseOutputFrame::BrowseTemplate);
}

void THM3BaseOutputFrame::ShowTemplate(const QString& caption, const QString& value) {
  m_lblTemplate->setText(caption);
  m_edtTemplate->setText(value);
  m_lblTemplate->show();
  m_edtTemplate->show();
  m_btnTemplate->show();
}

void THM3BaseOutputFrame::ReadActionData(TOrvAction* action) {
  // Kept, not owned, so that the browse buttons can expand expressions later; the action must live
  // as long as they can be clicked.
  m_action = action;
  if (qobject_cast<TOrvHM4Action*>(action)) {
    // Must come before SetAllowAddRemove, which rebuilds the list and looks at the skin flag only
    // then.
    if (m_info.hm4Skin) m_options->SetSupportsSkins(true);
    // Builds the list on the first read. On a later one the value is unchanged and the call
    // returns at once, leaving old check marks and added entries in place.
    m_options->SetAllowAddRemove(true);
    m_edtOutput->setText(Text(action, m_info.hm4File));
    // A second read starts from a clean list, as the first did.
    TCheckListBoxHelper::UnCheckAll(m_options->List());
    // Only sets check marks and never clears one, which is why the list is unchecked first.
    m_options->SetStringOptions(Text(action, m_info.hm4Options));
    if (m_info.hm4Skin) {
      m_templateFilter = kSkinFilter;
      ShowTemplate(QStringLiteral("Skin File"), Text(action, m_info.hm4Skin));
    } else if (const char* templ = m_info.templateFile ? m_info.templateFile : m_info.hm4Template) {
      ShowTemplate(QStringLiteral("Template file :"), Text(action, templ));
    }
  } else if (qobject_cast<THM3Action*>(action) && m_info.hm3File) {
    m_edtOutput->setText(Text(action, m_info.hm3File));
    // No unchecking is needed here, since SetOptions clears the list itself.
    m_options->SetOptions(action->property(m_info.hm3Options).toInt());
    if (m_info.templateFile) ShowTemplate(QStringLiteral("Template file :"), Text(action, m_info.templateFile));
  }
}

void THM3BaseOutputFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvHM4Action*>(action)) {
    action->setProperty(m_info.hm4File, m_edtOutput->text());
    action->setProperty(m_info.hm4Options, m_options->GetStringOptions());
    // Follows the same precedence as ReadActionData: skin, then common template, then
    // later-version template. The edit's text thus returns to the property it came from, and a
    // change to one order must be made in the other.
    if (const char* extra = m_info.hm4Skin       ? m_info.hm4Skin
                            : m_info.templateFile ? m_info.templateFile
                                                  : m_info.hm4Template)
      action->setProperty(extra, m_edtTemplate->text());
  } else if (qobject_cast<THM3Action*>(action) && m_info.hm3File) {
    action->setProperty(m_info.hm3File, m_edtOutput->text());
    action->setProperty(m_info.hm3Options, m_options->GetOptions());
    if (m_info.templateFile) action->setProperty(m_info.templateFile, m_edtTemplate->text());
  }
}

// Gives the dialogs a real path to start from when the edit holds an expression. Before the first
// read, or when expansion throws EFailAction, the text is passed on unchanged so that browsing
// still works.
QString THM3BaseOutputFrame::ExpandedOrAsIs(const QString& text) const {
  if (!m_action) return text;
  try {
    return m_action->ExpandExpression(text, true);
  } catch (const EFailAction&) {
    return text;
  }
}

// A chosen file replaces the whole text, including any expression; cancelling keeps the
// expression, because the expanded path is only a local copy.
void THM3BaseOutputFrame::BrowseOutput() {
  QString file = ExpandedOrAsIs(m_edtOutput->text());
  if (ActionBrowseForFile(this, QStringLiteral("Select Output File"), QString::fromLatin1(m_info.filter),
                          QString::fromLatin1(m_info.defaultExt), file))
    m_edtOutput->setText(file);
}

void THM3BaseOutputFrame::BrowseTemplate() {
  QString file = ExpandedOrAsIs(m_edtTemplate->text());
  // The filter is the skin one once ReadActionData has shown a skin property, otherwise the
  // template default from the header.
  if (ActionBrowseForFile(this, QStringLiteral("Select Template"), m_templateFilter, QString(), file))
    m_edtTemplate->setText(file);
}

// The initialisers are positional and follow the field order of THMOutputPageInfo: after the three
// texts come the version 3 file and options, then the later pair, then templateFile, hm4Template
// and hm4Skin. The function-local static lives until the program ends, as the base class's
// reference requires.
const THMOutputPageInfo& THM3WinHelpOutputFrame::Info() {
  static const THMOutputPageInfo info = {"WinHelp Options", ".hlp", "WinHelp File (*.hlp)|*.hlp", "WinHelpFile", "WinHelpOpt", "WinHelpFile", "WinHelpOpt", nullptr, nullptr, nullptr};
  return info;
}

THM3WinHelpOutputFrame::THM3WinHelpOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// Only the last field is set among the three extras, so a later-version action gets a "Skin File"
// row and a version 3 action gets none.
const THMOutputPageInfo& THM3HTMLHelpOutputFrame::Info() {
  static const THMOutputPageInfo info = {"HTMLHelp Options", ".chm", "HTMLHelp File (*.chm)|*.chm", "HTMLHelpFile", "HTMLHelpOpt", "HTMLHelpFile", "HTMLHelpOpt", nullptr, nullptr, "SkinFileName"};
  return info;
}

THM3HTMLHelpOutputFrame::THM3HTMLHelpOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

const THMOutputPageInfo& THM3MSHelp2OutputFrame::Info() {
  static const THMOutputPageInfo info = {"MS Help 2.0/3.0 Options", "", "MS Help 2 File (*.hxs)|*.hxs", "MSHelp2File", "MSHelp2Opt", "MSHelp2File", "MSHelp2Opt", nullptr, nullptr, "VSSkinFileName"};
  return info;
}

THM3MSHelp2OutputFrame::THM3MSHelp2OutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// Qt looks up property names case-sensitively, so "BrowserhlpOpt" must keep its lower-case h to
// match the action's property.
const THMOutputPageInfo& THM3BrowserHelpOutputFrame::Info() {
  static const THMOutputPageInfo info = {"Browser Help Options", "*.html", "HTML Files(*.htm;*.html)|*.htm;*.html", "BrowserHelpFile", "BrowserhlpOpt", "BrowserHelpFile", "BrowserhlpOpt", nullptr, nullptr, "WebSkinFileName"};
  return info;
}

THM3BrowserHelpOutputFrame::THM3BrowserHelpOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// The template sits in templateFile, so its row appears for both kinds of action.
const THMOutputPageInfo& THM3PDFOutputFrame::Info() {
  static const THMOutputPageInfo info = {"PDF Options", ".pdf", "PDF Files (*.pdf)|*.pdf", "PDFFile", "PDFOpt", "PDFFile", "PDFOpt", "PDFTemplateFile", nullptr, nullptr};
  return info;
}

THM3PDFOutputFrame::THM3PDFOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// Names no template or skin, so the extra row never appears on this page.
const THMOutputPageInfo& THM3ManualOutputFrame::Info() {
  static const THMOutputPageInfo info = {"RTF Manual Options", ".rtf", "RTF Files(*.rtf)|*.rtf", "RTFFile", "RTFOpt", "RTFFile", "RTFOpt", nullptr, nullptr, nullptr};
  return info;
}

THM3ManualOutputFrame::THM3ManualOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// The page title says eWriter, but the property names keep the MMH prefix.
const THMOutputPageInfo& THM3MMHelpOutputFrame::Info() {
  static const THMOutputPageInfo info = {"eWriter Exe Options", ".exe", "MM Help(.exe)|*.exe", "MMHFile", "MMHOpt", "MMHFile", "MMHOpt", nullptr, nullptr, "MMSkinFileName"};
  return info;
}

THM3MMHelpOutputFrame::THM3MMHelpOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// The two null names are the version 3 file and options.
const THMOutputPageInfo& THM6EPubOuputFrame::Info() {
  static const THMOutputPageInfo info = {"eWriter eBook Options", ".epub", "ePub Files (.epub)|*.epub", nullptr, nullptr, "EPubFile", "EPubOpt", nullptr, nullptr, nullptr};
  return info;
}

THM6EPubOuputFrame::THM6EPubOuputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

const THMOutputPageInfo& THM7MobiOutputFrame::Info() {
  static const THMOutputPageInfo info = {"Mobi Help Options", ".mobi", "Mobi Files (.mobi)|*.mobi", nullptr, nullptr, "MobiHelpFile", "MobiHelpOpt", nullptr, nullptr, nullptr};
  return info;
}

THM7MobiOutputFrame::THM7MobiOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}

// The template is in hm4Template, not templateFile, which fits an output that version 3 actions do
// not have.
const THMOutputPageInfo& THM7DocxOutputFrame::Info() {
  static const THMOutputPageInfo info = {"Docx Help Options", ".docx", "Docx Files (.docx)|*.docx", nullptr, nullptr, "DocxHelpFile", "DocxHelpOpt", nullptr, "DocxTemplateFile", nullptr};
  return info;
}

THM7DocxOutputFrame::THM7DocxOutputFrame(QWidget* parent) : THM3BaseOutputFrame(Info(), parent) {}
