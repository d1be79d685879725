#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QListWidget;
class QTableWidget;
class TOrvNameValueGrid;

// One control of a compiler page and the property it edits.
struct TOrvCompilerField {
  enum TKind { Check, Edit, Path, File, Folder, IndexCombo, CodePage, Resources, NameValues };
  TKind kind;
  const char* control;
  const char* property;
  QString text;  // check box caption, or the row's label
  QStringList items;        // combo items
  QString caption, title, fileSpec;  // Path: EditPath's arguments
  QChar separator = u';';
  bool selectFile = false;
  bool hideBrowse = false;
  QString filter;  // File
};

// The controls of one page built from its fields; reads and writes them by property name.
class TOrvCompilerFields {
public:
  void Build(QWidget* page, QGridLayout* grid, const std::vector<TOrvCompilerField>& fields);
  void Read(TOrvAction* action);
  void Write(TOrvAction* action);
  void SetAction(TOrvAction* action) { m_action = action; }

private:
  struct TBound {
    TOrvCompilerField field;
    QWidget* widget;
  };
  std::vector<TBound> m_bound;
  TOrvAction* m_action = nullptr;
};

// A page of fields without the version panel.
class TOrvCompilerFieldsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  TOrvCompilerFieldsFrame(const QString& caption, const std::vector<TOrvCompilerField>& fields, QWidget* parent);
  QString PageName() const override { return m_caption; }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  QString m_caption;
  TOrvCompilerFields m_fields;
};

// A main page: the version panel, then the fields.
class TOrvCompilerMainFrame : public TDotNetToolBaseFrame {
  Q_OBJECT
public:
  TOrvCompilerMainFrame(const std::vector<TOrvCompilerField>& fields, QWidget* parent);
  QString PageName() const override { return QStringLiteral("Files && Directories"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  TOrvCompilerFields m_fields;
};

// The fifteen pages of the direct compilers, in tab order per language.
class TCSharpCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerMainFrame(QWidget* parent = nullptr);
};
class TCSharpCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerOptionsFrame(QWidget* parent = nullptr);
};
class TCSharpCompilerDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerDebuggingFrame(QWidget* parent = nullptr);
};
class TCSharpCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerAssembliesFrame(QWidget* parent = nullptr);
};
class TCSharpCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerResourcesFrame(QWidget* parent = nullptr);
};
class TVBDOTNETCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDOTNETCompilerMainFrame(QWidget* parent = nullptr);
};
class TVBDotNetCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerOptionsFrame(QWidget* parent = nullptr);
};
class TVBDotNetDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetDebuggingFrame(QWidget* parent = nullptr);
};
class TVBDotNetCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerAssembliesFrame(QWidget* parent = nullptr);
};
class TVBDotNetCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerResourcesFrame(QWidget* parent = nullptr);
};
class TJSharpCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerMainFrame(QWidget* parent = nullptr);
};
class TJSharpCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerOptionsFrame(QWidget* parent = nullptr);
};
class TJSharpCompilerDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerDebuggingFrame(QWidget* parent = nullptr);
};
class TJSharpCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerAssembliesFrame(QWidget* parent = nullptr);
};
class TJSharpCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerResourcesFrame(QWidget* parent = nullptr);
};

// "Choose a Code page": the code pages the host's text codec decodes, "number - name".
class TCodePageForm : public QDialog {
  Q_OBJECT
public:
  explicit TCodePageForm(QWidget* parent = nullptr);
  // The chosen code page (0 when the line does not start with a number).
  int CodePage() const;
  void accept() override;
  static QStringList CodePageLines();

private:
  QListWidget* m_list;
};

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
