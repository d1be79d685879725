#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

class QAbstractButton;

// A name/value grid with "&Add" and "&Delete" buttons and the rules the
// package's pages share: the grid always shows at least one row, Add needs a
// name in the last row, and Delete on the only row clears it instead. Names
// are unique (without case) unless the page allows repeats.
class TOrvNameValueGrid : public QTableWidget {
  Q_OBJECT
public:
  TOrvNameValueGrid(const QString& nameTitle, const QString& valueTitle, QWidget* parent = nullptr);

  // Some tools take a name more than once (NAnt properties, assembly attributes).
  void SetUniqueNames(bool unique) { m_uniqueNames = unique; }
  bool UniqueNames() const { return m_uniqueNames; }
  // Gives every value cell's editor a "..." button that hands the text to `edit`;
  // a True answer stores the text it leaves.
  void SetValueEditor(std::function<bool(QString&)> edit);
  // What the button does, for the value of `row`.
  bool EditValue(int row);

  // name=value lines; a line without "=" is a name with an empty value.
  void SetLines(const QStringList& lines);
  // Every row as name=value, rows without a name dropped.
  QStringList Lines() const;
  QStringList Names() const;
  bool HasName(const QString& name) const;
  // Appends a row with the name and an empty value (the last row when it is still empty).
  void AddName(const QString& name);
  // Appends an empty row whatever the last one holds.
  void AppendEmptyRow();

  void Add();
  void Delete();
  bool CanAdd() const;
  bool CanDelete() const;
  // The buttons follow CanAdd and CanDelete.
  void SetButtons(QAbstractButton* add, QAbstractButton* remove);

signals:
  void NamesChanged();

private:
  QString NameAt(int row) const;
  void UpdateButtons();
  void OnItemChanged(QTableWidgetItem* item);

  QAbstractButton* m_add = nullptr;
  QAbstractButton* m_delete = nullptr;
  QStringList m_acceptedNames;  // per row, to put back a name that would repeat another
  bool m_filling = false;
  bool m_uniqueNames = true;
  std::function<bool(QString&)> m_valueEditor;
};
