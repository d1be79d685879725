#pragma once

#include "Core/Base/OrvTypes.h"
#include "Forms/OrvDialogsExport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Raised for a selection line that does not parse, an index outside a list,
// a selection file that cannot be read and a regular expression that does not compile.
class ORVDIALOGSMODEL_EXPORT EFileSelectionError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// One include rule: a file, or a folder with a pattern, and the folder on the
// target medium it goes to. Its text form is the seven-field selection line.
class ORVDIALOGSMODEL_EXPORT TFileSelection {
public:
  TFileSelection() = default;
  // Parses one selection line; the empty text gives the default entry.
  explicit TFileSelection(const QString& line);

  QString Path() const { return m_path; }
  void SetPath(const QString& path) { m_path = path; }
  bool IsFolder() const { return m_isFolder; }
  void SetIsFolder(bool isFolder) { m_isFolder = isFolder; }
  bool Recurse() const { return m_recurse; }
  void SetRecurse(bool recurse) { m_recurse = recurse; }
  QString Size() const { return m_size; }
  void SetSize(const QString& size) { m_size = size; }
  // Normalising read: a FILE entry drops its pattern, a FOLDER entry without one gets "*.*".
  QString RegExprPattern();
  void SetRegExprPattern(const QString& pattern) { m_regExprPattern = pattern; }
  bool IsRegExpr() const { return m_isRegExpr; }
  void SetIsRegExpr(bool isRegExpr) { m_isRegExpr = isRegExpr; }
  QString Destination() const { return m_destination; }
  void SetDestination(const QString& destination) { m_destination = destination; }

  // The path, followed by " <pattern>" when there is a pattern.
  static QString GenerateSelectionString(const QString& path, const QString& regExpr);
  QString Selection();
  // The seven-field selection line.
  QString AsString();

  // Appends the files the entry stands for (hidden ones included for a folder).
  void ProcessSelection(QStringList& list);
  // Appends the matching files below aPath: the folder's own files in listing
  // order, then each subfolder's depth-first when aRecurse.
  static void ProcessFolder(QStringList& list, const QString& aPath, const QString& aRegExprPattern, bool aRecurse,
                            bool aIsRegExpr, bool aIncludeHidden);

private:
  QString m_path;
  bool m_isFolder = false;
  bool m_recurse = false;
  QString m_size;
  QString m_regExprPattern;
  bool m_isRegExpr = false;
  QString m_destination = QStringLiteral("\\");
};

// A line of a selection text that could not be read as given.
struct TFileSelectionProblem {
  int line = 0;  // 1-based
  QString text;  // the line as given
  QString message;
  bool kept = false;  // the line still became an entry (a warning, not an error)
};

// The ordered entries of a file selection; the list owns them and hands out
// borrowed pointers.
class ORVDIALOGSMODEL_EXPORT TFileSelectionList {
public:
  TFileSelectionList() = default;
  // One entry per line; the first line that does not parse raises, naming its number and text.
  explicit TFileSelectionList(const QStringList& lines);
  // Loads a selection file (see ReadSelectionFile), then as from lines.
  explicit TFileSelectionList(const QString& fileName);
  TFileSelectionList(const TFileSelectionList&) = delete;
  TFileSelectionList& operator=(const TFileSelectionList&) = delete;

  // Reads every line it can and reports the others in problems instead of
  // failing the whole text; also flags values that read as a default
  // (a recursion flag other than YES/NO, a regular expression that does not compile).
  static std::unique_ptr<TFileSelectionList> FromLines(const QStringList& lines,
                                                       std::vector<TFileSelectionProblem>& problems);

  TFileSelection* AddSelection(const QString& line);
  bool DoesSelectionExist(const QString& fullPath, const QString& destination) const;
  TFileSelection* FindSelection(const QString& fullPath, const QString& destination) const;
  void DeleteSelection(const QString& fullPath, const QString& destination);
  // Raises "Index out of bounds" outside 0..count-1.
  TFileSelection* GetSelectionAtIndex(int index) const;
  TFileSelection* Selection(int index) const { return GetSelectionAtIndex(index); }
  int GetSelectionCount() const { return int(m_selections.size()); }
  int SelectionCount() const { return GetSelectionCount(); }

  void SaveSelections(QStringList& list) const;
  // UTF-16LE with a byte-order mark, each line ended by CR LF; written through a temporary file.
  void SaveSelectionsToFile(const QString& fileName) const;
  // A new list of the caller's, each entry re-created from its own line.
  std::unique_ptr<TFileSelectionList> Clone() const;

private:
  std::vector<std::unique_ptr<TFileSelection>> m_selections;
};

// The lines of a selection file: the encoding its byte-order mark names
// (UTF-16 either order, UTF-8), else the system's locale encoding. Raises when unreadable.
ORVDIALOGSMODEL_EXPORT QStringList ReadSelectionFile(const QString& fileName);
