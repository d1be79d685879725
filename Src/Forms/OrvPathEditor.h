#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QDialog>
#include <QString>

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TOrvAction;

// What the browse button of the entry box opens.
enum TOrvPathEditOptions : int { poSelectDir = 0, poSelectFile = 1 };

// The editor of a separator-joined path list: one item a line, add, replace,
// delete, reorder, browse; the list is joined again on OK.
class ORVDIALOGS_EXPORT TOrvPathEdit : public QDialog {
  Q_OBJECT
public:
  TOrvPathEdit(QWidget* parent, const QString& path, QChar separator);

  QString SearchPath() const;
  QChar TheSeparator() const { return m_separator; }
  void SetTheSeparator(QChar separator) { m_separator = separator; }
  QString FileSpec() const { return m_fileSpec; }
  void SetFileSpec(const QString& fileSpec) { m_fileSpec = fileSpec; }
  TOrvPathEditOptions Options() const { return m_options; }
  void SetOptions(TOrvPathEditOptions options) { m_options = options; }
  // The action whose expressions the hints expand; may be null.
  TOrvAction* Expander() const { return m_expander; }
  void SetExpander(TOrvAction* expander) { m_expander = expander; }
  void SetTitle(const QString& title);
  void SetHelpContext(int context);
  void SetBrowseVisible(bool visible);

  // The hint of an edit control: its text expanded through the action; failed
  // is set when the expansion raised (the hint then is the error's message).
  QString HintFor(const QLineEdit& edit, bool& failed) const;

  void Add();
  void Replace();
  void Delete();
  void MoveUp();
  void MoveDown();
  void Browse();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void UpdateActions();

  QChar m_separator;
  QString m_fileSpec;
  TOrvPathEditOptions m_options = poSelectDir;
  TOrvAction* m_expander = nullptr;
  QGroupBox* m_group;
  QListWidget* m_list;
  QLineEdit* m_edit;
  QToolButton* m_browse;
  QAction* m_actReplace;
  QAction* m_actAdd;
  QAction* m_actDelete;
  QAction* m_actMoveUp;
  QAction* m_actMoveDown;
  QPushButton* m_help;
};

// Edits path in place: True and the edited list on OK, False and path unchanged on Cancel.
ORVDIALOGS_EXPORT bool EditPath(TOrvAction* action, QString& path, const QString& caption, const QString& title,
                                const QString& fileSpec, int helpContext, QChar separator, TOrvPathEditOptions options,
                                bool hideBrowseButton);
