#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The "Create Text File" page of Create Text File.
class TCreateFileFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCreateFileFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void BrowseNewFile();

  QLineEdit* m_edtNewFile;
  QCheckBox* m_chkOverwrite;
  QCheckBox* m_chkCreateDir;
  QPlainTextEdit* m_memFileContents;
  QComboBox* m_cboEncoding;
  QCheckBox* m_chkBOM;
  // Expands the file name for the browse dialog's starting folder.
  QPointer<TOrvAction> m_action;
  TOrvPageBinder m_binder;
};

// The encodings as the text-file pages list them, in stored order.
QStringList OrvTextEncodingItems();
