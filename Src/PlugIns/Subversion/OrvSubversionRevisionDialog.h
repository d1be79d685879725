/*
 * Declares the revision picker and the GetRevision helper that runs it. SetRevision belongs before
 * the dialog is shown, Revision after it is accepted.
 */
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSubversionRevisionDialog : public QDialog {
  Q_OBJECT
public:
  explicit TSubversionRevisionDialog(QWidget* owner = nullptr);
  void SetRevision(const QString& text);
  QString Revision() const;

private:
  void RadioClicked();
  void UpdateOK();

  QRadioButton* m_rbHead;
  QRadioButton* m_rbRevision;
  QLineEdit* m_txtRevision;
  QRadioButton* m_rbBase;
  QRadioButton* m_rbCommitted;
  QRadioButton* m_rbPrev;
  QRadioButton* m_rbDate;
  QDateEdit* m_dtRevision;
  // Set in the constructor body by OkCancelRow, not in the initializer list.
  QPushButton* m_btnOK;
};

// Revision receives the choice; Cancel answers False and leaves it as it was.
bool GetRevision(QWidget* owner, const QString& current, QString& revision);
