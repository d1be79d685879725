#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvBaseIterator.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

// Runs its children once per file or folder found by a wildcard
// file spec (optionally in all subfolders) or listed by a project file
// set, which may be refreshed before the first and after every iteration.
class TCustomFileIterator : public TOrvBaseIterator {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER m_fileSpec)
  Q_PROPERTY(bool Recurse READ Recurse WRITE SetRecurse)
  Q_PROPERTY(bool IncludeFilePath READ IncludeFilePath WRITE SetIncludeFilePath)
  Q_PROPERTY(int FileCount READ FileCount)
  Q_PROPERTY(int FileIndex READ FileIndex)
  Q_PROPERTY(bool FindAnyFile MEMBER m_findAnyFile)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(bool FileSetRefreshBefore MEMBER m_fileSetRefreshBefore)
  Q_PROPERTY(bool FileSetRefreshAfterEach MEMBER m_fileSetRefreshAfterEach)
  Q_PROPERTY(bool StrictExtensionMatch MEMBER m_strictExtensionMatch)
  Q_PROPERTY(bool IncludeRelativePath READ IncludeRelativePath WRITE SetIncludeRelativePath)
  Q_PROPERTY(TIncludedAttributes IncludedAttributes MEMBER m_includedAttributes)
  // The older form of IncludedAttributes, read by old projects and never written.
  Q_PROPERTY(bool DirectoriesOnly READ DirectoriesOnly WRITE SetDirectoriesOnly STORED false)
public:
  enum TIncludedAttributes : int { iaFilesOnly = 0, iaDirectoriesOnly = 1, iaFilesAndDirectories = 2 };
  Q_ENUM(TIncludedAttributes)

  explicit TCustomFileIterator(QObject* parent = nullptr);

  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void StopSignalled() override;
  void ResetBuildStatus() override;

  bool Recurse() const { return m_recurse; }
  // True also sets IncludeFilePath.
  void SetRecurse(bool value);
  bool IncludeFilePath() const { return m_includeFilePath; }
  // False also clears Recurse; True clears IncludeRelativePath.
  void SetIncludeFilePath(bool value);
  int FileCount() const { return static_cast<int>(m_entries.size()); }
  int FileIndex() const { return GetCurrentIteration() - 1; }
  bool IncludeRelativePath() const { return m_includeRelativePath; }
  // True also clears IncludeFilePath (and with it Recurse).
  void SetIncludeRelativePath(bool value);
  bool DirectoriesOnly() const { return m_includedAttributes == iaDirectoriesOnly; }
  void SetDirectoriesOnly(bool value) { m_includedAttributes = value ? iaDirectoriesOnly : iaFilesOnly; }

  // The entries of the current loop.
  const QStringList& Entries() const { return m_entries; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;
  void AfterEachIteration() override;
  void AfterLastIteration() override;

  // Settings; derived iterators read them too.
  QString m_fileSpec;
  bool m_recurse = false;
  bool m_includeFilePath = true;
  bool m_findAnyFile = false;
  bool m_useFileSet = false;
  QString m_fileSetName;
  bool m_fileSetRefreshBefore = true;
  bool m_fileSetRefreshAfterEach = false;
  bool m_strictExtensionMatch = false;
  bool m_includeRelativePath = false;
  TIncludedAttributes m_includedAttributes = iaFilesAndDirectories;

private:
  bool Stopped() const;
  void Search(const QString& spec);
  // Fills the entries from the file set; refresh is False for the first fill.
  void FillFromFileSet(bool refresh);
  // The same, with failures other than the iterator's own worded for the log.
  void FillFromFileSetChecked(bool refresh);
  QString EntryForm(const QString& path, const QString& baseFolder) const;
  void LogEntries();
  TOrvPropertyTable PropertyTable();

  // Run-time state.
  QStringList m_entries;
  std::atomic<bool> m_stopped{false};  // set from the thread that stops
};

class TFileIterator : public TCustomFileIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.iterator")
  Q_CLASSINFO("DisplayName", "File/Fileset Iterator")
  Q_CLASSINFO("HelpTopic", "950")
  Q_CLASSINFO("QuickHelp", "Plugins\\FileIterator.html")
  Q_CLASSINFO("Icon", "HFILEITERATOR")
public:
  Q_INVOKABLE explicit TFileIterator(QObject* parent = nullptr);
};
