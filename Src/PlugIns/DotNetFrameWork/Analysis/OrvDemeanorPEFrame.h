/*
 * Declares a settings page that offers its path edits and element list through accessors and
 * derives empty output paths from the assembly.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

class QLineEdit;
class QListWidget;

// Demeanor "Settings": files, switches, naming and the obfuscated elements.
class TDemeanorPEFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDemeanorPEFrame(QWidget* parent = nullptr);
  QLineEdit* AssemblyEdit() const { return m_edtAssembly; }
  QLineEdit* OutputEdit() const { return m_edtOutput; }
  QLineEdit* ReportEdit() const { return m_edtReport; }
  QListWidget* Elements() const { return m_lstElements; }

private:
  void AssemblyChanged();

  // The widgets belong to their Qt parents, so the page does not delete them.
  QLineEdit* m_edtAssembly;
  QLineEdit* m_edtOutput;
  QLineEdit* m_edtReport;
  QListWidget* m_lstElements;
};
