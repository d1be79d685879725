/*
 * Writes the option lines of a version 3 build: a group of lines for each enabled output, in table
 * order, followed by the general switches.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"

THM3Action::THM3Action(QObject* parent) : TCustomHMAction(parent) { m_hmVersion = hm3; }

// Adds the seven masks to the names the base class hides; the output pages edit them as check
// lists.
void THM3Action::GetHiddenProperties(QStringList& list) {
  TCustomHMAction::GetHiddenProperties(list);
  list << QStringLiteral("WinHelpOpt") << QStringLiteral("HTMLHelpOpt") << QStringLiteral("MSHelp2Opt")
       << QStringLiteral("BrowserhlpOpt") << QStringLiteral("PDFOpt") << QStringLiteral("RTFOpt")
       << QStringLiteral("MMHOpt");
}

void THM3Action::GenerateHMIni(QStringList& lines, const QString& variablesFile) {
  struct TBlock {
    bool compile;
    const char* key;
    const char* setting;
    // A reference, not a copy: the loop recognises the PDF block by comparing this address with
    // m_pdfFile.
    const QString& file;
    int mask;
  };
  const TBlock blocks[] = {
      {m_compileWinHelp, "hlp", "WinHelpFile", m_winHelpFile, m_winHelpOpt},
      {m_compileHTMLHelp, "chm", "HTMLHelpFile", m_htmlHelpFile, m_htmlHelpOpt},
      {m_compileMSHelp2, "hxs", "MSHelp2File", m_msHelp2File, m_msHelp2Opt},
      {m_compileBrowserhlp, "htm", "BrowserHelpFile", m_browserHelpFile, m_browserhlpOpt},
      {m_compilePDF, "pdf", "PDFFile", m_pdfFile, m_pdfOpt},
      {m_compileRTF, "rtf", "RTFFile", m_rtfFile, m_rtfOpt},
      {m_compileMMH, "mmh", "MMHFile", m_mmhFile, m_mmhOpt},
  };
  const QString variables = variablesFile.trimmed();
  for (const TBlock& block : blocks) {
    if (!block.compile) continue;
    const QString key = QString::fromLatin1(block.key);
    const QString file = OneLine(block.setting, Expanded(block.file));
    // An output without a file name is still listed, by its bare key. With file a.chm and mask 4
    // the group is "chm=a.chm", "I=4" and, if a variables file is given, its "V=" line.
    lines << (file.isEmpty() ? key : key + u'=' + file);
    if (&block.file == &m_pdfFile) {
      const QString pdfTemplate = OneLine("PDFTemplateFile", Expanded(m_pdfTemplateFile));
      if (!pdfTemplate.isEmpty()) lines << QStringLiteral("Template=") + pdfTemplate;
    }
    // A mask of 0 writes no line.
    if (block.mask > 0) lines << QStringLiteral("I=") + QString::number(block.mask);
    if (!variables.isEmpty()) lines << QStringLiteral("V=") + variables;
  }
  if (m_keepTemp) lines << QStringLiteral("/keeptemp");
  if (m_dontClose) lines << QStringLiteral("/dontclose");
}
