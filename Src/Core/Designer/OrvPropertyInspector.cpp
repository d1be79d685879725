/*
 * Shows an action's Qt properties as rows of a two-column tree and writes the user's edits back to
 * the action. SetAction leads to Rebuild, which asks the action for its hidden names, aliases and
 * help, creates the rows with their value widgets and has RefreshValues fill them. An edit passes
 * through SetValueText or OpenEditor, and Changed then reads the rows again before it emits
 * PropertyChanged. While the shared flag m_showing is set, signals from the value widgets write
 * nothing. A property editor found by the service takes precedence over the generic text
 * conversion.
 */
#include "Core/Designer/OrvPropertyInspector.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

// The lookup matches case exactly, unlike Find. An unknown name gives index -1 and so an invalid
// QMetaProperty, which answers false to isWritable.
QMetaProperty PropertyOf(const QObject* object, const QString& name) {
  const QMetaObject* meta = object->metaObject();
  return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

// "Name=text" lines into a map keyed by the lower-case name.
QHash<QString, QString> NameValueLines(const QStringList& lines) {
  QHash<QString, QString> out;
  for (const QString& line : lines) {
    // Only the first '=' splits, so "Url=a=b" gives url -> "a=b". Lines without '=' or with
    // nothing before it are dropped, and a repeated name keeps its last text.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) out.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1));
  }
  return out;
}

}  // namespace

TOrvPropertyInspector::TOrvPropertyInspector(const TOrvActionService* service, QWidget* parent)
    : QWidget(parent), m_service(service), m_tree(new QTreeWidget(this)), m_help(new QLabel(this)) {
  m_tree->setObjectName(QStringLiteral("treProperties"));
  m_tree->setColumnCount(2);
  m_tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  m_tree->header()->setStretchLastSection(true);
  m_help->setObjectName(QStringLiteral("lblHelp"));
  m_help->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_tree, 1);
  layout->addWidget(m_help);
  connect(m_tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { OnCurrentItemChanged(current); });
}

TOrvPropertyInspector::~TOrvPropertyInspector() = default;

void TOrvPropertyInspector::SetAction(TOrvAction* action) {
  // Without this, the end of a previously shown action would still clear the rows of the current
  // one. Disconnecting an empty connection does nothing.
  disconnect(m_actionDestroyed);
  m_action = action;
  // The rows read the action whenever a value widget changes: an action
  // deleted while shown must take its rows with it.
  if (action)
    m_actionDestroyed = connect(action, &QObject::destroyed, this, [this] {
      // With a null action Rebuild stops after clearing, which leaves an empty tree.
      m_action = nullptr;
      Rebuild();
    });
  Rebuild();
}

