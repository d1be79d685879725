#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TFileSetCombo;
class TVariableCombo;

// The "Find String" page of Text Find / Replace; the other two pages ask it
// what was chosen here.
class TTextFindFrame : public QWidget, public IPropertyPage, public IOrvTextFindFrame {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IOrvTextFindFrame)
public:
  Q_INVOKABLE explicit TTextFindFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  bool RegExpEnabled() const override;
  bool WildCardsEnabled() const override;
  bool UsingFileSet() const override;
  bool UsingVariable() const override;

private:
  void UpdateEnabled();

  QRadioButton* m_rbFile;
  QRadioButton* m_rbVariable;
  QRadioButton* m_rbFileSet;
  QLineEdit* m_txtFilename;
  QWidget* m_btnFilename;
  TVariableCombo* m_cmbVariables;
  TFileSetCombo* m_cmbFileSets;
  QPlainTextEdit* m_txtSearchString;
  QCheckBox* m_chkCaseSensitive;
  QCheckBox* m_chkWholeWords;
  QCheckBox* m_chkRegExp;
  QCheckBox* m_chkWildcards;
  QCheckBox* m_chkWholeLines;
  QComboBox* m_cmbMatchType;
  TOrvPageBinder m_binder;
};

// The first page of the dialog that `page` sits in that answers for the
// find options, or null (a page on its own, or not yet in a dialog).
IOrvTextFindFrame* OrvFindTextFindFrame(const QWidget* page);
