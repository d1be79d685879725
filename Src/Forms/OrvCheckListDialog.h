#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// Edits which items of a fixed list are switched on relative to their
// defaults. Defaults are name=caption|1 or name=caption|0 lines; changes are
// name=1 or name=0 lines for the items that differ from their default.
class ORVDIALOGS_EXPORT TOrvCheckListDialog : public QDialog {
  Q_OBJECT
public:
  TOrvCheckListDialog(QWidget* parent, const QString& caption, int helpContext, const QStringList& defaults,
                      const QStringList& changed);

  QStringList List() const;
  QStringList ChangedList() const;
  void LoadDefaults();
  QListWidget* chkList() const { return m_list; }

private:
  void ApplyChanges(const QStringList& changed);

  QStringList m_defaults;
  QListWidget* m_list;
};

// True and changed replaced by the dialog's changes on OK; False and changed untouched on Cancel.
ORVDIALOGS_EXPORT bool DisplayCheckListForm(QWidget* parent, const QString& caption, int helpContext,
                                            const QStringList& list, QStringList& changed);
