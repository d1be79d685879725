/*
 * Holds two actions built on the assembly info updater, both acting as its callback. The first
 * expands its selection to a list of files, queues the attributes and version numbers for each
 * file and lets the updater write them, with two script events that can step in. The second scans
 * one file without writing it, collects name and value pairs as the attributes are reported, and
 * then copies them to a property set. Failures below the actions arrive as EFailAction; the first
 * turns those from processing a file into messages, the second lets them pass to its caller.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"

#include "Core/Sdk/OrvPropertySets.h"
#include "Core/Sdk/OrvScripting.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// These names both register the scripts and find them again, so the two uses must stay the same.
const QString kOnProcessFile = QStringLiteral("OnProcessFile");
const QString kOnProcessEntry = QStringLiteral("OnProcessEntry");

// A missing script or one with blank text counts as no handler, and the event then leaves
// everything unchanged.
bool HasText(TOrvScript* script) { return script && script->HasParams() && !script->Text().trimmed().isEmpty(); }

// Files of folder whose names match the mask; with recurse the subfolders too, depth first.
void FindFiles(const QString& folder, const QString& mask, bool recurse, QStringList& out, const TOrvAction& action) {
  // Tested on entry to each folder, so a stop ends a deep search soon and keeps what was found so
  // far.
  if (action.GetStopSignalled()) return;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({mask}, QDir::Files | QDir::Hidden)) out << dir.filePath(name);
  if (!recurse) return;
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
    FindFiles(dir.filePath(sub), mask, recurse, out, action);
}

// One pair of enclosing double or single quotes off.
QString Unquoted(const QString& value) {
  // The size test keeps a lone quote from counting as a pair, and both ends must be the same
  // character: "abc' stays as it is.
  const bool quoted =
      value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')) && value.endsWith(value[0]);
  return quoted ? value.mid(1, value.size() - 2) : value;
}

}  // namespace

// The scripts need their parameters from the start, because the event methods set them by name.
TOrvAssemblyInfoUpdaterAction::TOrvAssemblyInfoUpdaterAction(QObject* parent) : TOrvAction(parent) {
  for (const QString& name : {kOnProcessFile, kOnProcessEntry}) InitialiseScriptParams(AddScript(name));
}

void TOrvAssemblyInfoUpdaterAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  if (script.Name() == kOnProcessFile) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("FileName"), spdIn, sptString);
    script.AddParam(QStringLiteral("AssemblyInfo"));
  } else if (script.Name() == kOnProcessEntry) {
    script.AddParam(QStringLiteral("Action"));
    script.AddParam(QStringLiteral("FileName"), spdIn, sptString);
    script.AddParam(QStringLiteral("EntryName"), spdIn, sptString);
    // In and out, since the script's change to the value is read back after the run.
    script.AddParam(QStringLiteral("EntryValue"), spdInOut, sptString);
  }
}

QString TOrvAssemblyInfoUpdaterAction::GetFormattedDescription() {
  if (m_selection.isEmpty()) return GetActionName();
  if (m_selection.size() == 1) return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_selection.first());
  return GetActionName() + QStringLiteral(" [ Files: %1 ]").arg(m_selection.size());
}

// The checks do not stop at the first problem, so several errors can be added in one pass; the
// result itself comes from the base class.
bool TOrvAssemblyInfoUpdaterAction::Validate() {
  if (m_selection.isEmpty()) AddError(QStringLiteral("Files"), QStringLiteral("No files have been added for updating"));
  if (m_updateAssemblyVersion && m_propertySetForVersion.isEmpty())
    AddError(QStringLiteral("PropertySet Name"),
             QStringLiteral("No property set has been specified for the AssemblyVersion."));
  if (m_updateAssemblyFileVersion && m_propertySetForVersion.isEmpty())
    AddError(QStringLiteral("PropertySet Name"),
             QStringLiteral("No property set has been specified for the AssemblyFileVersion."));
  return TOrvAction::Validate();
}

// False only when an expression cannot be expanded. A stop request ends the loop with true and a
// shorter list, and Execute then tests the stop itself.
bool TOrvAssemblyInfoUpdaterAction::BuildFileList(QStringList& files) {
  for (const QString& line : m_selection) {
    if (GetStopSignalled()) break;
    if (line.trimmed().isEmpty()) continue;
    QString path;
    if (!TryExpandExpression(QStringLiteral("Selection"), line, false, path)) return false;
    // A plain path is taken without looking for the file; a missing one is reported later by
    // ProcessFile.
    if (!path.contains(u'*') && !path.contains(u'?')) {
      files << path;
      continue;
    }
    // Only the file name is a mask; wildcards in the folder part are taken as written.
    const int slash = int(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    FindFiles(folder, path.mid(slash + 1), m_recurse, files, *this);
  }
  return true;
}

// Queues the entries for one file. False means an expression or the property set failed, and
// Execute then gives up the whole run.
bool TOrvAssemblyInfoUpdaterAction::AddEntries(IPelmarkAssemblyInfoUpdater& updater) {
  for (const QString& line : m_attributes) {
    // The split is at the first equals sign and before expansion, so neither a sign inside the
    // value nor one brought in by a variable moves it: Title=a=b gives Title and a=b.
    const int eq = line.indexOf(u'=');
    // A line without a name would add an attribute without one.
    if ((eq < 0 ? line : line.left(eq)).trimmed().isEmpty()) continue;
    QString name, value;
    if (!TryExpandExpression(QStringLiteral("Attributes"), eq < 0 ? line : line.left(eq), true, name) ||
        !TryExpandExpression(QStringLiteral("AttributeValue"), eq < 0 ? QString() : line.mid(eq + 1), false, value))
      return false;
    // The property set wins over an attribute line of this name; queued as well, both would
    // compete for one attribute.
    if (name == QLatin1String("AssemblyVersion") && m_updateAssemblyVersion) {
      SendMessage(
          QStringLiteral("Warning: AssemblyVersion is specified as an attribute to update, and 'Update "
                         "AssemblyVersion from PropertySet' is also enabled. The attribute value will be ignored"),
          stWarning);
      continue;
    }
    if (name == QLatin1String("AssemblyFileVersion") && m_updateAssemblyFileVersion) {
      SendMessage(QStringLiteral("Warning: AssemblyFileVersion is specified as an attribute to update, and 'Update "
                                 "AssemblyFileVersion from PropertySet' is also enabled. The attribute value will be "
                                 "ignored"),
                  stWarning);
      continue;
    }
    // The quotes are read before they are stripped, as they decide how the value is written: "App"
    // is queued as App with quoting on, true as true with quoting off. BuildLine then adds the
    // quote character of the file's language.
    const bool quoted = value.startsWith(u'"') || value.startsWith(u'\'');
    value = Unquoted(value);
    updater.AddEntry(name, value, quoted);
  }
  if (!m_updateAssemblyVersion && !m_updateAssemblyFileVersion) return true;
  // Looked up only when a version is wanted from it, so plain attribute updates need no property
  // set.
  const TOrvPropertySetList* sets = OrvPropertySetsFor(this);
  const TOrvPropertySet* set = sets ? sets->Find(m_propertySetForVersion) : nullptr;
  if (!set) {
    SendMessage(QStringLiteral("PropertySet not found : ") + m_propertySetForVersion, stError);
    return false;
  }
  const QString quotedName = u'"' + m_propertySetForVersion + u'"';
  if (m_updateAssemblyVersion) {
    SendMessage(QStringLiteral("Updating AssemblyVersion from Property Set ") + quotedName, stInformation);
    updater.AddEntry(
        m_fullyQualifyPropSet ? QStringLiteral("System.Reflection.AssemblyVersion") : QStringLiteral("AssemblyVersion"),
        set->VersionText(), true);
  }
  if (m_updateAssemblyFileVersion) {
    // When linked, the prefix is empty and the file version is built from MajorVersion and so on;
    // otherwise from FileMajorVersion and its fellows. Values 1, 2, 3 and 4 are joined to 1.2.3.4.
    const bool linked =
        set->Property(QStringLiteral("LinkFileVersion")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    const QString prefix = linked ? QString() : QStringLiteral("File");
    QStringList parts;
    for (const char* part : {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"})
      parts << set->Property(prefix + QLatin1String(part));
    SendMessage(QStringLiteral("Updating AssemblyFileVersion from Property Set ") + quotedName, stInformation);
    updater.AddEntry(m_fullyQualifyPropSet ? QStringLiteral("System.Reflection.AssemblyFileVersion")
                                           : QStringLiteral("AssemblyFileVersion"),
                     parts.join(u'.'), true);
  }
  return true;
}

// One updater serves the whole list. The first file that fails ends the run, while a stop request
// or an empty list ends it with true.
bool TOrvAssemblyInfoUpdaterAction::Execute() {
  QStringList files;
  if (!BuildFileList(files)) return false;
  const auto updater = NewAssemblyInfoUpdater();
  updater->SetCallBack(this);
  bool result = true;
  for (const QString& file : files) {
    if (GetStopSignalled()) break;
    SendMessage(QStringLiteral("Processing File : ") + file, stInformation);
    // Processing consumes the entries, so they have to be queued again for each file.
    if (!AddEntries(*updater)) return false;
    try {
      // The arguments after the path are backup, scan only and update only; false for the scan
      // lets the updater write.
      result = updater->ProcessFile(file, m_backupFiles, false, m_updateOnly);
    } catch (const EFailAction& error) {
      SendMessage(QStringLiteral("Could not update AssemblyInfo file."), stError);
      SendMessage(error.Message(), stError);
      return false;
    }
    if (!result) break;
  }
  return result;
}

// Runs the user's script before the file's lines are processed. The script gets the updater
// itself, whose invokable AddEntry and RemoveEntry let it change what is queued for this file.
void TOrvAssemblyInfoUpdaterAction::OnProcessFile(const QString& fileName, IPelmarkAssemblyInfoUpdater& updater) {
  TOrvScript* script = GetScriptByName(kOnProcessFile);
  if (!HasText(script)) return;
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  script->SetParamValue(QStringLiteral("FileName"), fileName);
  script->SetParamValue(QStringLiteral("AssemblyInfo"), WrapObject(updater.GetImplementation()));
  ExecuteScript(kOnProcessFile);
}

void TOrvAssemblyInfoUpdaterAction::AssemblyInfoProcessEntry(const QString& fileName, const QString& name,
                                                             QString& value) {
  TOrvScript* script = GetScriptByName(kOnProcessEntry);
  if (!HasText(script)) return;
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  script->SetParamValue(QStringLiteral("FileName"), fileName);
  script->SetParamValue(QStringLiteral("EntryName"), name);
  // When an entry was queued for this attribute, this is already the new value; otherwise it is
  // the text from the file, including its quotes.
  script->SetParamValue(QStringLiteral("EntryValue"), value);
  ExecuteScript(kOnProcessEntry);
  // Read back even if the script left it alone; the line is rewritten only if the value now
  // differs from the one in the file.
  value = script->ParamValue(QStringLiteral("EntryValue")).toString();
}

// Each rename is written old=new, and both spellings of a reference, %old% and $(old), are
// replaced without regard to case. The pairs are applied in order to the same line.
void TOrvAssemblyInfoUpdaterAction::RenameVariableReference(const QStringList& renames) {
  for (QString& line : m_attributes)
    for (const QString& rename : renames) {
      const int eq = rename.indexOf(u'=');
      // Skips a pair with no equals sign or with an empty old name; the latter would otherwise
      // match "%%".
      if (eq <= 0) continue;
      const QString from = rename.left(eq), to = rename.mid(eq + 1);
      line.replace(u'%' + from + u'%', u'%' + to + u'%', Qt::CaseInsensitive);
      line.replace(QStringLiteral("$(") + from + u')', QStringLiteral("$(") + to + u')', Qt::CaseInsensitive);
    }
}

// --- PropertySet load from AssemblyInfo -----------------------------------------------------

QString TAssemblyInfoToPropSetAction::GetFormattedDescription() {
  return QStringLiteral("Load [ ") + m_assemblyInfoPath + QStringLiteral(" ] to [ ") + PropertySetName() +
         QStringLiteral(" ]");
}

// Turns a version text into four pairs. "1.2.*" loses its quotes and the ".*", leaving 1.2, which
// gives major 1, minor 2 and zeros for build and revision, unless incomplete versions are to fail.
void TAssemblyInfoToPropSetAction::ReadVersion(const QString& label, const QString& prefix, const QString& value) {
  QString text = Unquoted(value).remove(QStringLiteral(".*"));
  static const QRegularExpression pattern(QStringLiteral(R"((\d+)\.(\d+)\.?(\d+)?\.?(\d+)?)"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch())
    throw EFailAction(QStringLiteral("Unable to parse ") + label + QStringLiteral(" string : ") + value);
  // Counts the groups that took part in the match; the first two are required by the pattern, so
  // the count is from 2 to 4.
  int parts = 0;
  while (parts < 4 && m.hasCaptured(parts + 1)) ++parts;
  if (parts < 4 && m_failIncompleteVersion)
    throw EFailAction(QStringLiteral("Failing because ") + label +
                      QStringLiteral(" string is not a complete version number : ") + value);
  static const char* const kNames[] = {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"};
  for (int i = 0; i < 4; ++i)
    m_pairs.append({prefix + QLatin1String(kNames[i]), i < parts ? m.captured(i + 1) : QStringLiteral("0")});
}

// Collects and never changes value, so the scan sees the file as it is. AssemblyTitle is stored
// under Title, while the two version attributes are split into their numbers by ReadVersion.
void TAssemblyInfoToPropSetAction::AssemblyInfoProcessEntry(const QString&, const QString& name, QString& value) {
  if (!name.contains(QLatin1String("Assembly"))) return;
  // Anchored at the start, so a qualified name such as System.Reflection.AssemblyTitle passes the
  // test above but is skipped here.
  static const QRegularExpression pattern(QStringLiteral("^Assembly(.+?)(?:Attribute)?$"));
  const QRegularExpressionMatch m = pattern.match(name);
  if (!m.hasMatch()) return;
  const QString suffix = m.captured(1);
  if (suffix == QLatin1String("Version") || suffix == QLatin1String("VersionAttribute"))
    ReadVersion(QStringLiteral("AssemblyVersion"), QString(), value);
  else if (suffix == QLatin1String("FileVersion") || suffix == QLatin1String("FileVersionAttribute"))
    ReadVersion(QStringLiteral("AssemblyFileVersion"), QStringLiteral("File"), value);
  else if (!suffix.isEmpty())
    m_pairs.append({suffix, value});
}

bool TAssemblyInfoToPropSetAction::DoPropertySetOperation(TOrvPropertySet& set) {
  // A run that ended in an exception may have left pairs behind.
  m_pairs.clear();
  QString path;
  try {
    path = ExpandExpression(m_assemblyInfoPath, true);
  } catch (const EFailAction& error) {
    throw EFailAction(QStringLiteral("Could not expand AssemblyInfo Path : ") + error.Message());
  }
  // ProcessFile would report a missing file just by returning false, and its result is not used
  // below.
  if (!QFileInfo(path).isFile()) throw EFailAction(QStringLiteral("AssemblyInfo file not found : ") + path);
  SendMessage(QStringLiteral("Scanning AssemblyInfo file ") + path, stInformation);
  const auto updater = NewAssemblyInfoUpdater();
  updater->SetCallBack(this);
  // Scan only: the callback fills m_pairs during this call, and a read-only file is accepted
  // because nothing is written.
  updater->ProcessFile(path, false, true, false);
  const auto has = [this](const char* name) {
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const auto& p) { return p.first == QLatin1String(name); });
  };
  // ReadVersion stores the assembly version without a prefix, so a file version alone, stored as
  // FileMajorVersion, does not satisfy this test.
  if (m_failIncompleteVersion && !has("MajorVersion"))
    throw EFailAction(QStringLiteral("No AssemblyVersion attribute was found."));

  SendMessage(QStringLiteral("Assigning values to PropertySet ") + set.Name(), stInformation);
  int assigned = 0;
  // Takes the pairs out and leaves the member empty for the next run.
  for (const auto& [name, value] : std::exchange(m_pairs, {})) {
    // Only properties the set already has are assigned; attributes without a counterpart are
    // passed over and not counted.
    if (!set.HasProperty(name)) continue;
    SendMessage(QStringLiteral("Setting ") + name + QStringLiteral(" to \"") + value + u'"', stInformation);
    set.SetProperty(name, value);
    ++assigned;
  }
  if (assigned == 0) {
    if (m_failNoProperties) throw EFailAction(QStringLiteral("No properties were found to update."));
    SendMessage(QStringLiteral("Warning : No properties were found to update."), stWarning);
  }
  return true;
}
