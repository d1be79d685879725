#pragma once

#include "Core/Sdk/OrvFileSets.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TOrvAction;
class TOrvActionService;
class TOrvProject;

// Where an action sits in the tree: its index among the top-level actions,
// then among the children of each action on the way down.
using TOrvActionPath = QList<int>;

// The project open in the designer. Structural edits (add, move, indent,
// delete, paste) are made on the project-file text and the project is loaded
// again from it, because that text is the one form every action round-trips
// through; it also gives undo and the clipboard for free. A failed edit leaves
// the project as it was.
class TOrvDesignerDocument : public QObject, public IOrvFileSetDesignServices {
  Q_OBJECT
public:
  explicit TOrvDesignerDocument(const TOrvActionService& actions, QObject* parent = nullptr);
  ~TOrvDesignerDocument() override;

  TOrvProject& Project() const { return *m_project; }
  const TOrvActionService& ActionService() const { return m_actions; }
  // Empty for a project never saved.
  QString FileName() const { return m_fileName; }
  bool Modified() const { return m_revision != m_savedRevision; }
  bool CanUndo() const { return !m_undo.isEmpty(); }

  void New();
  // On failure the open project stays as it was and *error says why.
  bool Open(const QString& fileName, QString* error, QStringList* warnings = nullptr);
  bool Save(const QString& fileName, QString* error);
  QByteArray Text() const;

  TOrvAction* ActionAt(const TOrvActionPath& path) const;
  // Inserts a new action of the class after `after` (at the end when empty); the new action's path.
  TOrvActionPath AddAction(const QMetaObject* actionClass, const TOrvActionPath& after, QString* error = nullptr);
  // The project-file text of the action with its children (what Copy puts on the clipboard).
  QByteArray CopyText(const TOrvActionPath& path) const;
  // Inserts the actions of a project-file text after `after`; the path of the first one.
  TOrvActionPath Paste(const QByteArray& text, const TOrvActionPath& after, QString* error = nullptr);
  // Each returns the action's new path, empty when the move is not possible.
  TOrvActionPath MoveUp(const TOrvActionPath& path);
  TOrvActionPath MoveDown(const TOrvActionPath& path);
  // Into the previous sibling, as its last child.
  TOrvActionPath Indent(const TOrvActionPath& path);
  // Out of its parent, right after it.
  TOrvActionPath Outdent(const TOrvActionPath& path);
  bool Remove(const TOrvActionPath& path);
  bool SetEnabled(const TOrvActionPath& path, bool enabled);
  // Replaces the action (and its children) with the first action of a project-file text.
  bool ReplaceAction(const TOrvActionPath& path, const QByteArray& text, QString* error);
  // An edit made on the project objects themselves (variables, file sets); undone as one step.
  void Modify(const std::function<void(TOrvProject&)>& edit);
  // The same for an edit that may change nothing: a step only when it returns True.
  bool ModifyIf(const std::function<bool(TOrvProject&)>& edit);
  bool Undo();

  QStringList FileSetNames() const override;

signals:
  // The project objects may have been replaced: views rebuild from Project().
  void Changed();

private:
  // Loads the text into a fresh project and takes it when it loads; pushes the old text for undo.
  bool Apply(const QByteArray& text, QString* error);
  bool Load(const QByteArray& text, QString* error, QStringList* warnings = nullptr);
  void Touch(QByteArray before);

  const TOrvActionService& m_actions;
  std::unique_ptr<TOrvProject> m_project;
  QString m_fileName;
  struct TUndo {
    QByteArray text;
    int revision;
  };
  QList<TUndo> m_undo;
  int m_revision = 0;
  int m_savedRevision = 0;
  int m_nextRevision = 1;
};
