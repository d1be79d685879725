/*
 * Declares the version 3 action, which adds one include mask per output to the common base and
 * supplies its own line generator.
 */
#pragma once

#include "PlugIns/HelpAndManualPackage/OrvHMBaseAction.h"

// Builds a Help & Manual 3 project: include options are bit masks per output.
class THM3Action : public TCustomHMAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.helpandmanual.3")
  Q_CLASSINFO("DisplayName", "Help and Manual 3")
  Q_CLASSINFO("Icon", "HM3")
  Q_PROPERTY(int WinHelpOpt MEMBER m_winHelpOpt)
  Q_PROPERTY(int HTMLHelpOpt MEMBER m_htmlHelpOpt)
  Q_PROPERTY(int MSHelp2Opt MEMBER m_msHelp2Opt)
  Q_PROPERTY(int BrowserhlpOpt MEMBER m_browserhlpOpt)
  Q_PROPERTY(int PDFOpt MEMBER m_pdfOpt)
  Q_PROPERTY(int RTFOpt MEMBER m_rtfOpt)
  Q_PROPERTY(int MMHOpt MEMBER m_mmhOpt)
public:
  Q_INVOKABLE explicit THM3Action(QObject* parent = nullptr);

  void GetHiddenProperties(QStringList& list) override;

protected:
  void GenerateHMIni(QStringList& lines, const QString& variablesFile) override;

private:
  // Each default is the bit of the output's own entry in the options list: WinHelp has bit 3, so 1
  // << 3 = 8, and PDF has bit 6, giving 64.
  int m_winHelpOpt = 8;
  int m_htmlHelpOpt = 4;
  int m_msHelp2Opt = 2;
  int m_browserhlpOpt = 16;
  int m_pdfOpt = 64;
  int m_rtfOpt = 32;
  int m_mmhOpt = 128;
};
