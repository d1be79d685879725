#pragma once

#include <QDialog>
#include <QString>

class QAbstractButton;
class QTableWidget;

// The resource list editor: "file=identifier" items separated by ",".
class TDotNetResourceListEditForm : public QDialog {
  Q_OBJECT
public:
  TDotNetResourceListEditForm(const QString& filter, QWidget* parent = nullptr);
  void SetList(const QString& list);
  QString List() const;
  void Add();
  void Delete();
  bool CanAdd() const;
  bool CanDelete() const;
  QTableWidget* Grid() const { return m_grid; }

private:
  void AddRow(const QString& file, const QString& identifier);
  void UpdateButtons();
  QString m_filter;
  QTableWidget* m_grid;
  QAbstractButton* m_add;
  QAbstractButton* m_delete;
};

// True and the new list on OK; False and the list unchanged on Cancel.
bool EditResourceList(QWidget* parent, const QString& caption, const QString& filter, QString& list);
