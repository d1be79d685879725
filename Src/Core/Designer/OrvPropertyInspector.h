#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"
#include "Core/Sdk/TOrvAction.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TOrvActionService;
class TOrvPropertyEditor;

// The designer's property inspector: an action's published properties
// without those GetHiddenProperties names, captioned and grouped by
// GetPropertyAlias ("[Group]" lines, then Name=Caption), with the
// GetPropertyHelp text of the chosen property below. Values are set through
// the properties' setters as they are edited; a property with a registered
// editor shows its value list or opens its dialog.
class ORVCOREGUI_EXPORT TOrvPropertyInspector : public QWidget {
  Q_OBJECT
public:
  explicit TOrvPropertyInspector(const TOrvActionService* service = nullptr, QWidget* parent = nullptr);
  ~TOrvPropertyInspector() override;

  void SetAction(TOrvAction* action);
  TOrvAction* Action() const { return m_action; }

  // The shown properties in display order: ungrouped first, then group by group.
  QStringList PropertyNames() const;
  // Groups in the order the alias list names them.
  QStringList Groups() const;
  QString Caption(const QString& propertyName) const;
  QString Group(const QString& propertyName) const;
  QString Help(const QString& propertyName) const;
  // The text shown for the value.
  QString ValueText(const QString& propertyName) const;
  bool IsReadOnly(const QString& propertyName) const;
  // The editor's value list (an enumeration lists its keys).
  QStringList ValueList(const QString& propertyName) const;
  bool HasDialog(const QString& propertyName) const;

  // What typing a text into the row does; False for a read-only or unknown property.
  bool SetValueText(const QString& propertyName, const QString& text);
  // What the row's "..." button does: True when the editor changed the value.
  bool OpenEditor(const QString& propertyName);
  // Shows the property's help below the list.
  void SelectProperty(const QString& propertyName);
  QString ShownHelp() const;

  QTreeWidget* Tree() const { return m_tree; }
  // Reads every shown value again (setters may change other properties).
  void RefreshValues();

signals:
  void PropertyChanged(const QString& propertyName);

private:
  struct TRow {
    QString name;
    QString caption;
    QString group;
    QString help;
    QTreeWidgetItem* item = nullptr;
    QWidget* editor = nullptr;
  };

  void Rebuild();
  const TRow* Find(const QString& propertyName) const;
  std::unique_ptr<TOrvPropertyEditor> CreateEditor(const QString& propertyName) const;
  QWidget* CreateValueWidget(TRow& row);
  void ShowValue(const TRow& row);
  void Changed(const QString& propertyName);
  void OnCurrentItemChanged(QTreeWidgetItem* current);

  const TOrvActionService* m_service;
  QPointer<TOrvAction> m_action;
  QMetaObject::Connection m_actionDestroyed;
  QTreeWidget* m_tree;
  QLabel* m_help;
  QList<TRow> m_rows;
  QStringList m_groups;
  bool m_showing = false;
};