void TOrvPropertyInspector::Rebuild() {
  // The rows hold bare pointers to items and widgets that belong to the tree, so m_rows has to be
  // emptied together with it.
  m_tree->clear();
  m_rows.clear();
  m_groups.clear();
  m_help->clear();
  if (!m_action) return;

  QStringList hiddenList;
  m_action->GetHiddenProperties(hiddenList);
  QSet<QString> hidden;
  for (const QString& name : hiddenList) hidden.insert(name.trimmed().toLower());
  QStringList aliasLines;
  m_action->GetPropertyAlias(aliasLines);
  QHash<QString, std::pair<QString, QString>> aliases;  // name -> (caption, group)
  // A "[Group]" line applies to the aliases after it until the next such line; "[]" goes back to
  // no group. With "[Size]" and then "W=Width", the map gets w -> (Width, Size).
  QString group;
  for (const QString& raw : aliasLines) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      group = line.mid(1, line.size() - 2).trimmed();
      if (!group.isEmpty() && !m_groups.contains(group)) m_groups << group;
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) aliases.insert(line.left(eq).trimmed().toLower(), {line.mid(eq + 1).trimmed(), group});
  }
  QStringList helpLines;
  m_action->GetPropertyHelp(helpLines);
  const QHash<QString, QString> help = NameValueLines(helpLines);

  const QMetaObject* meta = m_action->metaObject();
  QList<TRow> ungrouped;
  QHash<QString, QList<TRow>> grouped;
  // Starting at QObject's own count skips objectName but keeps what the action's base classes
  // below QObject declare.
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const QString name = QString::fromLatin1(property.name());
    if (!property.isReadable() || hidden.contains(name.toLower())) continue;
    TRow row;
    row.name = name;
    const auto alias = aliases.constFind(name.toLower());
    // An alias with an empty caption, such as "W=", still puts the property in its group, but the
    // row shows the property's own name.
    row.caption = alias != aliases.cend() && !alias->first.isEmpty() ? alias->first : name;
    row.group = alias != aliases.cend() ? alias->second : QString();
    row.help = help.value(name.toLower());
    (row.group.isEmpty() ? ungrouped : grouped[row.group]).append(row);
  }

  // Signals sent by widgets while they are being built must not reach the action's setters.
  m_showing = true;
  const auto add = [this](TRow row, QTreeWidgetItem* parentItem) {
    row.item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
    row.item->setText(0, row.caption);
    row.item->setData(0, Qt::UserRole, row.name);
    row.item->setToolTip(0, row.help);
    // The row must be in m_rows before its widget is made: CreateValueWidget calls IsReadOnly and
    // ValueList, which look the row up with Find and would take a missing one for unknown and so
    // read-only. The reference to the stored row holds only until the next append.
    m_rows.append(row);
    TRow& stored = m_rows.last();
    stored.editor = CreateValueWidget(stored);
    m_tree->setItemWidget(stored.item, 1, stored.editor);
  };
  for (const TRow& row : ungrouped) add(row, nullptr);
  QStringList shownGroups;
  for (const QString& g : m_groups) {
    // A group whose properties are all hidden or absent gets no heading, and m_groups is cut down
    // to the shown ones below.
    if (!grouped.contains(g)) continue;
    shownGroups << g;
    auto* groupItem = new QTreeWidgetItem(m_tree);
    groupItem->setText(0, g);
    QFont font = groupItem->font(0);
    font.setBold(true);
    groupItem->setFont(0, font);
    groupItem->setFirstColumnSpanned(true);
    for (const TRow& row : grouped.value(g)) add(row, groupItem);
    groupItem->setExpanded(true);
  }
  m_groups = shownGroups;
  // Captions are read in full; the values take what is left.
  m_tree->resizeColumnToContents(0);
  m_showing = false;
  RefreshValues();
}

