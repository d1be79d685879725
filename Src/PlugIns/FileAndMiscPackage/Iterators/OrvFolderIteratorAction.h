#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvBaseIterator.h"

#include <QStringList>

#include <atomic>

// Runs its children once per folder below a starting folder, a folder
// directly followed by all of its descendants when recursing.
class TFolderIterator : public TOrvBaseIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.folder.iterator")
  Q_CLASSINFO("DisplayName", "Folder Iterator")
  Q_CLASSINFO("HelpTopic", "3210")
  Q_CLASSINFO("QuickHelp", "Plugins\\FolderIterator.html")
  Q_CLASSINFO("Icon", "FOLDERITERATOR")
  // The base's variable under this iterator's own name.
  Q_PROPERTY(TVariableName VariableName READ OrvVariable WRITE SetOrvVariable)
  Q_PROPERTY(QString StartingFolder MEMBER m_startingFolder)
  Q_PROPERTY(bool Recurse READ Recurse WRITE SetRecurse)
  Q_PROPERTY(bool IncludeFolderPath READ IncludeFolderPath WRITE SetIncludeFolderPath)
  Q_PROPERTY(bool IncludeHiddenSystem MEMBER m_includeHiddenSystem)
public:
  Q_INVOKABLE explicit TFolderIterator(QObject* parent = nullptr);

  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void StopSignalled() override;
  void ResetBuildStatus() override;

  bool Recurse() const { return m_recurse; }
  // True also sets IncludeFolderPath.
  void SetRecurse(bool value);
  bool IncludeFolderPath() const { return m_includeFolderPath; }
  // False also clears Recurse.
  void SetIncludeFolderPath(bool value);

  const QStringList& Entries() const { return m_entries; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;
  void AfterLastIteration() override;

private:
  void ListFolders(const QString& root);
  static TOrvPropertyTable PropertyTable();

  QString m_startingFolder;
  bool m_recurse = false;
  bool m_includeFolderPath = true;
  bool m_includeHiddenSystem = false;

  // Run-time state.
  QStringList m_entries;
  std::atomic<bool> m_stopped{false};  // set from the thread that stops
};
