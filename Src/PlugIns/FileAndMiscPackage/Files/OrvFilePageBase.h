#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QString>
#include <QToolButton>
#include <QWidget>

class QLineEdit;

class QGridLayout;
class TOrvAction;

// What the file and folder pages share: a caption, the action class they
// edit (a page handed another class reads and writes nothing), one binder,
// and edits with browse buttons.
class TOrvFilePageBase : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  TOrvFilePageBase(const QString& caption, const QMetaObject& actionClass, QWidget* parent);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return m_caption; }

protected:
  // Called before the binder reads, to fill lists from the action.
  virtual void BeforeRead(TOrvAction* action);
  bool Accepts(TOrvAction* action) const;

  // A browse button on edit: the file dialog (title and filter) or, with an
  // empty filter, the folder dialog titled title.
  QToolButton* AddBrowse(QLineEdit* edit, const char* name, const QString& title, const QString& filter = {},
                         bool folderWithSlash = false);
  // An edit with its label and browse button on one row of grid.
  QLineEdit* AddPathRow(QGridLayout* grid, int row, const QString& label, const char* name, const QString& hint);

  TOrvPageBinder m_binder;

private:
  QString m_caption;
  const QMetaObject* m_actionClass;
};

inline const QString kOrvFileTitle = QStringLiteral("Select File");
inline const QString kOrvFileFilter = QStringLiteral("All Files (*.*)|*.*");
inline const QString kOrvFileFilterTight = QStringLiteral("All Files(*.*)|*.*");
inline const QString kOrvFolderTitle = QStringLiteral("Select Directory");
