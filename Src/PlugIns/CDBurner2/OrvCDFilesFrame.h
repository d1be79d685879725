#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QListWidget;
class QRadioButton;
class TFileSelectionList;
class TFileSetCombo;

// The "Files" page of Burn CD/DVD and Create ISO Image: the selection list or a file set.
class TCDFileSelectionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCDFileSelectionFrame(QWidget* parent = nullptr);
  ~TCDFileSelectionFrame() override;
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Files"); }

  // "Edit List": the shared selection editor on a copy of the list.
  void EditFileList();

private:
  TOrvPageBinder m_binder;
  std::unique_ptr<TFileSelectionList> m_selections;
  QStringList m_lines;  // as read; written back unchanged unless the list was edited
  bool m_edited = false;
  QListWidget* m_lbFiles = nullptr;
  TFileSetCombo* m_cboFileSet = nullptr;
  QCheckBox* m_includeHidden = nullptr;
};
