#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include "Core/Sdk/OrvCommandLine.h"

namespace {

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
    const qsizetype at = out.indexOf(name, 0, Qt::CaseInsensitive);
    if (at >= 0) out.replace(at, name.size(), QString::fromLatin1(skin[1]));
  }
  return out;
}

void TOrvHM4Action::GenerateHMIni(QStringList& lines, const QString& variablesFile) {
  // Mobi and Word blocks are written for 7 only, WinHelp and RTF only before 7;
  // 8 to 10 get none of the four.
  const bool hm7Only = m_hmVersion == hm7;
  const bool before7 = m_hmVersion < hm7;
  struct TBlock {
    bool write;
    const char* key;
    const QString& file;
    const QString* templateFile;
    QString options;
    const QString* skin;
  };
  const TBlock blocks[] = {
      {m_compileWinHelp && before7, "HLP", m_winHelpFile, nullptr, m_winHelpOpt, nullptr},
      {m_compileMobiHelp && hm7Only, "MOBI", m_mobiHelpFile, nullptr, m_mobiHelpOpt, nullptr},
      {m_compileDocxHelp && hm7Only, "DOCX", m_docxHelpFile, &m_docxTemplateFile, m_docxHelpOpt, nullptr},
      {m_compileHTMLHelp, "CHM", m_htmlHelpFile, nullptr, FixupSkinOptions(m_htmlHelpOpt), &m_skinFileName},
      {m_compileMSHelp2, "HXS", m_msHelp2File, nullptr, FixupSkinOptions(m_msHelp2Opt), &m_vsSkinFileName},
      {m_compileBrowserhlp, "HTML", m_browserHelpFile, nullptr, FixupSkinOptions(m_browserhlpOpt),
       &m_webSkinFileName},
      {m_compilePDF, "PDF", m_pdfFile, &m_pdfTemplateFile, m_pdfOpt, nullptr},
      {m_compileRTF && before7, "RTF", m_rtfFile, nullptr, m_rtfOpt, nullptr},
      {m_compileMMH, "EBOOK", m_mmhFile, nullptr, m_mmhOpt, &m_mmSkinFileName},
      {m_compileEPub, "EPUB", m_epubFile, nullptr, m_epubOpt, nullptr},
  };
  const QString variables = variablesFile.trimmed();
  for (const TBlock& block : blocks) {
    if (!block.write) continue;
    const QString key = QString::fromLatin1(block.key);
    const QString file = Expanded(block.file);
    lines << (file.isEmpty() ? key : key + u'=' + file);
    if (block.templateFile) {
      const QString templateFile = Expanded(*block.templateFile);
      if (!templateFile.isEmpty()) lines << QStringLiteral("Template=") + templateFile;
    }
    if (!block.options.isEmpty()) lines << QStringLiteral("I=") + block.options;
    if (!variables.isEmpty()) lines << QStringLiteral("V=") + variables;
    if (!block.skin) continue;
    const QString skin = Expanded(*block.skin);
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
