/*
 * Reads an ini value into a variable, writes or deletes a value, and erases a section, as three
 * actions on one base that holds the file and section. Each Execute expands its stored texts
 * first, stopping at the first failure, and constructs the ini file object after that. The
 * expanding helpers report their own errors and return false, so callers just return. Exceptions
 * from expansion and from the ini file work are caught and become error messages with a false
 * result.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFileInfo>

#include <exception>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Fallbacks that tell "no integer" from a parsed one; the numbers themselves are refused too.
constexpr int kReadSentinel = -99098700;
constexpr int kWriteSentinel = -990234;

// Returns the fallback for text that is not a whole decimal number in int range: " 42 " gives 42,
// while 4.5, an empty text or 3000000000 give the fallback.
int StrToIntDef(const QString& text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// The runtime's text-to-Boolean conversion: True/False in any case, or a number.
bool StrToBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  // 0 is False and a number such as 2.5 or -1 is True; text like yes, or an empty one, throws.
  bool ok = false;
  const double number = t.toDouble(&ok);
  if (ok) return number != 0;
  throw EFailAction(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Turns a caught exception into text by rethrowing it, so the catch-all blocks share one place
// that tells the types apart. Call it with std::current_exception() inside a catch block, as a
// null pointer must not be rethrown.
QString FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EFailAction& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

TCustomIniFileAction::TCustomIniFileAction(QObject* parent) : TOrvAction(parent) {}

QString TCustomIniFileAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_iniFile + QStringLiteral(" ]");
}

void TCustomIniFileAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  // The right-hand texts Ini File and Section are the names that ValidateFileAndSection reports
  // errors under.
  list << QStringLiteral("[Ini File]") << QStringLiteral("IniFile=Ini File") << QStringLiteral("Section=Section")
       << QStringLiteral("ValueName=Value Name") << QStringLiteral("ValueType=Value Type");
}

void TCustomIniFileAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("IniFile=The fully qualified path to the ini file.")
       << QStringLiteral("Section=The ini file section to read or write")
       << QStringLiteral("ValueName=The name of the value to read/write")
       << QStringLiteral("ValueType=The type of the value to read/write");
}

// Adds errors only; each Validate here calls it first and takes its result from the base Validate.
void TCustomIniFileAction::ValidateFileAndSection() {
  if (m_iniFile.isEmpty()) AddError(QStringLiteral("Ini File"), QStringLiteral("Ini file has not been set"));
  if (m_section.isEmpty()) AddError(QStringLiteral("Section"), QStringLiteral("The section has not been set"));
}

// False means the errors have been sent. The first message shows the stored text, since no
// expanded path exists when expansion throws.
bool TCustomIniFileAction::ExpandFile(const QString& failureText, QString& path) {
  try {
    path = ExpandExpression(m_iniFile, true);
  } catch (...) {
    SendMessage(failureText + m_iniFile, stError);
    SendMessage(FailureText(std::current_exception()), stError);
    return false;
  }
  // A bare name such as app.ini is refused, while C:/cfg/app.ini passes.
  if (!path.contains(QLatin1Char('/'))) {
    SendMessage(QStringLiteral("No path to the Ini File specified!"), stError);
    return false;
  }
  return true;
}

// Section expansion is its own step, after the value names, as the actions order them.
static bool ExpandSection(TOrvAction& action, const QString& stored, const QString& failureText, QString& section) {
  QString message;
  try {
    // Trimmed before the test, so a section of blanks counts as missing and " Main " is used as
    // Main.
    section = action.ExpandExpression(stored, true).trimmed();
    if (!section.isEmpty()) return true;
    message = QStringLiteral("Section Name not specified");
  } catch (...) {
    message = FailureText(std::current_exception());
  }
  action.SendMessage(failureText + stored, stError);
  action.SendMessage(message, stError);
  return false;
}

// Unlike ExpandSection it neither trims nor refuses an empty result, so an empty default or new
// value gets through.
static bool ExpandValue(TOrvAction& action, const QString& stored, const QString& failureText, QString& value) {
  try {
    value = action.ExpandExpression(stored, true);
    return true;
  } catch (...) {
    action.SendMessage(failureText + stored, stError);
    action.SendMessage(FailureText(std::current_exception()), stError);
    return false;
  }
}

// Read Ini File

TReadIniFileAction::TReadIniFileAction(QObject* parent) : TCustomIniFileAction(parent) {}

void TReadIniFileAction::SetValueType(TIniValueType type) {
  TCustomIniFileAction::SetValueType(type);
  // The flag is not restored when the type goes back to vtString, so set the type before the flag.
  if (type != vtString) m_expandVariablesInValue = false;
}

bool TReadIniFileAction::Validate() {
  ValidateFileAndSection();
  if (m_valueName.isEmpty()) AddError(QStringLiteral("Value Name"), QStringLiteral("The value name has not been set"));
  if (m_variableName.isEmpty())
    AddError(QStringLiteral("Variable"), QStringLiteral("The variable name has not been set"));
  return TCustomIniFileAction::Validate();
}

void TReadIniFileAction::GetPropertyAlias(QStringList& list) {
  TCustomIniFileAction::GetPropertyAlias(list);
  list << QStringLiteral("[Ini File]") << QStringLiteral("VariableName=Variable Name")
       << QStringLiteral("DefaultValue=Default Value");
}

void TReadIniFileAction::GetPropertyHelp(QStringList& list) {
  TCustomIniFileAction::GetPropertyHelp(list);
  list << QStringLiteral("VariableName=Name of the Variable which will store the ini file value")
       << QStringLiteral("DefaultValue=The default value to apply if the value is not present in the ini file.");
}

// Expands file, value name, section and default in that order, checks the default against the
// type, then reads. SetVariable comes last, so a failed read leaves the variable as it was.
bool TReadIniFileAction::Execute() {
  QString path, section, name, defaultValue;
  if (!ExpandFile(QStringLiteral("Unable to Read from Ini File : "), path)) return false;
  if (!ExpandValue(*this, m_valueName, QStringLiteral("Unable to Read Value from Ini File : "), name)) return false;
  if (!ExpandSection(*this, m_section, QStringLiteral("Unable to Read from Section : "), section)) return false;
  if (!ExpandValue(*this, m_defaultValue, QStringLiteral("Unable to use default Value  : "), defaultValue))
    return false;
  bool defaultBool = false;
  int defaultInt = 0;
  // The default is checked before the file is opened, so a bad one fails the action even when the
  // file holds the value.
  if (m_valueType == vtBool) {
    // Stricter than StrToBool: a default of 1 is refused, while " TRUE " is accepted.
    const QString t = defaultValue.toLower().trimmed();
    if (t != QLatin1String("true") && t != QLatin1String("false")) {
      SendMessage(QStringLiteral("Default Value is not True or False and the Value Type is Boolean"), stError);
      return false;
    }
    defaultBool = t == QLatin1String("true");
  } else if (m_valueType == vtInteger) {
    defaultInt = StrToIntDef(defaultValue, kReadSentinel);
    if (defaultInt == kReadSentinel) {
      SendMessage(QStringLiteral("Default Value : ") + defaultValue +
                      QStringLiteral(" : is not an integer and the Value Type is Integer"),
                  stError);
      return false;
    }
  }
  try {
    TPelmarkIniFile ini(path);
    SendMessage(QStringLiteral("Reading from IniFile: ") + path + QStringLiteral(" Section : ") + section +
                QStringLiteral(" ValueName: ") + name + QStringLiteral(" Default Value : ") + defaultValue);
    switch (m_valueType) {
      case vtString: {
        QString value = ini.ReadString(section, name, defaultValue);
        // The expansion works on whatever ReadString returned; inside this try, a failure is
        // reported like a read error.
        if (m_expandVariablesInValue) value = ExpandExpression(value, true);
        SendMessage(QStringLiteral("New Value : ") + value);
        SetVariable(m_variableName, value);
        break;
      }
      case vtBool: {
        const bool value = ini.ReadBool(section, name, defaultBool);
        SendMessage(QStringLiteral("New Value : ") + BoolText(value));
        SetVariable(m_variableName, value);
        break;
      }
      case vtInteger: {
        const int value = ini.ReadInteger(section, name, defaultInt);
        SendMessage(QStringLiteral("New Value : ") + QString::number(value));
        SetVariable(m_variableName, value);
        break;
      }
    }
  } catch (...) {
    SendMessage(QStringLiteral("Unable to Read from Ini File : ") + path, stError);
    SendMessage(FailureText(std::current_exception()), stError);
    return false;
  }
  return true;
}

// Write Ini File

TWriteIniFileAction::TWriteIniFileAction(QObject* parent) : TCustomIniFileAction(parent) {}

bool TWriteIniFileAction::Validate() {
  ValidateFileAndSection();
  if (m_valueName.isEmpty()) AddError(QStringLiteral("Value Name"), QStringLiteral("The value name has not been set"));
  return TCustomIniFileAction::Validate();
}

void TWriteIniFileAction::GetPropertyAlias(QStringList& list) {
  TCustomIniFileAction::GetPropertyAlias(list);
  list << QStringLiteral("[Ini File]") << QStringLiteral("NewValue=New Value")
       << QStringLiteral("AllowCreate=AllowCreate");
}

void TWriteIniFileAction::GetPropertyHelp(QStringList& list) {
  TCustomIniFileAction::GetPropertyHelp(list);
  list << QStringLiteral("NewValue=New Value to write to the ini file. Can include orvanto variables")
       << QStringLiteral("AllowCreate=Allow the Ini File to be created if it does not exist.");
}

// Expands file, new value, value name and section in that order, then checks the names, the file's
// existence and its read-only mark. Boolean and integer text is converted only inside the try,
// after those checks.
bool TWriteIniFileAction::Execute() {
  const QString failure = QStringLiteral("Unable to Write to Ini File : ");
  QString path, section, value, name;
  if (!ExpandFile(failure, path)) return false;
  if (!ExpandValue(*this, m_newValue, QStringLiteral("Unable to Write Value to Ini File : "), value)) return false;
  if (!ExpandValue(*this, m_valueName, QStringLiteral("Unable to Write Value to Ini File : "), name)) return false;
  if (!ExpandSection(*this, m_section, QStringLiteral("Unable to Write to Section : "), section)) return false;
  // Refused before the file is touched: written as they stand they would add
  // lines, keys or sections of their own.
  std::optional<QString> problem = OrvIniNameProblem(section, name, QStringLiteral("value name"));
  // Only strings are written as given; the other types are written from their converted form, so
  // their text needs no such check.
  if (!problem && m_valueType == vtString) problem = OrvIniValueProblem(value, Quoted(name));
  if (problem) {
    SendMessage(failure + path, stError);
    SendMessage(*problem, stError);
    return false;
  }
  const QFileInfo info(path);
  if (!info.exists() && !m_allowCreate) {
    SendMessage(failure + path, stError);
    SendMessage(QStringLiteral("File does not Exist!"), stError);
    return false;
  }
  // Attributes are asked for only when the file exists; a file still to be created has none.
  if (info.exists() && (TOrvFileAttributes::Get(path) & faReadOnly)) {
    SendMessage(QStringLiteral("File : ") + path + QStringLiteral(" is marked as Read Only!"), stError);
    return false;
  }
  // Called after any conversion, so the log shows the value as written: an integer " 007 " is
  // logged as 7, and refused text logs no writing line.
  const auto logLine = [&](const QString& shown) {
    SendMessage(QStringLiteral("Writing to IniFile: ") + path + QStringLiteral("Section : ") + section +
                QStringLiteral(" ValueName: ") + name + QStringLiteral(" Value: ") + shown);
  };
  try {
    TPelmarkIniFile ini(path);
    switch (m_valueType) {
      case vtString:
        logLine(value);
        // The value is not trimmed, so a single blank is written and only a truly empty value
        // deletes the key. With the flag off, an empty value is written like any other.
        if (m_deleteIfBlank && value.isEmpty())
          ini.DeleteKey(section, name);
        else
          ini.WriteString(section, name, value);
        break;
      case vtBool: {
        // Text that is no boolean throws here and ends in the catch below, before anything is
        // written.
        const bool flag = StrToBool(value);
        logLine(BoolText(flag));
        ini.WriteBool(section, name, flag);
        break;
      }
      case vtInteger: {
        const int number = StrToIntDef(value, kWriteSentinel);
        if (number == kWriteSentinel) {
          SendMessage(QStringLiteral("New Value is not an integer : ") + value, stError);
          return false;
        }
        logLine(QString::number(number));
        ini.WriteInteger(section, name, number);
        break;
      }
    }
  } catch (...) {
    SendMessage(failure + path, stError);
    SendMessage(FailureText(std::current_exception()), stError);
    return false;
  }
  return true;
}

// Erase Ini File Section

TEraseIniFileSectionAction::TEraseIniFileSectionAction(QObject* parent) : TCustomIniFileAction(parent) {}

bool TEraseIniFileSectionAction::Validate() {
  ValidateFileAndSection();
  return TCustomIniFileAction::Validate();
}

// Needs an existing file that is not marked read-only. Unlike the write action it has no option to
// create one, as a new file would hold no section to erase.
bool TEraseIniFileSectionAction::Execute() {
  const QString failure = QStringLiteral("Unable to Write to Ini File : ");
  QString path, section;
  if (!ExpandFile(failure, path)) return false;
  if (!ExpandSection(*this, m_section, QStringLiteral("Unable to Write to Section : "), section)) return false;
  if (!QFileInfo::exists(path)) {
    SendMessage(QStringLiteral("File does not Exist!"), stError);
    return false;
  }
  if (TOrvFileAttributes::Get(path) & faReadOnly) {
    SendMessage(QStringLiteral("File : ") + path + QStringLiteral(" is marked as Read Only!"), stError);
    return false;
  }
  try {
    SendMessage(QStringLiteral("Writing to IniFile: ") + path + QStringLiteral(" - Erasing Section : ") + section);
    // The temporary ini object lives until the end of this statement, so its destructor also runs
    // inside the try.
    TPelmarkIniFile(path).EraseSection(section);
  } catch (...) {
    SendMessage(failure + path, stError);
    SendMessage(FailureText(std::current_exception()), stError);
    return false;
  }
  return true;
}
