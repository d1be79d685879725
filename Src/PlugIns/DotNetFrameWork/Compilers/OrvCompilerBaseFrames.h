#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"

#include <QStringList>

#include <functional>
#include <vector>

class QGridLayout;

// One control of a compiler page and the property it edits.
struct TOrvCompilerField {
  enum TKind { Check, Edit, Path, File, Folder, IndexCombo, CodePage, Resources, NameValues };
  TKind kind;
  const char* control;
  const char* property;
  QString text;                      // check box caption, or the row's label
  QStringList items;                 // combo items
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
