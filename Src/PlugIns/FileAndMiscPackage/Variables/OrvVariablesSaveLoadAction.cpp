/*
 * Saves variables to a section of an INI file and loads them back, encrypting text values when a
 * key is set. The shared base holds the file, section and variable list and expands the first two,
 * while the save and load actions override Execute. Saving collects its entries first and writes
 * them in one Update. Loading reads the file, takes the variables in order, pairs them by index
 * with the type list, and gathers the entries it has to create for one write at the end. Checks
 * that fail throw EFailAction, which Execute turns into a logged error and a false result.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "Core/Sdk/OrvPropertyInfo.h"

#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A string list's comma text: items with blanks, commas or quotes are quoted.
QString CommaText(const QStringList& items) {
  // The items a, b c and x"y become a,"b c","x""y": inner quotes are doubled before the outer ones
  // go on. An empty item becomes a pair of quotes, so it stays visible between the commas.
  QStringList parts;
  for (const QString& item : items) {
    const bool quote = item.isEmpty() || item.contains(QLatin1Char(' ')) || item.contains(QLatin1Char(',')) ||
                       item.contains(QLatin1Char('"'));
    parts << (quote ? Quoted(QString(item).replace(QLatin1String("\""), QLatin1String("\"\""))) : item);
  }
  return parts.join(QLatin1Char(','));
}

// The rule every INI writer shares (OrvIniNameProblem).
std::optional<QString> StructureProblem(const QString& section, const QString& name = {}) {
  // With the name left at its default, the call serves to check the section by itself.
  return OrvIniNameProblem(section, name, QStringLiteral("variable name"));
}

// A plain value with a line break would write lines of its own into the file.
void CheckValue(const QString& name, const QString& value) {
  // Throws rather than returning the problem, so the caller's Execute ends the run through its
  // EFailAction handler.
  if (const auto problem = OrvIniValueProblem(value, QStringLiteral("variable ") + Quoted(name)))
    throw EFailAction(*problem);
}

// A fixed length, so the log does not reveal how long the hidden value is.
const QString kMask = QStringLiteral("*****");

}  // namespace

// ---- common ----

TOrvVariablesSaveLoadAction::TOrvVariablesSaveLoadAction(QObject* parent) : TOrvAction(parent) {}

// The base has no work of its own and reports failure; the save and load actions supply the real
// one.
bool TOrvVariablesSaveLoadAction::Execute() { return false; }

bool TOrvVariablesSaveLoadAction::Validate() {
  // Both settings are checked before the base class is asked, so two empty fields are reported
  // together. The result itself is the base's.
  if (m_iniFile.isEmpty()) AddError(QStringLiteral("IniFile"), QStringLiteral("IniFile has not been set"));
  if (m_sectionName.isEmpty()) AddError(QStringLiteral("SectionName"), QStringLiteral("SectionName has not been set"));
  return TOrvAction::Validate();
}

QString TOrvVariablesSaveLoadAction::GetFormattedDescription() {
  QString text = GetActionName() + QStringLiteral(" [") + m_iniFile + QStringLiteral(", Variables: ") +
                 CommaText(m_variables) + QLatin1Char(']');
  // Texts over 100 characters lose the folder of the INI file: for C:\proj\vars.ini the last
  // separator is at index 7, so the first eight characters go and vars.ini stays. A path without a
  // separator gives -1 and is left whole, and a long variable list can still exceed the limit.
  if (text.size() > 100) {
    const qsizetype cut = qMax(m_iniFile.lastIndexOf(QLatin1Char('/')), m_iniFile.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) {
      const QString folder = m_iniFile.left(cut + 1);
      const qsizetype at = text.indexOf(folder);
      if (at >= 0) text.remove(at, folder.size());
    }
  }
  return text;
}

namespace {

const TOrvPropertyTable& CommonTable() {
  // One table feeds both the alias and the help lists, so a property added here appears in both.
  // It is built once, on first use.
  static const TOrvPropertyTable table = {
      {"[INI File]", {}, {}},
      {"INIFile", "INI filename", "The name/path of the INI file"},
      {"Variables", "Variables", "Listing of the variables to load/save"},
      {"SectionName", "Section Name", "The INI file section name"},
  };
  return table;
}

}  // namespace

void TOrvVariablesSaveLoadAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, CommonTable());
}

void TOrvVariablesSaveLoadAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, CommonTable());
}

void TOrvVariablesSaveLoadAction::RenameVariableReference(const QStringList& renames) {
  for (const QString& line : renames) {
    // Lines have the form old=new and are split at the first equals sign. A line with no sign, or
    // with nothing before it, is skipped.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString oldName = line.left(eq);
    const QString newName = line.mid(eq + 1);
    for (QString& entry : m_variables)
      if (entry.compare(oldName, Qt::CaseInsensitive) == 0) entry = newName;
  }
}

void TOrvVariablesSaveLoadAction::SearchForUnusedVariables(QStringList& names) const {
  // The caller passes in candidate names, and those this action lists are removed, ignoring case;
  // what remains is not used here.
  for (const QString& used : m_variables)
    names.removeIf([&](const QString& name) { return name.compare(used, Qt::CaseInsensitive) == 0; });
}

bool TOrvVariablesSaveLoadAction::ExpandFileAndSection(QString& fileName, QString& section) {
  // The section is not expanded when the file name fails, and the caller then stops before
  // touching the file.
  return TryExpandExpression(QStringLiteral("IniFile"), m_iniFile, true, fileName) &&
         TryExpandExpression(QStringLiteral("SectionName"), m_sectionName, true, section);
}

bool TOrvVariablesSaveLoadAction::IsTextVariable(const QString& name) const {
  // Decides what gets encrypted on saving. An invalid QVariant counts as text, while numbers and
  // booleans do not and are stored plain even with a key, which matches loading, where decryption
  // is limited to the STRING type.
  switch (GetVariableValue(name).typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray: return true;
    default: return false;
  }
}

// ---- save ----

TOrvVariablesSaveAction::TOrvVariablesSaveAction(QObject* parent) : TOrvVariablesSaveLoadAction(parent) {}

bool TOrvVariablesSaveAction::Execute() {
  QString fileName;
  QString section;
  if (!ExpandFileAndSection(fileName, section)) return false;
  SendMessage(QStringLiteral("Saving variables to INI file: ") + fileName, stInformation);
  try {
    // Constructed inside the try block so that an exception from it is logged like the other
    // failures; one cipher serves the whole save.
    TOrvKeyCipher cipher(m_encryptionKey);
    const auto stored = [&](const QString& name, const QString& value) {
      // The name and section are checked before the value, whether or not it is encrypted. Plain
      // values must also pass CheckValue, because a line break in one would add lines to the file.
      if (const auto problem = StructureProblem(section, name)) throw EFailAction(*problem);
      if (m_encryptionKey.isEmpty() || !IsTextVariable(name)) {
        CheckValue(name, value);
        return value;
      }
      return cipher.Encrypt(value);
    };
    // Values are taken (and encrypted) first, so the file is locked only while it is written.
    TPelmarkIniFile::TEntries entries;
    // Stays null while expansion succeeds, and is tested after the write to decide the result.
    QString failedName;
    // Saving everything ignores the variable list and takes the values directly. Sorting without
    // regard to case gives the entries a predictable order.
    if (m_saveAll) {
      QStringList names = GetVariablesList(false);
      names.sort(Qt::CaseInsensitive);
      for (const QString& name : names)
        entries.append({name, stored(name, TOrvVariableStore::ToText(GetVariableValue(name)))});
    } else {
      for (const QString& name : m_variables) {
        QString value;
        try {
          value = ExpandExpression(QLatin1Char('%') + name + QLatin1Char('%'), true);
        } catch (const EExpandError&) {
          // Stops at the first name that cannot be expanded. With A, B and C listed and B failing,
          // A is written, C is not tried, and the action returns false. An EFailAction from the
          // checks is different: it leaves this block before Update, so nothing is written.
          failedName = name;
          break;
        }
        entries.append({name, stored(name, value)});
      }
    }
    // Needed in its own right: with no entries the check inside stored has not run, yet the
    // section could still be erased below.
    if (const auto problem = StructureProblem(section)) throw EFailAction(*problem);
    // The entries taken before a failure are written, as the profile calls would have.
    TPelmarkIniFile ini(fileName);
    ini.Update([&](TPelmarkIniFile& doc) {
      // Erasing has to come first, or it would remove the values just set.
      if (m_eraseSection) doc.RemoveSection(section);
      for (const auto& [name, value] : entries) doc.SetValue(section, name, value);
    });
    // Logged after Update has returned, so a failed write reports no variable as saved. The
    // messages carry names, not values.
    for (const auto& entry : entries)
      SendMessage(QStringLiteral("Variable ") + Quoted(entry.first) + QStringLiteral(" value saved"), stInformation);
    if (!failedName.isNull()) {
      SendMessage(QStringLiteral("Error expanding variable: ") + failedName, stError);
      return false;
    }
    SendMessage(QStringLiteral("Variables successfully saved"), stInformation);
    return true;
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error Opening Ini File : ") + e.Message(), stError);
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("Error Opening Ini File : ") + QString::fromLocal8Bit(e.what()), stError);
  }
  return false;
}

namespace {

const TOrvPropertyTable& SaveTable() {
  static const TOrvPropertyTable table = {
      {"EraseSection", "Erase Section",
       "Erase section in INI file before saving values - a good way to clean out the section of other variables"},
  };
  return table;
}

const TOrvPropertyTable& LoadTable() {
  static const TOrvPropertyTable table = {
      {"FailIfVariableNotDefined", "Fail if Variable not defined",
       "Fail the action if the specified variable is not defined in the project or as a user variable"},
      {"FailIfVariableNotInIniFile", "Fail if Variable not in INI file",
       "Fail the action if the specified Variable is not in the INI file"},
      {"VariableTypes", "Variable Types",
       "List of the variable types (string, integer, or boolean) that match up to the variable names"},
      {"CreateVarInINIifNotExists", "Create Var in INI if not exists",
       "Create the variable in the INI file if it's not found"},
      {"IgnoreFileNotFound", "Ignore INI file missing", "Do not fail the action if the INI file can't be found"},
  };
  return table;
}

}  // namespace

void TOrvVariablesSaveAction::GetPropertyAlias(QStringList& list) {
  // Shared properties come first, then the ones this action adds; the help list follows the same
  // order.
  TOrvVariablesSaveLoadAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, SaveTable());
}

void TOrvVariablesSaveAction::GetPropertyHelp(QStringList& list) {
  TOrvVariablesSaveLoadAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, SaveTable());
}

// ---- load ----

TOrvVariablesLoadAction::TOrvVariablesLoadAction(QObject* parent) : TOrvVariablesSaveLoadAction(parent) {}

void TOrvVariablesLoadAction::GetPropertyAlias(QStringList& list) {
  TOrvVariablesSaveLoadAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, LoadTable());
}

void TOrvVariablesLoadAction::GetPropertyHelp(QStringList& list) {
  TOrvVariablesSaveLoadAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, LoadTable());
}

bool TOrvVariablesLoadAction::Execute() {
  QString fileName;
  QString section;
  if (!ExpandFileAndSection(fileName, section)) return false;
  if (!QFileInfo::exists(fileName)) {
    // Ignoring a missing file turns the error into a warning, but the run does not end here: it
    // goes on to Load and to the variable loop, with its rules for missing entries.
    SendMessage(QStringLiteral("File %1 does not exist.").arg(fileName), m_ignoreFileNotFound ? stWarning : stError);
    if (!m_ignoreFileNotFound) return false;
  } else {
    SendMessage(QStringLiteral("Loading variables from INI file: ") + fileName, stInformation);
  }

  TPelmarkIniFile ini(fileName);
  try {
    // QFileInfo::exists is also true for a folder, so that case needs a check of its own.
    if (QFileInfo(fileName).isDir()) throw EFailAction(QStringLiteral("%1 is a folder").arg(fileName));
    ini.Load();
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error Opening Ini File : ") + e.Message(), stError);
    return false;
  }

  TOrvKeyCipher cipher(m_encryptionKey);
  const bool keySet = !m_encryptionKey.isEmpty();
  TPelmarkIniFile::TEntries created;
  // Entries created for missing variables reach the file whatever the outcome,
  // as profile writes would have.
  const auto finish = [&](bool ok) {
    // Without created entries the file is not written. Otherwise a false outcome stays false even
    // when the write works, and a true one becomes false when Update throws EFailAction.
    if (created.isEmpty()) return ok;
    try {
      ini.Update([&](TPelmarkIniFile& doc) {
        for (const auto& [name, value] : created) doc.SetValue(section, name, value);
      });
    } catch (const EFailAction& e) {
      SendMessage(QStringLiteral("Error Opening Ini File : ") + e.Message(), stError);
      return false;
    }
    return ok;
  };

  for (int i = 0; i < m_variables.size(); ++i) {
    const QString& name = m_variables[i];
    try {
      const auto type = [&]() -> QString {
        // The type is looked up on demand, so a short type list matters only for a variable that
        // needs it. With three variables and two types, the third has index 2 and fails as entry
        // 3. Trimming and upper-casing let " string " match STRING.
        if (i >= m_variableTypes.size())
          throw EFailAction(QStringLiteral("no type is given for it in VariableTypes (entry %1)").arg(i + 1));
        return m_variableTypes[i].trimmed().toUpper();
      };
      if (!IsVariableDefined(name)) {
        if (m_failIfVariableNotDefined) {
          SendMessage(QStringLiteral("Variable not defined: ") + name, stError);
          return finish(false);
        }
        // Without the fail flag an undefined variable draws a warning and is still processed
        // below.
        SendMessage(QStringLiteral("Variable not defined: ") + name, stWarning);
      }
      const QString current = TOrvVariableStore::ToText(GetVariableValue(name));
      const std::optional<QString> text = ini.Value(section, name);
      // Tests whether the entry is there at all; an empty string held in the optional counts as
      // found and is loaded.
      if (!text) {
        // Tested before the create flag, so with both set the action fails and creates nothing for
        // this variable.
        if (m_failIfVariableNotInIniFile) {
          SendMessage(QStringLiteral("Variable not found in INI: ") + name, stError);
          return finish(false);
        }
        if (m_createVarInIniIfNotExists) {
          if (const auto problem = StructureProblem(section, name)) throw EFailAction(*problem);
          QString value = current;
          // The type is consulted only when a key is set, so creating a plain entry needs none.
          // The value is encrypted for STRING alone, in step with the decryption below.
          if (keySet && type() == QLatin1String("STRING"))
            value = cipher.Encrypt(value);
          else
            CheckValue(name, value);
          created.append({name, value});
          // Also set in the document in memory, so a variable listed twice finds its new entry the
          // second time. The created list is what finish writes to the file.
          ini.SetValue(section, name, value);
          SendMessage(QStringLiteral("Variable not found in INI, created: ") + name, stInformation);
        } else {
          SendMessage(QStringLiteral("Variable not found in INI: ") + name, stWarning);
        }
        // The variable keeps its current value, and a wrong type name for it goes unnoticed
        // because the check comes later.
        continue;
      }
      const QString kind = type();
      // A value that does not fit the declared type fails rather than quietly becoming a default.
      const auto convert = [&](QMetaType metaType, const char* typeName) {
        QVariant out;
        // Text such as abc declared as INTEGER throws here, before SetVariable, so the variable
        // keeps its old value.
        if (!OrvValueFromText(*text, metaType, out))
          throw EFailAction(QStringLiteral("value %1 is not a valid %2").arg(Quoted(*text), QLatin1String(typeName)));
        return out;
      };
      if (kind == QLatin1String("STRING")) {
        const QString value = keySet ? cipher.Decrypt(*text) : *text;
        // Whatever later shows the variable (a log of values, a program's echo) shows it masked.
        if (keySet) AddSecretText(value);
        // Nothing is rolled back on failure: if the third variable cannot be set, the first two
        // keep their loaded values.
        if (!SetVariable(name, value)) return finish(false);
        SendMessage(QStringLiteral("Set string variable ") + Quoted(name) + QStringLiteral(" to: ") +
                        Quoted(keySet ? kMask : value),
                    stInformation);
      } else if (kind == QLatin1String("BOOLEAN")) {
        // Booleans and integers are converted from the text as it stands, even when a key is set.
        const bool value = convert(QMetaType(QMetaType::Bool), "Boolean").toBool();
        if (!SetVariable(name, value)) return finish(false);
        SendMessage(
            QStringLiteral("Set boolean variable ") + Quoted(name) + QStringLiteral(" to: ") + OrvBoolText(value),
            stInformation);
      } else if (kind == QLatin1String("INTEGER")) {
        const qint32 value = convert(QMetaType(QMetaType::Int), "Integer").toInt();
        if (!SetVariable(name, value)) return finish(false);
        SendMessage(
            QStringLiteral("Set integer variable ") + Quoted(name) + QStringLiteral(" to: ") + QString::number(value),
            stInformation);
      } else {
        // Reached when the entry exists but its type is none of the three; the message shows the
        // type as it was entered.
        SendMessage(QStringLiteral("Invalid value for variable type: ") + m_variableTypes[i], stError);
        return finish(false);
      }
    } catch (const EFailAction& e) {
      SendMessage(QStringLiteral("Error setting variable ") + name + QLatin1Char(' ') + e.Message(), stError);
      return finish(false);
    } catch (const std::exception& e) {
      SendMessage(
          QStringLiteral("Error setting variable ") + name + QLatin1Char(' ') + QString::fromLocal8Bit(e.what()),
          stError);
      return finish(false);
    }
  }
  // Created entries must reach the file before success is reported, so a failed write makes the
  // action fail although the variables are already set.
  if (!finish(true)) return false;
  SendMessage(QStringLiteral("Variables successfully loaded"), stSuccess);
  return true;
}
