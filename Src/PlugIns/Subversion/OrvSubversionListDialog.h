#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class TSvnButtonEdit;

// An ordered list of entries kept in one line of blank-separated items; the
// base of the URL and the path list dialogs.
class TSvnListDialog : public QDialog {
  Q_OBJECT
public:
  QStringList Entries() const;
  // Selects the first entry and copies it into the entry field.
  void FormShow();
  void UpdateActions();

protected:
  TSvnListDialog(QWidget* owner, const QString& caption, const QString& group, const QString& label, bool secondButton);
  void SetEntries(const QStringList& entries);
  // Whether the entry field holds something the list may take.
  virtual bool EntryAcceptable() const { return true; }
  virtual void EntryChanged() {}

  TSvnButtonEdit* m_entry;
  QListWidget* m_list;

private:
  void Move(int step);
  bool Contains(const QString& text) const;

  QPushButton* m_btnUp;
  QPushButton* m_btnDown;
  QPushButton* m_btnReplace;
  QPushButton* m_btnAdd;
  QPushButton* m_btnDelete;
  QPushButton* m_btnOK;
};
