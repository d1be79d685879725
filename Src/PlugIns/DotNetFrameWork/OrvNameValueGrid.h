#pragma once

#include <QStringList>
#include <QTableWidget>

class QAbstractButton;

// A name/value grid with "&Add" and "&Delete" buttons and the rules the
// package's pages share: the grid always shows at least one row, names are
// unique (without case), Add needs a name in the last row, and Delete on the
// only row clears it instead.
class TOrvNameValueGrid : public QTableWidget {
  Q_OBJECT
public:
  TOrvNameValueGrid(const QString& nameTitle, const QString& valueTitle, QWidget* parent = nullptr);

  // name=value lines; a line without "=" is a name with an empty value.
  void SetLines(const QStringList& lines);
  // Every row as name=value, rows without a name dropped.
  QStringList Lines() const;
  QStringList Names() const;
  bool HasName(const QString& name) const;
  // Appends a row with the name and an empty value (the last row when it is still empty).
  void AddName(const QString& name);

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
};
