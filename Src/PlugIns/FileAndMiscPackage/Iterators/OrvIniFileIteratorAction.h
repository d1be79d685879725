#pragma once

#include "Core/Sdk/TOrvBaseIterator.h"

#include <QStringList>

// Runs its children once per section of an INI file, or once per entry of
// one section, setting the section name or the entry's name and value.
class TIniFileIterator : public TOrvBaseIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.inifile.iterator")
  Q_CLASSINFO("DisplayName", "Ini File Iterator")
  Q_CLASSINFO("HelpTopic", "3330")
  Q_CLASSINFO("QuickHelp", "Plugins\\IniFileIterator.html")
  Q_CLASSINFO("Icon", "INIFILEITERATOR")
  Q_PROPERTY(QString IniFilename MEMBER m_iniFilename)
  Q_PROPERTY(TIniIteratorMode IteratorMode MEMBER m_iteratorMode)
  Q_PROPERTY(TVariableName SectionsVar MEMBER m_sectionsVar)
  Q_PROPERTY(QString SectionName MEMBER m_sectionName)
  Q_PROPERTY(TVariableName NameVariable MEMBER m_nameVariable)
  Q_PROPERTY(TVariableName ValueVariable MEMBER m_valueVariable)
  Q_PROPERTY(int ItemCount READ GetIterationCount)
  Q_PROPERTY(int ItemIndex READ GetCurrentIteration)
public:
  enum TIniIteratorMode : int { iiSections = 0, iiValues = 1 };
  Q_ENUM(TIniIteratorMode)

  Q_INVOKABLE explicit TIniFileIterator(QObject* parent = nullptr);

  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void ResetBuildStatus() override;

  // "name=value" lines, or section names.
  const QStringList& Items() const { return m_items; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;
  void AfterLastIteration() override;

private:
  void FillItems(const QString& fileName);
  void Assign(const TVariableName& variable, const QString& value);

  QString m_iniFilename;
  TIniIteratorMode m_iteratorMode = iiSections;
  TVariableName m_sectionsVar;
  QString m_sectionName;
  TVariableName m_nameVariable;
  TVariableName m_valueVariable;
  QStringList m_items;  // run-time state
};