// The result points into m_rows, so it is good only until the next Rebuild. Case is ignored, and
// without an action no name is found.
const TOrvPropertyInspector::TRow* TOrvPropertyInspector::Find(const QString& propertyName) const {
  if (!m_action) return nullptr;
  for (const TRow& row : m_rows)
    if (row.name.compare(propertyName, Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}

// Makes a new editor for each call, owned by the caller. Null means that the generic handling
// applies: no service, no action, no registered class, or a class that yields no
// TOrvPropertyEditor, in which case the made object is deleted here.
std::unique_ptr<TOrvPropertyEditor> TOrvPropertyInspector::CreateEditor(const QString& propertyName) const {
  if (!m_service || !m_action) return nullptr;
  TOrvClass editorClass = m_service->FindPropertyEditor(m_action->metaObject(), propertyName);
  if (!editorClass) return nullptr;
  QObject* object = editorClass->newInstance();
  auto* editor = qobject_cast<TOrvPropertyEditor*>(object);
  if (!editor) delete object;
  return std::unique_ptr<TOrvPropertyEditor>(editor);
}

QStringList TOrvPropertyInspector::PropertyNames() const {
  QStringList names;
  for (const TRow& row : m_rows) names << row.name;
  return names;
}

QStringList TOrvPropertyInspector::Groups() const { return m_groups; }

QString TOrvPropertyInspector::Caption(const QString& propertyName) const {
  const TRow* row = Find(propertyName);
  return row ? row->caption : QString();
}

QString TOrvPropertyInspector::Group(const QString& propertyName) const {
  const TRow* row = Find(propertyName);
  return row ? row->group : QString();
}

QString TOrvPropertyInspector::Help(const QString& propertyName) const {
  const TRow* row = Find(propertyName);
  return row ? row->help : QString();
}

// Without a setter, or named by the action as one the user only looks at.
bool TOrvPropertyInspector::IsReadOnly(const QString& propertyName) const {
  // An unknown name counts as read-only, so SetValueText and OpenEditor refuse it as well.
  if (!Find(propertyName) || !PropertyOf(m_action, propertyName).isWritable()) return true;
  QStringList readOnly;
  // The action is asked on each call, so a changed answer affects SetValueText at once, while the
  // row keeps the kind of widget chosen in Rebuild.
  m_action->GetReadOnlyProperties(readOnly);
  for (const QString& name : readOnly)
    if (name.trimmed().compare(propertyName, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString TOrvPropertyInspector::ValueText(const QString& propertyName) const {
  if (!Find(propertyName)) return QString();
  if (auto editor = CreateEditor(propertyName)) return editor->GetValueText(m_action, propertyName);
  const QMetaProperty property = PropertyOf(m_action, propertyName);
  const QVariant value = property.read(m_action);
  // A list shows on one line here; it is edited by its own editor.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral("; "));
  return OrvPropertyToText(property, value);
}

QStringList TOrvPropertyInspector::ValueList(const QString& propertyName) const {
  if (!Find(propertyName)) return {};
  if (auto editor = CreateEditor(propertyName)) {
    QStringList values;
    // An editor without eaValueList gives an empty list even for an enumeration; the keys below
    // are used only when there is no editor.
    if (editor->GetAttributes() & eaValueList) editor->GetValues(m_action, propertyName, values);
    return values;
  }
  const QMetaProperty property = PropertyOf(m_action, propertyName);
  QStringList values;
  // Flag types are left out because one value can combine several keys, which a choice of single
  // keys can't express.
  if (property.isEnumType() && !property.isFlagType()) {
    const QMetaEnum enumerator = property.enumerator();
    for (int i = 0; i < enumerator.keyCount(); ++i) values << QString::fromLatin1(enumerator.key(i));
  }
  return values;
}

bool TOrvPropertyInspector::HasDialog(const QString& propertyName) const {
  auto editor = CreateEditor(propertyName);
  return editor && (editor->GetAttributes() & eaDialog);
}

bool TOrvPropertyInspector::SetValueText(const QString& propertyName, const QString& text) {
  const TRow* row = Find(propertyName);
  if (!row || IsReadOnly(propertyName)) return false;
  // The copy outlives the row, which a Rebuild set off by the setter or by a PropertyChanged
  // handler would remove. It also has the declared spelling, which PropertyOf needs.
  const QString name = row->name;
  if (auto editor = CreateEditor(name)) {
    // On this path True means that the text was handed to the editor; without an editor, both the
    // conversion and the write have to succeed.
    editor->SetValueText(m_action, name, text);
    Changed(name);
    return true;
  }
  const QMetaProperty property = PropertyOf(m_action, name);
  // Lists are not typed in as one line.
  QVariant value;
  const bool ok = property.typeId() != QMetaType::QStringList && OrvPropertyFromText(property, text, value) &&
                  property.write(m_action, value);
  if (ok) Changed(name);
  return ok;
}

bool TOrvPropertyInspector::OpenEditor(const QString& propertyName) {
  const TRow* row = Find(propertyName);
  if (!row || IsReadOnly(propertyName)) return false;
  const QString name = row->name;
  auto editor = CreateEditor(name);
  // The order matters: Edit runs only for an editor that offers a dialog, and when it answers
  // False nothing is refreshed or announced.
  if (!editor || !(editor->GetAttributes() & eaDialog) || !editor->Edit(m_action, name, this)) return false;
  Changed(name);
  return true;
}

void TOrvPropertyInspector::SelectProperty(const QString& propertyName) {
  // Making the item current fires currentItemChanged, and that is what puts the help text in the
  // label.
  if (const TRow* row = Find(propertyName)) m_tree->setCurrentItem(row->item);
}

QString TOrvPropertyInspector::ShownHelp() const { return m_help->text(); }

void TOrvPropertyInspector::OnCurrentItemChanged(QTreeWidgetItem* current) {
  // Group headings carry no name in UserRole, so Find gets an empty string and the help is
  // cleared.
  const TRow* row = current ? Find(current->data(0, Qt::UserRole).toString()) : nullptr;
  m_help->setText(row ? row->help : QString());
}

void TOrvPropertyInspector::Changed(const QString& propertyName) {
  // Refreshing comes first so that listeners already find the new values in the rows, including
  // those another setter changed along the way.
  RefreshValues();
  emit PropertyChanged(propertyName);
}

// The cases run from most to least specific: read-only label, combo box, check box, spin box, then
// a line edit for the rest. An editor without a value list always ends at the line edit, even for
// a Bool or Int property, since its text need not be a plain value.
QWidget* TOrvPropertyInspector::CreateValueWidget(TRow& row) {
  const QString name = row.name;
  const QMetaProperty property = PropertyOf(m_action, name);
  auto editor = CreateEditor(name);
  const int attributes = editor ? editor->GetAttributes() : eaNone;
  QWidget* value = nullptr;
  if (IsReadOnly(name)) {
    auto* label = new QLabel;
    label->setEnabled(false);
    value = label;
  } else if ((attributes & eaValueList) || (!editor && property.isEnumType() && !property.isFlagType())) {
    auto* combo = new QComboBox;
    // Value-list editors take typed text as well; enumerations only their keys.
    combo->setEditable((attributes & eaValueList) != 0);
    combo->addItems(ValueList(name));
    connect(combo, &QComboBox::textActivated, this, [this, name](const QString& text) {
      if (!m_showing) SetValueText(name, text);
    });
    if (combo->lineEdit())
      connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, name, combo] {
        // editingFinished also comes when the field merely loses focus, so the comparison avoids
        // writing and announcing a value that did not change.
        if (!m_showing && combo->currentText() != ValueText(name)) SetValueText(name, combo->currentText());
      });
    value = combo;
  } else if (!editor && property.typeId() == QMetaType::Bool) {
    auto* check = new QCheckBox;
    connect(check, &QCheckBox::toggled, this, [this, name](bool on) {
      // toggled is sent for setChecked too, so without the m_showing test a refresh would write
      // back what it just read.
      if (!m_showing) SetValueText(name, on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    value = check;
  } else if (!editor && property.typeId() == QMetaType::Int) {
    auto* spin = new QSpinBox;
    // The default range of 0 to 99 would clamp the display: a value of 250 would appear as 99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    connect(spin, &QSpinBox::editingFinished, this, [this, name, spin] {
      if (!m_showing) SetValueText(name, QString::number(spin->value()));
    });
    value = spin;
  } else {
    auto* edit = new QLineEdit;
    // Without an editor a list appears joined by "; " and SetValueText refuses it, so the field
    // only shows it.
    edit->setReadOnly(!editor && property.typeId() == QMetaType::QStringList);
    connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
      if (!m_showing && !edit->isReadOnly() && edit->text() != ValueText(name)) SetValueText(name, edit->text());
    });
    value = edit;
  }
  // ShowValue finds the widget by this name, also when it sits in the box made below.
  value->setObjectName(QStringLiteral("value_") + name);
  if (!(attributes & eaDialog) || IsReadOnly(name)) return value;
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(value, 1);
  auto* button = new QToolButton(box);
  button->setObjectName(QStringLiteral("edit_") + name);
  button->setText(QStringLiteral("..."));
  layout->addWidget(button);
  connect(button, &QToolButton::clicked, this, [this, name] { OpenEditor(name); });
  return box;
}

void TOrvPropertyInspector::RefreshValues() {
  // Restoring the earlier state instead of clearing the flag keeps an outer refresh protected if
  // this one runs inside it.
  const bool wasShowing = m_showing;
  m_showing = true;
  for (const TRow& row : m_rows) ShowValue(row);
  m_showing = wasShowing;
}

void TOrvPropertyInspector::ShowValue(const TRow& row) {
  QWidget* widget = row.editor;
  if (!widget) return;
  // A row with a dialog button stores the surrounding box, so the real value widget is looked up
  // among its children.
  if (widget->objectName() != QStringLiteral("value_") + row.name)
    widget = widget->findChild<QWidget*>(QStringLiteral("value_") + row.name);
  const QString text = ValueText(row.name);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // MatchFixedString ignores case. A text that is not in the list gives -1, which leaves a fixed
    // combo box without a selection, while an editable one shows the text as it is.
    const int index = combo->findText(text, Qt::MatchFixedString);
    if (combo->isEditable())
      combo->setEditText(text);
    else
      combo->setCurrentIndex(index);
  } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    check->setChecked(text == QLatin1String("True"));
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    spin->setValue(text.toInt());
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  }
}
