#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>

class TOrvAction;
class IOrvFileSetDesignServices;

// A drop-down list of variable names for TVariableName settings. A name not
// in the list selects the empty first entry (or nothing without one).
class ORVCOREGUI_EXPORT TVariableCombo : public QComboBox {
  Q_OBJECT
public:
  explicit TVariableCombo(QWidget* parent = nullptr);

  void SetEmptyFirstEntry(bool emptyFirst);
  bool EmptyFirstEntry() const { return m_emptyFirst; }
  // Only variables that can be set: for settings naming a variable the action writes.
  void SetWritableOnly(bool writableOnly) { m_writableOnly = writableOnly; }
  bool WritableOnly() const { return m_writableOnly; }

  // Lists the variables the action sees, sorted; keeps the chosen name when it is still there.
  void Populate(TOrvAction* action);
  void SetVariableNames(QStringList names);
  QStringList VariableNames() const;
  // Compared without regard to case.
  void SetVariableName(const QString& name);
  QString VariableName() const;

private:
  bool m_emptyFirst = true;
  bool m_writableOnly = false;
};

// An edit that never shows what is typed into it.
class ORVCOREGUI_EXPORT TPasswordEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TPasswordEdit(QWidget* parent = nullptr);
  QString Password() const { return text(); }
  void SetPassword(const QString& password) { setText(password); }
};

// A name/value grid holding "name=value" lines. Rows are numbered as on the
// pages: row 0 holds the titles, data rows start at 1. The grid always shows
// at least one row; a lone empty row holds no data.
class ORVCOREGUI_EXPORT TFixedValueListEditor : public QTableWidget {
  Q_OBJECT
public:
  explicit TFixedValueListEditor(QWidget* parent = nullptr);

  void SetTitleCaptions(const QString& nameTitle, const QString& valueTitle);
  QStringList TitleCaptions() const;
  void SetKeyEditable(bool editable);
  bool KeyEditable() const { return m_keyEditable; }
  // A name typed that another row has (without regard to case) is refused.
  void SetKeyUnique(bool unique) { m_keyUnique = unique; }
  bool KeyUnique() const { return m_keyUnique; }

  void SetStrings(const QStringList& lines);
  // Every data row as "name=value", in row order.
  QStringList Strings() const;
  int DataRowCount() const;
  QString Key(int row) const;
  QString Value(int row) const;
  void SetKey(int row, const QString& key);
  void SetValue(int row, const QString& value);
  // 0 when the name is in no row.
  int FindRow(const QString& key) const;
  // The selected data row, 0 when none.
  int Row() const;
  void SetRow(int row, int column = 0);
  // Returns the new row.
  int AppendRow(const QString& key, const QString& value);
  void DeleteRow(int row);

  // The page rules for name/value grids: Add appends an empty row and puts
  // the cursor in its name, allowed while the last row has a name; Delete
  // removes the selected row, or empties row 1 when it is the only one.
  bool CanAdd() const;
  int Add();
  bool CanDelete() const;
  void DeleteSelected();

signals:
  void StringsChanged();
  void DuplicateKeyRefused(const QString& key);

private:
  void OnItemChanged(QTableWidgetItem* item);
  QTableWidgetItem* Cell(int row, int column) const;
  void EnsureOneRow();

  bool m_keyEditable = true;
  bool m_keyUnique = true;
  bool m_updating = false;
};

// A drop-down list of the project's file sets; a stored name that is not
// among them selects nothing.
class ORVCOREGUI_EXPORT TFileSetCombo : public QComboBox {
  Q_OBJECT
public:
  explicit TFileSetCombo(QWidget* parent = nullptr);
  // Null lists nothing.
  void Populate(IOrvFileSetDesignServices* services);
  void SetFileSetName(const QString& name);
  QString FileSetName() const;
};

// What pages ask of the project's property sets. Kinds are given as one text,
// each kind name in double quotes, joined by commas; empty means every kind.
class ORVCOREGUI_EXPORT IOrvPropertySetDesignServices {
public:
  virtual ~IOrvPropertySetDesignServices() = default;
  virtual QStringList PropertySetNames(const QString& kinds) const = 0;
};

// The property-set service of the project open in the designer: the one registered where the page finds the host's
// registry (see OrvFindServices), or null.
ORVCOREGUI_EXPORT IOrvPropertySetDesignServices* OrvPropertySetDesignServices(const QObject* from);

// A drop-down list of the project's property sets of some kinds.
class ORVCOREGUI_EXPORT TPropertySetCombo : public QComboBox {
  Q_OBJECT
public:
  explicit TPropertySetCombo(QWidget* parent = nullptr);
  void Populate(IOrvPropertySetDesignServices* services, const QString& kinds = QString());
  void SetPropertySetName(const QString& name);
  QString PropertySetName() const;
};
