/*
 * Fills in the default extension, filter and dialog title that each file-name editor starts with.
 * Project, template and log editors carry their own literals, while most output editors copy
 * extension and filter from the static Info() of their output page through TakeFrom. Those derive
 * from THM3WinHelpFileNameEdit, whose constructor runs first, so each later constructor only
 * replaces what differs.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3Editors.h"

#include "PlugIns/HelpAndManualPackage/OrvHM3BaseOutputFrame.h"

THM3ProjectFileNameEdit::THM3ProjectFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral(".hm3");
  m_filter = QStringLiteral("Help & Manual 3 Files(*.hm3)|*.hm3");
  m_title = QStringLiteral("Select Project File");
}

THM4ProjectFileNameEdit::THM4ProjectFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral(".hmx");
  m_filter = QStringLiteral("Help & Manual 4 Files(*.hmx)|*.hmx|Help & Manual 5+ Files(*.hmxz,*.hmxp)|*.hmxz;*.hmxp");
  m_title = QStringLiteral("Select Project File");
}

THM3WinHelpFileNameEdit::THM3WinHelpFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  TakeFrom(THM3WinHelpOutputFrame::Info());
  m_title = QStringLiteral("Select Output File");
}

THM3HTMLHelpFileNameEdit::THM3HTMLHelpFileNameEdit(QObject* parent) : THM3WinHelpFileNameEdit(parent) {
  // The base constructor has already put in the WinHelp values and the title "Select Output File";
  // this call overwrites the first two and leaves the title.
  TakeFrom(THM3HTMLHelpOutputFrame::Info());
}

THM3MSHelp2FileNameEdit::THM3MSHelp2FileNameEdit(QObject* parent) : THM3WinHelpFileNameEdit(parent) {
  // Without these two clears the editor would keep the WinHelp extension and filter that the base
  // constructor has just taken.
  m_defaultExt.clear();
  m_filter.clear();
}

THM3BrowserHelpFileNameEdit::THM3BrowserHelpFileNameEdit(QObject* parent) : TSelectDirectoryEditor(parent) {
  m_title = QStringLiteral("Select Output Directory");
}

THM3PDFFileNameEdit::THM3PDFFileNameEdit(QObject* parent) : THM3WinHelpFileNameEdit(parent) {
  TakeFrom(THM3PDFOutputFrame::Info());
}

THM3RTFFileNameEdit::THM3RTFFileNameEdit(QObject* parent) : THM3WinHelpFileNameEdit(parent) {
  TakeFrom(THM3ManualOutputFrame::Info());
}

THM3MMHelpFileNameEdit::THM3MMHelpFileNameEdit(QObject* parent) : THM3WinHelpFileNameEdit(parent) {
  TakeFrom(THM3MMHelpOutputFrame::Info());
}

THM3PDFTemplateFileNameEdit::THM3PDFTemplateFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral(".mnl");
  m_filter = QStringLiteral("HM3 Template Files(*.mnl)|*.mnl");
  m_title = QStringLiteral("Select Template");
}

THM3LogFileNameEdit::THM3LogFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral(".log");
  m_filter = QStringLiteral("Help & Manual3 Log Files(*.log;*.txt)|*.log;*.txt)");
  m_title = QStringLiteral("Select Log File");
}

void THM3WinHelpFileNameEdit::TakeFrom(const THMOutputPageInfo& info) {
  // fromLatin1 makes a copy, so the editor holds no pointer into the page's info; text outside
  // Latin-1 would come out wrong.
  m_defaultExt = QString::fromLatin1(info.defaultExt);
  m_filter = QString::fromLatin1(info.filter);
}
