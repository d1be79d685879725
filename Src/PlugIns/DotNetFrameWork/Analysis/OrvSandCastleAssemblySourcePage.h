/*
 * Declares the shared base of pages that let the user pick assemblies by list or by file set;
 * subclasses supply the texts and property names.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

class QGridLayout;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TFileSetCombo;
class TOrvAction;

// The two MRefBuilder pages: assemblies from a list or from a project file set.
class TSandCastleAssemblySourcePage : public TOrvAnalysisPage {
  Q_OBJECT
public:
  QRadioButton* SpecifyButton() const { return m_rbSpecify; }
  QRadioButton* FileSetButton() const { return m_rbFileSet; }
  TFileSetCombo* FileSetCombo() const { return m_cboFileSet; }
  QListWidget* Assemblies() const { return m_lstAssemblies; }

protected:
  // Protected, so the page exists just as a base. The three property names must match properties
  // of the action being edited.
  TSandCastleAssemblySourcePage(const QString& pageName, const QString& group, const QString& specifyCaption,
                                const char* useProperty, const char* nameProperty, const char* listProperty,
                                const QString& filter, QWidget* parent);
  void BeforeRead(TOrvAction* action) override;
  // Open to subclasses, which may append rows below the file set combo.
  QGridLayout* m_grid;

private:
  void UpdateEnabling();

  QRadioButton* m_rbSpecify;
  QRadioButton* m_rbFileSet;
  TFileSetCombo* m_cboFileSet;
  // Not in the constructor's initialiser list: FileList fills it in the body.
  QLineEdit* m_edtAssembly;
  QListWidget* m_lstAssemblies;
};
