#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

// Edits the compiler warnings of Delphi 2009 and later, each off, on or an error. The
// defaults are catalogue lines Name=Caption|N; the changes are Name=N lines for the
// warnings whose state differs from its default.
class TDelphiCompilerWarningsForm : public QDialog {
  Q_OBJECT
public:
  TDelphiCompilerWarningsForm(QWidget* parent, const QString& caption, int helpContext, const QStringList& list,
                              const QStringList& changed);

  QTableWidget* Grid() const { return m_grid; }
  // The "Value" texts offered, in state order.
  static QStringList ValueNames();
  void LoadDefaults();
  QStringList ChangedList() const;
  // Whether the row's value is shown as changed from its default.
  bool IsMarked(int row) const;

private:
  void LoadList(const QStringList& list);
  void ApplyChanges(const QStringList& changed);
  void MarkRow(int row);
  int CurrentState(int row) const;
  int DefaultState(int row) const;

  QStringList m_defaults;
  QTableWidget* m_grid;
  QPushButton* m_btnHelp;
};

// True with changed replaced by the form's changes on OK; False and changed untouched otherwise.
bool DisplayWarningsForm(QWidget* owner, const QString& caption, int helpContext, const QStringList& list,
                         QStringList& changed);
