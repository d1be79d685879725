/*
 * Declares the settings and entry points of an action that sorts lines of text into a variable.
 * The settings are Qt properties mapped straight onto private fields, so writing a property
 * changes the field without a setter in between. Sort is static and takes the list, type and
 * direction as arguments, so it needs no action object and leaves its result in the list it is
 * given.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Sort Text List: sorts lines from a file or the action's text into a variable.
class TOrvSortAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textlist.sort")
  Q_CLASSINFO("DisplayName", "Sort Text List")
  Q_CLASSINFO("HelpTopic", "33000")
  Q_CLASSINFO("QuickHelp", "Plugins\\SortText.html")
  Q_CLASSINFO("Icon", "HSORT")
public:
  // The sort page uses these values as combo box indexes, so their order must match its entries.
  enum TOrvSortType : int { stNatural, stASCII, stASCIICaseSensitive, stRandom };
  Q_ENUM(TOrvSortType)
private:
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(bool UseFile MEMBER m_useFile)
  Q_PROPERTY(QString SourceText MEMBER m_sourceText)
  Q_PROPERTY(bool ExpandVars MEMBER m_expandVars)
  Q_PROPERTY(TOrvSortType SortType MEMBER m_sortType)
  Q_PROPERTY(bool Ascending MEMBER m_ascending)
  Q_PROPERTY(TVariableName OutVariable MEMBER m_outVariable)
public:
  Q_INVOKABLE explicit TOrvSortAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

  // Sorts as the settings say.
  static void Sort(QStringList& lines, TOrvSortType type, bool ascending);

private:
  QString SortWording() const;

  QString m_fileName;
  bool m_useFile = false;
  QString m_sourceText;
  bool m_expandVars = true;
  TOrvSortType m_sortType = stNatural;
  bool m_ascending = true;
  TVariableName m_outVariable;
};
