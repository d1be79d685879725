#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class TOrvAction;

// A free-text list of files: browse or type names, append them, edit the text.
// The caller reads txtFiles' lines after OK.
class ORVDIALOGS_EXPORT TFileListEditor : public QDialog {
  Q_OBJECT
public:
  explicit TFileListEditor(QWidget* parent = nullptr, TOrvAction* expander = nullptr);

  QString Title() const { return windowTitle(); }
  void SetTitle(const QString& title) { setWindowTitle(title); }
  QLineEdit* txtAddFiles() const { return m_entry; }
  QPlainTextEdit* txtFiles() const { return m_files; }
  QStringList Files() const;

  void Browse();
  void AcceptEntry();

private:
  TOrvAction* m_expander;
  QLineEdit* m_entry;
  QPlainTextEdit* m_files;
};
