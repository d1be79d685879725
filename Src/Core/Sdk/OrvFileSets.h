#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvProjectObjects.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrvAction;
class TOrvServiceRegistry;

// A file set as actions use it: acquired by name as "FileSetObject" through
// the project-object service, refreshed for the acting action, then read.
class ORVCORE_EXPORT IOrvFileSet : public IOrvProjectObject {
public:
  // Lists the files anew. Expressions in the base folder and the patterns are
  // expanded by the action when one is given. False with the reason otherwise.
  virtual bool Refresh(TOrvAction* action, QString* error = nullptr) = 0;
  // True once the files have been listed.
  virtual bool IsRefreshed() const = 0;
  // Full paths, in listing order.
  virtual QStringList Files() = 0;
  virtual int FileCount() = 0;
  virtual qint64 TotalBytes() = 0;
  // The expanded, absolute base folder of the last listing.
  virtual QString BaseFolder() = 0;
  // The files joined by the separator.
  virtual QString Text(const QString& separator) = 0;
};

// What pages ask of the project's file sets.
class ORVCORE_EXPORT IOrvFileSetDesignServices {
public:
  virtual ~IOrvFileSetDesignServices() = default;
  virtual QStringList FileSetNames() const = 0;
};

// Expands an expression for a file set refreshed without an action; throws
// EExpandError when it cannot.
using TOrvFileSetExpander = std::function<QString(const QString& text)>;

// A named set of files below a base folder. Patterns are relative to the base
// folder, separated by "/": "*" and "?" match within a name, "**" any number
// of folders; a pattern ending in "/" means everything below that folder.
// A file is in the set when an include pattern matches it and no exclude does.
class ORVCORE_EXPORT TOrvFileSet : public IOrvFileSet {
public:
  TOrvFileSet(const QString& name, const QString& baseFolder, const QStringList& includes = {},
              const QStringList& excludes = {});

  const QString& Name() const { return m_name; }
  // The base folder as written, expressions unexpanded; empty means the project folder.
  const QString& BaseFolderExpression() const { return m_baseFolder; }
  const QStringList& Includes() const { return m_includes; }
  const QStringList& Excludes() const { return m_excludes; }
  void SetBaseFolder(const QString& baseFolder) { m_baseFolder = baseFolder; }
  void SetIncludes(const QStringList& patterns) { m_includes = patterns; }
  void SetExcludes(const QStringList& patterns) { m_excludes = patterns; }

  // Used when refreshed without an action: expansion and the folder that a
  // relative base folder is taken from (the working folder when empty).
  void SetExpander(TOrvFileSetExpander expander) { m_expander = std::move(expander); }
  void SetProjectDir(const QString& dir) { m_projectDir = dir; }
  // The reason the last listing failed, empty after a successful one.
  const QString& LastError() const { return m_lastError; }

  QString ObjectName() const override { return m_name; }
  QString ObjectType() const override { return QString::fromLatin1(OrvFileSetObjectType); }
  // The files joined by CR LF. A set never listed is listed on first reading.
  QString AsText() override;

  bool Refresh(TOrvAction* action, QString* error = nullptr) override;
  bool IsRefreshed() const override { return m_refreshed; }
  QStringList Files() override;
  int FileCount() override;
  qint64 TotalBytes() override;
  QString BaseFolder() override;
  QString Text(const QString& separator) override;

  // Whether a relative path (separated by "/") matches a pattern.
  static bool Matches(const QString& pattern, const QString& relativePath);
  // False with the reason for a pattern that is empty, absolute or leaves the base folder.
  static bool IsValidPattern(const QString& pattern, QString* error = nullptr);

private:
  void EnsureListed();

  QString m_name;
  QString m_baseFolder;
  QStringList m_includes;
  QStringList m_excludes;
  TOrvFileSetExpander m_expander;
  QString m_projectDir;

  bool m_attempted = false;
  bool m_refreshed = false;
  QString m_expandedBase;
  QStringList m_files;
  qint64 m_totalBytes = 0;
  QString m_lastError;
};

// The project's file sets, as read from and written to the project file:
//   <filesets><fileset name="Sources" basedir="%SRC%"><include>**/*.txt</include>
//   <exclude>tmp/*</exclude></fileset></filesets>
// It is the project-object service actions acquire file sets from and the
// design service pages list their names from.
class ORVCORE_EXPORT TOrvFileSetList : public IOrvProjectObjectService, public IOrvFileSetDesignServices {
public:
  TOrvFileSetList();
  ~TOrvFileSetList() override;
  TOrvFileSetList(const TOrvFileSetList&) = delete;
  TOrvFileSetList& operator=(const TOrvFileSetList&) = delete;

  // Takes ownership; False (and the set is dropped) when the name is taken.
  bool Add(std::unique_ptr<TOrvFileSet> fileSet);
  // Names compare without regard to case.
  TOrvFileSet* Find(const QString& name) const;
  bool Remove(const QString& name);
  void Clear();
  int Count() const { return static_cast<int>(m_sets.size()); }
  TOrvFileSet* At(int index) const { return m_sets.at(static_cast<size_t>(index)).get(); }

  // Given to every set, present and added later.
  void SetExpander(const TOrvFileSetExpander& expander);
  void SetProjectDir(const QString& dir);

  IOrvProjectObject* AcquireObject(const QString& name, const QString& type) override;
  void ReleaseObject(IOrvProjectObject* object) override;
  QStringList FileSetNames() const override;

private:
  std::vector<std::unique_ptr<TOrvFileSet>> m_sets;
  QHash<QString, TOrvFileSet*> m_byName;  // case-folded names: a project may hold a great many
  TOrvFileSetExpander m_expander;
  QString m_projectDir;
};

// The action's own project-object service when it lists file sets, else the
// IOrvFileSetDesignServices registered with its run's services, else the one
// in `designer` (the registry the designer's window carries); null when none.
ORVCORE_EXPORT IOrvFileSetDesignServices* OrvFileSetDesignServicesFor(const TOrvAction* action,
                                                                      const TOrvServiceRegistry* designer = nullptr);
