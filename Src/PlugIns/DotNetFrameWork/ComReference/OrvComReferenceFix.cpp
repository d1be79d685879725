/*
 * Looks up the type library behind a ProgID in the registry and writes its GUID and newest version
 * into one reference of a project file. The lookup runs from the ProgID to its CLSID, from there
 * to the type library GUID, and then over the version subkeys of that library, which VersionRank
 * puts in order. Execute checks the project file before it touches the registry, changes the XML
 * in memory and saves only as the last step, so an early return leaves the file as it was. Older
 * Visual Studio projects hold the values as attributes, MSBuild projects as child elements.
 */
#include "PlugIns/DotNetFrameWork/ComReference/OrvComReferenceFix.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

namespace {

using TStore = TOrvRegistryStore;

// The default value of a key of HKEY_CLASSES_ROOT; nothing when the key does not open.
std::optional<QString> DefaultValue(const TStore& registry, const QString& key) {
  // Two outcomes must stay apart: a key that does not open gives nullopt, which Execute reports as
  // not found, while a key whose default value cannot be read gives an empty string.
  if (registry.KeyExists(TStore::HKCR, TStore::vw32, key) != TStore::rsOk) return std::nullopt;
  TOrvRegValue value;
  if (registry.ReadValue(TStore::HKCR, TStore::vw32, key, QString(), value) != TStore::rsOk) return QString();
  return value.Text();
}

// Expects the extension in lower case. The null result doubles as the mark of an unsupported
// project type, so Execute tests it before anything else.
const char* ReferencePath(const QString& extension) {
  if (extension == QLatin1String("csproj"))
    return "/VisualStudioProject/CSHARP/Build/References/Reference[@Name=$name and @WrapperTool='tlbimp']";
  if (extension == QLatin1String("vbproj"))
    return "/VisualStudioProject/VisualBasic/Build/References/Reference[@Name=$name and @WrapperTool='tlbimp']";
  if (extension == QLatin1String("vjsproj"))
    return "/VisualStudioProject/VISUALJSHARP/Build/References/Reference[@Name=$name and @WrapperTool='tlbimp']";
  return nullptr;
}

// The node at path, with the reference name bound as a variable so that no name can change the query.
pugi::xml_node Select(const pugi::xml_document& doc, const char* path, const QString& name) {
  pugi::xpath_variable_set variables;
  // The variable has to exist in the set before the query is compiled, or pugixml rejects the
  // unknown $name.
  variables.set("name", name.toUtf8().constData());
  const pugi::xpath_query query(path, &variables);
  // Without a match this is an empty node, which tests as false.
  return doc.select_node(query).node();
}

// Where the root element's tag begins: the first "<" that opens no declaration, comment or doctype.
qsizetype RootStart(const QByteArray& bytes) {
  // With a declaration of 21 bytes followed by CR and LF, the "<" at 0 is passed over because "?"
  // follows it, and the result is 23.
  for (qsizetype at = bytes.indexOf('<'); at >= 0; at = bytes.indexOf('<', at + 1)) {
    const char next = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
    if (next == '?' || next == '!') continue;
    return at;
  }
  return 0;
}

}  // namespace

// "2.4" gives 2 + 0.4 = 2.4, and "1a.0" gives 26 because the major part is hexadecimal. A major
// part that is not hexadecimal ranks 0, which Execute never picks; a minor part that is not
// hexadecimal only counts as 0, so "2.x" ranks 2.
double TOrvDotNetComReferenceFixAction::VersionRank(const QString& name) {
  const int dot = int(name.indexOf(u'.'));
  if (dot < 0) return 0;
  bool ok = false;
  const uint major = name.left(dot).toUInt(&ok, 16);
  if (!ok) return 0;
  const uint minor = name.mid(dot + 1).toUInt(&ok, 16);
  return major + (ok ? QStringLiteral("0.%1").arg(minor).toDouble() : 0.0);
}

QString TOrvDotNetComReferenceFixAction::GetFormattedDescription() {
  // Shows the project path as typed, with its variables not yet expanded.
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_projectFile);
}

