#pragma once

#include "Core/Sdk/TOrvBaseIterator.h"

#include <QStringList>

// Runs its children once per line of a text file, read whole before the first iteration.
class TReadTextFileIterator : public TOrvBaseIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textfile.iterator")
  Q_CLASSINFO("DisplayName", "File Contents Iterator")
  Q_CLASSINFO("HelpTopic", "3270")
  Q_CLASSINFO("QuickHelp", "Plugins\\ReadFileIterator.html")
  Q_CLASSINFO("Icon", "READTEXTFILEITERATOR")
  // The base's OrvVariable under the name the page and scripts use; stored as OrvVariable.
  Q_PROPERTY(TVariableName VariableName READ OrvVariable WRITE SetOrvVariable STORED false)
  Q_PROPERTY(QString TextFileName MEMBER m_textFileName)
  Q_PROPERTY(int LineCount READ GetIterationCount)
  Q_PROPERTY(int LineIndex READ GetCurrentIteration)
public:
  Q_INVOKABLE explicit TReadTextFileIterator(QObject* parent = nullptr);

  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  void ResetBuildStatus() override;

  const QStringList& Lines() const { return m_lines; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;
  void AfterLastIteration() override;

private:
  QString m_textFileName;
  QStringList m_lines;  // run-time state
};
