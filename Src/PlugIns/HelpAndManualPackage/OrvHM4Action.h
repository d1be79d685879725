/*
 * Declares the action for the later tool versions, adding to the shared settings of its base the
 * include options of each output and three further skin names. The base class runs the build and
 * calls GenerateHMIni here to fill in the output blocks.
 */
#pragma once

#include "PlugIns/HelpAndManualPackage/OrvHMBaseAction.h"

// Builds projects of Help & Manual 4 to 10: include options are comma lists
// of the tool's names, and the HTML-based and e-book outputs carry skins.
class TOrvHM4Action : public TCustomHMAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.helpandmanual.4")
  Q_CLASSINFO("DisplayName", "Help and Manual 4+")
  Q_CLASSINFO("Icon", "HM4")
  Q_PROPERTY(QString WinHelpOpt MEMBER m_winHelpOpt)
  Q_PROPERTY(QString HTMLHelpOpt MEMBER m_htmlHelpOpt)
  Q_PROPERTY(QString MSHelp2Opt MEMBER m_msHelp2Opt)
  Q_PROPERTY(QString BrowserhlpOpt MEMBER m_browserhlpOpt)
  Q_PROPERTY(QString PDFOpt MEMBER m_pdfOpt)
  Q_PROPERTY(QString RTFOpt MEMBER m_rtfOpt)
  Q_PROPERTY(QString MMHOpt MEMBER m_mmhOpt)
  Q_PROPERTY(QString EPubOpt MEMBER m_epubOpt)
  Q_PROPERTY(QString MobiHelpOpt MEMBER m_mobiHelpOpt)
  Q_PROPERTY(QString DocxHelpOpt MEMBER m_docxHelpOpt)
  Q_PROPERTY(QString WebSkinFileName MEMBER m_webSkinFileName)
  Q_PROPERTY(QString VSSkinFileName MEMBER m_vsSkinFileName)
  Q_PROPERTY(QString MMSkinFileName MEMBER m_mmSkinFileName)
public:
  Q_INVOKABLE explicit TOrvHM4Action(QObject* parent = nullptr);

  void GetHiddenProperties(QStringList& list) override;

  // The skin options' display names replaced by the tool's identifiers.
  static QString FixupSkinOptions(const QString& options);

protected:
  // Called by the base Execute before its script event, so a script can still edit these lines.
  void GenerateHMIni(QStringList& lines, const QString& variablesFile) override;

private:
  // Include options, written after "I=" in the block of their output; an emptied one drops that
  // line.
  QString m_winHelpOpt = QStringLiteral("HLP");
  QString m_htmlHelpOpt = QStringLiteral("CHM");
  QString m_msHelp2Opt = QStringLiteral("HXS");
  QString m_browserhlpOpt = QStringLiteral("HTML");
  QString m_pdfOpt = QStringLiteral("PDF");
  QString m_rtfOpt = QStringLiteral("RTF");
  QString m_mmhOpt = QStringLiteral("EBOOK");
  QString m_epubOpt = QStringLiteral("EPUB");
  // Starts as EBOOK although its block key is MOBI, so a default Mobi block reads "MOBI" and then
  // "I=EBOOK".
  QString m_mobiHelpOpt = QStringLiteral("EBOOK");
  QString m_docxHelpOpt = QStringLiteral("DOCX");
  // Skins of the HTML, HXS and EBOOK blocks; the CHM block uses m_skinFileName of the base.
  // Several names may be given, separated by semicolons.
  QString m_webSkinFileName;
  QString m_vsSkinFileName;
  QString m_mmSkinFileName;
};
