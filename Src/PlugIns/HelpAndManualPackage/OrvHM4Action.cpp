/*
 * Turns the output settings of an action into the block lines of the options file. GenerateHMIni
 * puts every output in a table, one row each, and a single loop writes the rows that are switched
 * on: key and file first, then template, include options, variables and skins. Display names
 * inside the include options of the CHM, HXS and HTML rows go through FixupSkinOptions while the
 * table is built. File names are expanded and checked with helpers of the base class, so a failed
 * expansion or a line break leaves by exception and ends the run there.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include "Core/Sdk/OrvCommandLine.h"

namespace {

// Display name first, identifier second. No identifier holds a display name and no display name
// holds another, so the order of the rows does not change the result; new rows should keep that
// true.
const char* const kSkinOptions[][2] = {
    {"3-frame layout", "OPT_3FRAME"},
    {"Breadcrumb trail", "OPT_BREADTRAIL"},
    {"Feedback button", "OPT_FB"},
    {"Print button", "OPT_PRINT"},
    {"Toggle toggles button", "OPT_TOGGLE"},
    {"WebHelp subtitle", "OPT_SUBTITLE"},
    {"URL link display", "OPT_URL"},
    {"Auto-TOC", "OPT_ATOC"},
    {"Sortable tables", "OPT_SORTABLE"},
    {"Show/Hide Navigation Pane button", "OPT_TOGTOC"},
};

}  // namespace

// Replaces the base default of hm3, so a new action starts at the lowest version this class builds
// for.
TOrvHM4Action::TOrvHM4Action(QObject* parent) : TCustomHMAction(parent) { m_hmVersion = hm4; }

void TOrvHM4Action::GetHiddenProperties(QStringList& list) {
  TCustomHMAction::GetHiddenProperties(list);
  list << QStringLiteral("DocxHelpOpt") << QStringLiteral("MobiHelpOpt") << QStringLiteral("WinHelpOpt")
       << QStringLiteral("HTMLHelpOpt") << QStringLiteral("MSHelp2Opt") << QStringLiteral("BrowserhlpOpt")
       << QStringLiteral("PDFOpt") << QStringLiteral("RTFOpt") << QStringLiteral("MMHOpt") << QStringLiteral("EPubOpt");
}

QString TOrvHM4Action::FixupSkinOptions(const QString& options) {
  QString out = options;
  for (const auto& skin : kSkinOptions) {
    const QString name = QString::fromLatin1(skin[0]);
    // Searches the whole text instead of splitting at commas, and replaces the first match only.
    // "CHM,print button,Auto-TOC" becomes "CHM,OPT_PRINT,OPT_ATOC"; names without a row stay as
    // they are.
    const qsizetype at = out.indexOf(name, 0, Qt::CaseInsensitive);
    if (at >= 0) out.replace(at, name.size(), QString::fromLatin1(skin[1]));
  }
  return out;
}

void TOrvHM4Action::GenerateHMIni(QStringList& lines, const QString& variablesFile) {
  // Mobi and Word blocks are written for 7 only, WinHelp and RTF only before 7;
  // 8 to 10 get none of the four.
  const bool hm7Only = m_hmVersion == hm7;
  // Relies on the enumerators being declared in ascending order.
  const bool before7 = m_hmVersion < hm7;
  struct TBlock {
    bool write;
    const char* key;
    const char* fileSetting;
    // A reference is enough, as the members it names outlive this local table.
    const QString& file;
    const char* templateSetting;
    const QString* templateFile;
    const char* optionsSetting;
    // Held by value, because FixupSkinOptions returns a temporary that would be gone before the
    // loop reads it.
    QString options;
    const char* skinSetting;
    const QString* skin;
  };
  const TBlock blocks[] = {
      {m_compileWinHelp && before7, "HLP", "WinHelpFile", m_winHelpFile, nullptr, nullptr, "WinHelpOpt", m_winHelpOpt,
       nullptr, nullptr},
      {m_compileMobiHelp && hm7Only, "MOBI", "MobiHelpFile", m_mobiHelpFile, nullptr, nullptr, "MobiHelpOpt",
       m_mobiHelpOpt, nullptr, nullptr},
      {m_compileDocxHelp && hm7Only, "DOCX", "DocxHelpFile", m_docxHelpFile, "DocxTemplateFile", &m_docxTemplateFile,
       "DocxHelpOpt", m_docxHelpOpt, nullptr, nullptr},
      {m_compileHTMLHelp, "CHM", "HTMLHelpFile", m_htmlHelpFile, nullptr, nullptr, "HTMLHelpOpt",
       FixupSkinOptions(m_htmlHelpOpt), "SkinFileName", &m_skinFileName},
      {m_compileMSHelp2, "HXS", "MSHelp2File", m_msHelp2File, nullptr, nullptr, "MSHelp2Opt",
       FixupSkinOptions(m_msHelp2Opt), "VSSkinFileName", &m_vsSkinFileName},
      {m_compileBrowserhlp, "HTML", "BrowserHelpFile", m_browserHelpFile, nullptr, nullptr, "BrowserhlpOpt",
       FixupSkinOptions(m_browserhlpOpt), "WebSkinFileName", &m_webSkinFileName},
      {m_compilePDF, "PDF", "PDFFile", m_pdfFile, "PDFTemplateFile", &m_pdfTemplateFile, "PDFOpt", m_pdfOpt, nullptr,
       nullptr},
      {m_compileRTF && before7, "RTF", "RTFFile", m_rtfFile, nullptr, nullptr, "RTFOpt", m_rtfOpt, nullptr, nullptr},
      {m_compileMMH, "EBOOK", "MMHFile", m_mmhFile, nullptr, nullptr, "MMHOpt", m_mmhOpt, "MMSkinFileName",
       &m_mmSkinFileName},
      {m_compileEPub, "EPUB", "EPubFile", m_epubFile, nullptr, nullptr, "EPubOpt", m_epubOpt, nullptr, nullptr},
  };
  const QString variables = variablesFile.trimmed();
  for (const TBlock& block : blocks) {
    if (!block.write) continue;
    const QString key = QString::fromLatin1(block.key);
    // OneLine hands back a reference to the expanded temporary, so the result must be copied into
    // a value; a reference here would dangle after this statement.
    const QString file = OneLine(block.fileSetting, Expanded(block.file));
    // With no file name the bare key still opens the block: "CHM" instead of "CHM=out.chm".
    lines << (file.isEmpty() ? key : key + u'=' + file);
    if (block.templateFile) {
      const QString templateFile = OneLine(block.templateSetting, Expanded(*block.templateFile));
      if (!templateFile.isEmpty()) lines << QStringLiteral("Template=") + templateFile;
    }
    if (!block.options.isEmpty()) lines << QStringLiteral("I=") + OneLine(block.optionsSetting, block.options);
    if (!variables.isEmpty()) lines << QStringLiteral("V=") + variables;
    if (!block.skin) continue;
    const QString skin = OneLine(block.skinSetting, Expanded(*block.skin));
    // A single skin is written as it stands, without added quotes.
    if (!skin.contains(u';')) {
      lines << QStringLiteral("O=") + skin;
      continue;
    }
    // Several skins: each on a line of its own, quoted.
    for (const QString& item : skin.split(u';')) lines << QStringLiteral("O=") + DoubleQuoteString(item, true);
  }
  if (m_keepTemp) lines << QStringLiteral("/keeptemp");
  if (m_dontClose && m_hmVersion != hm7) lines << QStringLiteral("/dontclose");
}
