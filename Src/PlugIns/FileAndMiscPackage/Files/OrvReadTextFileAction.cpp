/*
 * Loads a whole text file and hands it on in up to two ways: into a variable, and line by line to
 * the OnReadLine script. The constructor registers the script with its parameters. Execute expands
 * the path, checks that it exists, loads the text, stores it if asked to and then runs the script
 * for each line. An EFailAction raised on the way is logged and ends the action with false.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFileInfo>

#include <exception>

TOrvReadTextFileAction::TOrvReadTextFileAction(QObject* parent) : TOrvAction(parent) {
  AddScript(QStringLiteral("OnReadLine"));
  // A virtual call in a constructor runs this class's own version, so an override in a subclass
  // would not be reached from here.
  InitialiseScriptParams(*GetScriptByName(QStringLiteral("OnReadLine")));
}

void TOrvReadTextFileAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  if (script.Name() != QLatin1String("OnReadLine")) return;
  script.AddParam(QStringLiteral("Action"));
  script.AddParam(QStringLiteral("LineText"), spdIn, sptString);
}

bool TOrvReadTextFileAction::Validate() {
  if (m_fileName.isEmpty()) AddError(QStringLiteral("File Name"), QStringLiteral("Filename has not been set"));
  return TOrvAction::Validate();
}

QString TOrvReadTextFileAction::GetFormattedDescription() {
  return QStringLiteral("Read Text File [ ") + QFileInfo(m_fileName).fileName() + QStringLiteral(" ]");
}

void TOrvReadTextFileAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("[Read Text File]") << QStringLiteral("FileName=File Name")
       << QStringLiteral("OrvVariable=Variable") << QStringLiteral("PutContentsInVar=Put File Contents in Variable")
       << QStringLiteral("EscapeVariables=Escape Variables");
}

void TOrvReadTextFileAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("FileName=Name of file to read")
       << QStringLiteral("OrvVariable=Variable to hold contents of file")
       << QStringLiteral("PutContentsInVar=Put the contents of the file into a variable")
       << QStringLiteral("EscapeVariables=All variable markers will be escaped in the text");
}

bool TOrvReadTextFileAction::Execute() {
  QString path;
  if (!TryExpandExpression(QStringLiteral("FileName"), m_fileName, true, path)) return false;
  if (!TOrvPathInfo(path).Exists()) {
    SendMessage(QStringLiteral("ERROR - File does not exists: ") + path, stError);
    return false;
  }
  TOrvScript* script = GetScriptByName(QStringLiteral("OnReadLine"));
  SendMessage(QStringLiteral("Reading file..."));
  try {
    QString text = TFileReader::LoadFromFile(path, m_allowSharedReading ? fmShareDenyNone : fmShareCompat);
    if (!m_orvVariable.isEmpty() && m_putContentsInVar) {
      text.remove(QChar(0));
      if (m_escapeVariables) {
        SendMessage(QStringLiteral("Escaping variables..."));
        // Doubled markers stand for plain text in a variable: "50% of $(Total)" becomes "50%% of
        // $$(Total)". The change is made in text itself, so the script below gets the escaped
        // lines too.
        text.replace(QLatin1String("%"), QLatin1String("%%"));
        text.replace(QLatin1String("$("), QLatin1String("$$("));
      }
      if (!SetVariable(m_orvVariable, text)) throw EFailAction(QStringLiteral("The variable could not be set"));
    }
    if (script && script->HasText()) {
      for (const QString& line : OrvSplitTextLines(text)) {
        // Both parameters are set again for each line, so a value the script has put in them does
        // not carry over to the next run.
        script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
        script->SetParamValue(QStringLiteral("LineText"), line);
        ExecuteScript(QStringLiteral("OnReadLine"));
      }
    }
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Failed to read from text file:"), stError);
    SendMessage(e.Message(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Successfully read file ") + path, stSuccess);
  return true;
}
