/*
 * Declares an iterator that keeps the list settings as Qt properties and the split items apart
 * from them in m_items. BeforeFirstIteration fills m_items through BuildItems, GetCurrentValue
 * reads from it and AfterLastIteration empties it.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvBaseIterator.h"

#include <QStringList>

// Runs its children once per item of a typed list, split at line breaks,
// tabs or a custom separator.
class TOrvListIterator : public TOrvBaseIterator {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.list.iterator")
  Q_CLASSINFO("DisplayName", "List Iterator")
  Q_CLASSINFO("HelpTopic", "3140")
  Q_CLASSINFO("QuickHelp", "Plugins\\ListIterator.html")
  Q_CLASSINFO("Icon", "LISTITERATOR")
  Q_PROPERTY(QStringList ListOfItems MEMBER m_listOfItems)
  Q_PROPERTY(int ItemCount READ ItemCount)
  Q_PROPERTY(int ItemIndex READ ItemIndex)
  Q_PROPERTY(bool SkipBlankLines MEMBER m_skipBlankLines)
  Q_PROPERTY(TOrvListSeparator ListSeparator MEMBER m_listSeparator)
  Q_PROPERTY(QString SeparatorChar MEMBER m_separatorChar)
public:
  // The separator page ties one radio button to each value. m_separatorChar matters for
  // lsCharacter only.
  enum TOrvListSeparator : int { lsCRLF = 0, lsTab = 1, lsCharacter = 2 };
  Q_ENUM(TOrvListSeparator)

  Q_INVOKABLE explicit TOrvListIterator(QObject* parent = nullptr);

  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void ResetBuildStatus() override;

  int ItemCount() const { return GetIterationCount(); }
  int ItemIndex() const { return GetCurrentIteration(); }
  // A reference to the live list, which is empty before a run and emptied again after the last
  // iteration or on reset.
  const QStringList& Items() const { return m_items; }

protected:
  bool BeforeFirstIteration() override;
  void GetCurrentValue(QVariant& value) override;
  void AfterLastIteration() override;

private:
  // Returns false when an expression cannot be expanded, and throws EFailAction when the custom
  // separator expands to nothing.
  bool BuildItems();
  static TOrvPropertyTable PropertyTable();

  QStringList m_listOfItems;
  bool m_skipBlankLines = true;
  TOrvListSeparator m_listSeparator = lsCRLF;
  QString m_separatorChar = QStringLiteral(",");

  // Run-time state.
  QStringList m_items;
};
