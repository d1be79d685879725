#pragma once

#include <QDialog>

class QTableWidget;
class TOrvProject;

// The project's variables as a table: name, value, type and read-only flag.
// OK refuses an empty or repeated name and a value that does not fit its type.
class TOrvVariablesDialog : public QDialog {
  Q_OBJECT
public:
  explicit TOrvVariablesDialog(TOrvProject& project, QWidget* parent = nullptr);

  QTableWidget* Table() const { return m_table; }
  int AddRow(const QString& name = {}, const QString& value = {}, const QString& type = QStringLiteral("String"),
             bool readOnly = false);
  // Checks the table and, when it holds, writes it to the project; False with the reason otherwise.
  bool Store(TOrvProject& project, QString* error) const;
  void accept() override;

private:
  void FillRow(int row, const QString& name, const QString& value, const QString& type, bool readOnly);

  TOrvProject& m_project;
  QTableWidget* m_table;
};

// The project's file sets as a table: name, base folder, include and exclude
// patterns (separated by ";").
class TOrvFileSetsDialog : public QDialog {
  Q_OBJECT
public:
  explicit TOrvFileSetsDialog(TOrvProject& project, QWidget* parent = nullptr);

  QTableWidget* Table() const { return m_table; }
  int AddRow(const QString& name = {}, const QString& baseFolder = {}, const QString& includes = {},
             const QString& excludes = {});
  bool Store(TOrvProject& project, QString* error) const;
  void accept() override;

private:
  void FillRow(int row, const QStringList& cells);

  TOrvProject& m_project;
  QTableWidget* m_table;
};
