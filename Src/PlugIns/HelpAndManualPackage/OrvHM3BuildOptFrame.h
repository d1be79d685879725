#pragma once

#include <QString>
#include <QWidget>

class QListWidget;
class QPushButton;

// The check-list helpers the pages use on a list of checkable items.
namespace TCheckListBoxHelper {
// Appends an item with its tick; the item's index.
int AddEx(QListWidget* list, const QString& value, bool checked);
// Ticks or unticks every item, disabled ones included.
void CheckAll(QListWidget* list);
void UnCheckAll(QListWidget* list);
}  // namespace TCheckListBoxHelper

// The include options of one output: a bit mask for the Help & Manual 3
// action, a comma list of keywords and names for the later versions, where
// the user may add builds of their own and some outputs list skin options.
class THMOptionsFrame : public QWidget {
  Q_OBJECT
public:
  explicit THMOptionsFrame(QWidget* parent = nullptr);

  // Set by the pages before they switch modes.
  void SetSupportsSkins(bool value) { m_supportsSkins = value; }
  bool SupportsSkins() const { return m_supportsSkins; }
  void SetAllowAddRemove(bool value);
  bool AllowAddRemove() const { return m_allowAddRemove; }

  void SetOptions(int mask);
  int GetOptions() const;
  void SetStringOptions(const QString& text);
  QString GetStringOptions() const;

  void AddCustomBuild();
  void RemoveSelected();

  QListWidget* List() const { return m_list; }

private:
  void UpdateButtons();

  QListWidget* m_list;
  QPushButton* m_btnAdd;
  QPushButton* m_btnRemove;
  bool m_allowAddRemove = false;
  bool m_supportsSkins = false;
};
