#pragma once

#include "OrvCoreExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

// An action's event scripts (event name -> script text), kept with the action
// in the project file.
class ORVCORE_EXPORT TOrvActionScripts {
public:
  QStringList ScriptNames() const { return m_texts.keys(); }
  QString ScriptText(const QString& event) const { return m_texts.value(event); }
  void SetScriptText(const QString& event, const QString& text) { m_texts.insert(event, text); }

private:
  QMap<QString, QString> m_texts;
};