bool TOrvDotNetComReferenceFixAction::Execute() {
  QString progID, name, project;
  // The expanded texts go into locals, so the fields keep their expressions for the next run. The
  // first expansion that fails ends the run.
  if (!TryExpandExpression(QStringLiteral("ProgID"), m_progID, true, progID) ||
      !TryExpandExpression(QStringLiteral("ReferenceName"), m_referenceName, true, name) ||
      !TryExpandExpression(QStringLiteral("ProjectFile"), m_projectFile, true, project))
    return false;
  // Returns false so that a caller can report and leave in one statement; where two messages are
  // wanted, the first call ignores the result.
  const auto fail = [this](const QString& text) {
    SendMessage(text, stError);
    return false;
  };
  const QFileInfo info(project);
  const char* referencePath = ReferencePath(info.suffix().toLower());
  if (!referencePath) return fail(QStringLiteral("Project type is not supported by this action!"));
  if (!info.isFile()) return fail(QStringLiteral("Project file not found : ") + project);
  // Tested before the lookup, so a read-only project is refused before any registry work.
  if (!(info.permissions() & QFileDevice::WriteOwner))
    return fail(QStringLiteral("Cannot update project file, file is read only"));

  const TStore registry;
  SendMessage(QStringLiteral("Checking registry for CLSID..."));
  // First of three steps: ProgID\Clsid gives the CLSID, CLSID\(that)\TypeLib gives the library
  // GUID, and the subkeys of TypeLib\(that) are the version names.
  const std::optional<QString> clsid = DefaultValue(registry, progID + QStringLiteral("\\Clsid"));
  if (!clsid) return fail(QStringLiteral("Unable to find ProgID : ") + progID + QStringLiteral(" in Registry."));
  SendMessage(QStringLiteral("Found CLSID : ") + *clsid);
  SendMessage(QStringLiteral("Checking for TypeLib Guid..."));
  const std::optional<QString> guid =
      DefaultValue(registry, QStringLiteral("CLSID\\") + *clsid + QStringLiteral("\\TypeLib"));
  if (!guid)
    return fail(QStringLiteral("Unable to find TypeLib Entry for : ") + progID + QStringLiteral(" in Registry."));
  SendMessage(QStringLiteral("Found typelib guid : ") + *guid);
  const QString libraryKey = QStringLiteral("TypeLib\\") + *guid;
  SendMessage(QStringLiteral("Checking for current version of TypeLib in registry  key : ") + libraryKey);
  QStringList versions;
  // A library key that does not open knows no version: the project stays as it is.
  if (registry.SubKeys(TStore::HKCR, TStore::vw32, libraryKey, versions) != TStore::rsOk || versions.isEmpty()) {
    fail(QStringLiteral("No version keys found under : ") + libraryKey);
    return fail(QStringLiteral("Unable to update reference!"));
  }
  QString best;
  double bestRank = 0;
  for (const QString& version : versions) {
    SendMessage(QStringLiteral("Processing Key : ") + version);
    const double rank = VersionRank(version);
    // Starting from 0 with a strict comparison, a name of rank 0 is never chosen and the first of
    // two equal ranks stays. From "1.0", "2.4" and "2.1" the choice is "2.4".
    if (rank > bestRank) {
      bestRank = rank;
      best = version;
    }
  }
  if (best.isEmpty()) {
    fail(QStringLiteral("Unable to determine current version of TypeLib..."));
    return fail(QStringLiteral("Unable to update reference!"));
  }
  SendMessage(QStringLiteral("Found current version : ") + best);
  // The chosen name ranks above 0, so it surely has a dot and a hexadecimal major part; neither
  // needs another check.
  const int dot = int(best.indexOf(u'.'));
  // The registry writes versions in hexadecimal, the project file in decimal: "1a.0" becomes major
  // 26 and minor 0.
  const QString major = QString::number(best.left(dot).toUInt(nullptr, 16));
  bool minorOk = false;
  const uint minorValue = best.mid(dot + 1).toUInt(&minorOk, 16);
  const QString minor = QString::number(minorOk ? minorValue : 0);

  SendMessage(QStringLiteral("Found TypeLib information, updating project reference.."));
  // The raw bytes are kept beside the parsed document because save() copies the text around the
  // root element from them.
  const QByteArray bytes = TFileReader::LoadBytes(project);
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_full | pugi::parse_ws_pcdata);
  if (!parsed) {
    fail(QStringLiteral("Error Loading project file"));
    return fail(QString::fromUtf8(parsed.description()) + QStringLiteral(" at offset %1").arg(parsed.offset));
  }
  // Captures locals by reference, so it may be called only while Execute runs. Both project
  // formats end here.
  const auto save = [&] {
    // Only the root element is written anew, raw; what stands before and after it
    // (mark, declaration, comments, line breaks) is kept byte for byte.
    const qsizetype start = RootStart(bytes);
    const qsizetype end = bytes.lastIndexOf('>') + 1;
    std::ostringstream out;
    // The raw format adds no indentation of its own, and the encoding found while parsing is used
    // again for writing, so that the root matches the bytes around it.
    doc.document_element().print(out, "", pugi::format_raw, parsed.encoding);
    TFileWriter::SaveBytes(project, bytes.left(start) + QByteArray::fromStdString(out.str()) + bytes.mid(end));
    SendMessage(QStringLiteral("Project Reference for ") + name + QStringLiteral(" Updated OK."), stSuccess);
    return true;
  };
  // Named byte arrays keep the UTF-8 text alive while pointers into it are handed to pugixml,
  // which copies it.
  const QByteArray guidText = guid->toUtf8(), majorText = major.toUtf8(), minorText = minor.toUtf8();
  // The older format comes first: the query also demands the tlbimp wrapper tool, so a reference
  // of the same name without it is not matched.
  if (pugi::xml_node reference = Select(doc, referencePath, name)) {
    for (const auto& [attribute, value] :
         {std::pair{"Guid", &guidText}, std::pair{"VersionMajor", &majorText}, std::pair{"VersionMinor", &minorText}}) {
      pugi::xml_attribute a = reference.attribute(attribute);
      // An attribute the reference lacks is added, so this branch does not fail on an incomplete
      // reference.
      if (!a) a = reference.append_attribute(attribute);
      a.set_value(value->constData());
    }
    return save();
  }
  // Reached when the older query finds nothing. pugixml compares plain element names, so the
  // default namespace of an MSBuild file does not get in the way.
  pugi::xml_node reference = Select(doc, "/Project/ItemGroup/COMReference[@Include=$name]", name);
  if (!reference) return fail(QStringLiteral("Unable to locate reference in project file!"));
  if (pugi::xml_node g = reference.child("Guid"))
    g.text().set(guidText.constData());
  else
    fail(QStringLiteral("Unable to locate guid key in reference!"));
  pugi::xml_node majorNode = reference.child("VersionMajor");
  pugi::xml_node minorNode = reference.child("VersionMinor");
  // Both version elements are checked before either is written. Leaving here also drops a GUID
  // already changed in memory, since nothing has been saved yet.
  if (!majorNode) return fail(QStringLiteral("Unable to locate VersionMajor key in reference!"));
  if (!minorNode) return fail(QStringLiteral("Unable to locate VersionMinor key in reference!"));
  majorNode.text().set(majorText.constData());
  minorNode.text().set(minorText.constData());
  return save();
}
