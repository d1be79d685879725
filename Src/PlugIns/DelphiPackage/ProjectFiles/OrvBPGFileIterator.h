#pragma once

#include "Core/Sdk/TOrvBaseIterator.h"

#include <QStringList>

// Runs its children once per project of a project group (".bpg"), with the
// iterator variable holding the project's source path.
class TCustomBPGFileIterator : public TOrvBaseIterator {
  Q_OBJECT
  // The base's variable, stored under this iterator's own name only.
  Q_PROPERTY(TVariableName OrvVariable READ OrvVariable WRITE SetOrvVariable STORED false)
  Q_PROPERTY(QString BPGFile MEMBER m_bpgFile)
  Q_PROPERTY(TVariableName Variable READ OrvVariable WRITE SetOrvVariable)
public:
  explicit TCustomBPGFileIterator(QObject* parent = nullptr);

  void GetHiddenProperties(QStringList& list) override;
  void ResetBuildStatus() override;

  const QStringList& Projects() const { return m_projects; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;

private:
  QString m_bpgFile;
  QStringList m_projects;  // run-time state
};

class TBPGFileIterator : public TCustomBPGFileIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.bpg.iterator")
  Q_CLASSINFO("DisplayName", "BPG File Iterator")
  Q_CLASSINFO("HelpTopic", "7580")
  Q_CLASSINFO("QuickHelp", "Plugins\\BPGIterator.html")
  Q_CLASSINFO("Icon", "BPG")
public:
  Q_INVOKABLE explicit TBPGFileIterator(QObject* parent = nullptr);
};
