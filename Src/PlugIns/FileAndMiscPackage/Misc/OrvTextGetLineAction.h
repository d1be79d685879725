/*
 * Holds the settings of an action that picks one item, the first, the last or one by index, out of
 * text split by a separator. The text comes from a file or from the action itself. Each setting is
 * a property bound directly to a member, and the designer page reads and writes the settings under
 * those property names.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Get Text At Index: one item of a text split by a separator.
class TOrvTextGetLineAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textlist.getline")
  Q_CLASSINFO("DisplayName", "Get Text At Index")
  Q_CLASSINFO("HelpTopic", "-1")
  Q_CLASSINFO("QuickHelp", "")
  Q_CLASSINFO("Icon", "HSORT")
public:
  // The page compares a combo index with these values, so tlIndex must stay 1, the place of
  // "Index" in its list.
  enum TOrvLine : int { tlFirst, tlIndex, tlLast };
  Q_ENUM(TOrvLine)
  enum TOrvLineSep : int { tlsCRLF, tlsCR, tlsLF, tlsTab, tlsCustom };
  // The same holds here: tlsCustom is 4, the fifth entry.
  Q_ENUM(TOrvLineSep)
private:
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(bool UseFile MEMBER m_useFile)
  Q_PROPERTY(QString SourceText MEMBER m_sourceText)
  Q_PROPERTY(TOrvLine LineToGet MEMBER m_lineToGet)
  Q_PROPERTY(int LineIndex MEMBER m_lineIndex)
  Q_PROPERTY(bool ExpandVars MEMBER m_expandVars)
  Q_PROPERTY(TVariableName OutVariable MEMBER m_outVariable)
  Q_PROPERTY(TOrvLineSep LineSepType MEMBER m_lineSepType)
  Q_PROPERTY(QChar CustomLineSepChar MEMBER m_customLineSepChar)
public:
  Q_INVOKABLE explicit TOrvTextGetLineAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

private:
  QString PositionName() const;

  QString m_fileName;
  bool m_useFile = false;
  QString m_sourceText;
  TOrvLine m_lineToGet = tlFirst;
  int m_lineIndex = 0;
  bool m_expandVars = true;
  TVariableName m_outVariable;
  TOrvLineSep m_lineSepType = tlsCRLF;
  QChar m_customLineSepChar = QLatin1Char(',');
};
