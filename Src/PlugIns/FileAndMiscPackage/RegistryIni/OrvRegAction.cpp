/*
 * Reads, writes and deletes registry values and keys in a registry store, through three actions on
 * a common base. The base Execute expands the key and value name, opens the key and hands the open
 * registry to the action's InternalDoRegAction. The registry object keeps the root and the current
 * path between calls, so the root must be set and a key opened before values are used. Typed reads
 * and writes report failure by throwing, while opening and deleting return false and leave the
 * reason in LastError. RegisterActions makes the actions and their constants known to the host.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegAction.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvRegistration.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Access masks without a view flag; the GetRegAccess methods add KEY_WOW64_64KEY when the 64-bit
// key is asked for.
constexpr quint32 kKeyRead = 0x20019;
constexpr quint32 kKeyAllAccess = 0xF003F;

QString InvalidType(const QString& name) { return QStringLiteral("Invalid data type for '%1'").arg(name); }

// An integer as text: blanks before, a sign, decimal digits or "$"/"0x" and hex digits.
std::optional<qint64> ParseInt64(const QString& text) {
  // Hex letters match even without a prefix; "12AB" is then refused by the base 10 conversion
  // below.
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\$|0[xX])?([0-9A-Fa-f]+)$"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const bool hex = m.capturedLength(2) > 0;
  bool ok = false;
  const qulonglong magnitude = m.captured(3).toULongLong(&ok, hex ? 16 : 10);
  if (!ok) return std::nullopt;
  const bool negative = m.captured(1) == QLatin1String("-");
  // Hex is taken as a 64-bit pattern, so sixteen F digits after "$" give -1 instead of an
  // overflow.
  if (hex) return qint64(negative ? 0 - magnitude : magnitude);
  // The negative side reaches one further: 9223372036854775808 is accepted only with a minus sign.
  // Negating while still unsigned avoids a signed overflow for that value.
  if (magnitude > qulonglong(std::numeric_limits<qint64>::max()) + (negative ? 1u : 0u)) return std::nullopt;
  return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

QString NotInteger(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

}  // namespace

// ---- TOrvRegistry ----

bool TOrvRegistry::OpenKey(const QString& key, bool canCreate) {
  // Reset first, so a failed open never leaves the object marked as open on the key before.
  m_open = false;
  m_lastError.clear();
  // With canCreate a missing key is made; without it the key has to exist already.
  const TOrvRegistryStore::TResult r = canCreate ? m_store.CreateKey(m_root, View(), key, &m_lastError)
                                                 : m_store.KeyExists(m_root, View(), key, &m_lastError);
  if (r != TOrvRegistryStore::rsOk) return false;
  QString path = key;
  while (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
  while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
  // Kept without outer backslashes, so "\Software\App\" is stored as "Software\App". The value
  // calls below all use this path, and it changes only after a successful open.
  m_path = path;
  m_open = true;
  return true;
}

// Returns only on success; a missing value and any other store failure both throw, so callers have
// no status to check.
TOrvRegValue TOrvRegistry::Read(const QString& name) {
  TOrvRegValue value;
  QString error;
  switch (m_store.ReadValue(m_root, View(), m_path, name, value, &error)) {
    case TOrvRegistryStore::rsOk: return value;
    case TOrvRegistryStore::rsNotFound:
      throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    default: throw ERegistryException(error);
  }
}

// Failure throws here too, which is why the typed writers return nothing. A missing key gets its
// own wording because it must have gone after OpenKey succeeded.
void TOrvRegistry::Write(const QString& name, const TOrvRegValue& value) {
  QString error;
  const TOrvRegistryStore::TResult r = m_store.WriteValue(m_root, View(), m_path, name, value, false, &error);
  if (r == TOrvRegistryStore::rsNotFound)
    throw ERegistryException(QStringLiteral("Failed to set data for '%1': the key no longer exists").arg(name));
  if (r != TOrvRegistryStore::rsOk)
    throw ERegistryException(QStringLiteral("Failed to set data for '%1': %2").arg(name, error));
}

// Tests by reading the value and dropping the data, so any failed read counts as absent.
bool TOrvRegistry::ValueExists(const QString& name) {
  TOrvRegValue value;
  return m_store.ReadValue(m_root, View(), m_path, name, value, &m_lastError) == TOrvRegistryStore::rsOk;
}

bool TOrvRegistry::HasSubKeys() {
  QStringList names;
  return m_store.SubKeys(m_root, View(), m_path, names, &m_lastError) == TOrvRegistryStore::rsOk && !names.isEmpty();
}

// Works on the open key. The not-found case gets a text of its own, so the caller has a reason to
// show.
bool TOrvRegistry::DeleteValue(const QString& name) {
  m_lastError.clear();
  const TOrvRegistryStore::TResult r = m_store.DeleteValue(m_root, View(), m_path, name, &m_lastError);
  if (r == TOrvRegistryStore::rsNotFound) m_lastError = QStringLiteral("The value does not exist");
  return r == TOrvRegistryStore::rsOk;
}

// Takes a path from the root, not one relative to the open key, and does not use m_path.
bool TOrvRegistry::DeleteKey(const QString& key) {
  m_lastError.clear();
  const TOrvRegistryStore::TResult r = m_store.DeleteKey(m_root, View(), key, &m_lastError);
  if (r == TOrvRegistryStore::rsNotFound) m_lastError = QStringLiteral("The key does not exist");
  return r == TOrvRegistryStore::rsOk;
}

// Accepts a DWORD only and reinterprets its bits as signed: 0xFFFFFFFF comes back as -1. The
// second test covers data that carries the DWORD type but yields no number.
qint32 TOrvRegistry::ReadInteger(const QString& name) {
  const TOrvRegValue v = Read(name);
  if (v.type != rdDWord || !v.ToDWord()) throw ERegistryException(InvalidType(name));
  return qint32(*v.ToDWord());
}

// Either string type will do, but a DWORD throws instead of being turned into digits.
QString TOrvRegistry::ReadString(const QString& name) {
  const TOrvRegValue v = Read(name);
  if (v.type != rdString && v.type != rdExpandString) throw ERegistryException(InvalidType(name));
  return v.Text();
}

// Goes through ReadInteger, so a value that is not a DWORD throws here as well.
bool TOrvRegistry::ReadBool(const QString& name) { return ReadInteger(name) != 0; }

quint32 TOrvRegistry::ReadDWord(const QString& name) {
  const TOrvRegValue v = Read(name);
  if (v.type != rdDWord || !v.ToDWord()) throw ERegistryException(InvalidType(name));
  return *v.ToDWord();
}

// A negative number is stored as its bit pattern, so -1 is written as 0xFFFFFFFF and ReadInteger
// gives -1 again.
void TOrvRegistry::WriteInteger(const QString& name, qint32 value) { Write(name, TOrvRegValue::DWord(quint32(value))); }
void TOrvRegistry::WriteString(const QString& name, const QString& value) { Write(name, TOrvRegValue::String(value)); }
void TOrvRegistry::WriteExpandString(const QString& name, const QString& value) {
  Write(name, TOrvRegValue::String(value, rdExpandString));
}
// Stored as a DWORD of 1 or 0, the type ReadBool requires.
void TOrvRegistry::WriteBool(const QString& name, bool value) { Write(name, TOrvRegValue::DWord(value ? 1 : 0)); }
void TOrvRegistry::WriteDWord(const QString& name, quint32 value) { Write(name, TOrvRegValue::DWord(value)); }

// ---- TCustomRegAction ----

TCustomRegAction::TCustomRegAction(QObject* parent) : TOrvAction(parent) {}

// Read access is enough by default; the actions that write or delete override this to ask for full
// access.
quint32 TCustomRegAction::GetRegAccess() {
  return m_read64BitKey ? (kKeyRead | TOrvRegistry::KEY_WOW64_64KEY) : kKeyRead;
}

// The base does no work and reports failure, so a derived action succeeds only through its own
// override.
bool TCustomRegAction::InternalDoRegAction(TOrvRegistry&, const QString&) { return false; }

QString TCustomRegAction::GetExtraDescription() { return QString(); }

// An unknown root gives an empty text, so the description then starts at the backslash.
QString TCustomRegAction::RootAbbreviation(HKEY root) {
  switch (root) {
    case 0x80000000u: return QStringLiteral("HKCR");
    case 0x80000001u: return QStringLiteral("HKCU");
    case 0x80000002u: return QStringLiteral("HKLM");
    case 0x80000003u: return QStringLiteral("HKU");
    case 0x80000004u: return QStringLiteral("HKPD");
    case 0x80000005u: return QStringLiteral("HKCC");
    case 0x80000006u: return QStringLiteral("HKD");
    default: return QString();
  }
}

// Shows the properties as entered, before expansion, with the derived action's own part after the
// key.
QString TCustomRegAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + RootAbbreviation(m_regRoot) + QLatin1Char('\\') + m_regKey +
         GetExtraDescription() + QStringLiteral(" ]");
}

// The base check runs even when the key is empty, so its findings are not held back by this one.
bool TCustomRegAction::Validate() {
  if (m_regKey.isEmpty())
    AddError(QStringLiteral("Registry Key"), QStringLiteral("Registry Key has not been set"), this);
  return TOrvAction::Validate();
}

bool TCustomRegAction::Execute() {
  QString key;
  QString valueName;
  // Both texts are expanded before the registry is touched, so a bad expression cannot leave a
  // newly created key behind.
  try {
    key = ExpandExpression(m_regKey, true);
    valueName = ExpandExpression(m_regValueName, true);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error Expanding String property : ") + e.Message(), stError);
    return false;
  }
  TOrvRegistry registry(GetRegAccess());
  // Has to come before OpenKey, which looks the key up under this root.
  registry.SetRootKey(m_regRoot);
  // CreatesKey decides whether a missing key is made or ends the action with an error.
  if (!registry.OpenKey(key, CreatesKey())) {
    SendMessage(QStringLiteral("Key does not exist : [") + key + QLatin1Char(']'), stError);
    // A damaged store, an unknown root or an unusable path says why as well.
    if (!registry.LastError().isEmpty()) SendMessage(registry.LastError(), stError);
    return false;
  }
  // The action's result is the derived class's result; from here on the key is open and the value
  // name is expanded.
  return InternalDoRegAction(registry, valueName);
}

namespace {
// Supplies the aliases only; the help texts are listed separately in GetPropertyHelp. The static
// is built on the first call and shared by all the registry actions.
const TOrvPropertyTable& RegTable() {
  static const TOrvPropertyTable table = {
      {"[Registry]"},
      {"RegRoot", "Root", "The root value in the registry"},
      {"RegKey", "Key Name", "Registry Key containing the value"},
      {"RegValueName", "Value Name", ""},
      {"RegValType", "Value Type", ""},
      {"AllowCreateKey", "AllowCreate", ""},
      {"Read64BitKey", "Read 64-bit Key", ""},
  };
  return table;
}
}  // namespace

// Entries have the form property=text. Derived actions call this first and then append their own.
void TCustomRegAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("RegRoot=The root value in the registry")
       << QStringLiteral("RegKey=Registry Key containing the value")
       << QStringLiteral("RegValue=Registry Value to read")
       << QStringLiteral("RegValType=The Value Type, ie integer or string")
       << QStringLiteral("AllowCreateKey=Allow the Registry Key to be Created if it does not already Exist")
       << QStringLiteral("Read64BitKey=Read the 64-bit key if running a 64-bit operating system");
}

void TCustomRegAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, RegTable());
}

// ---- Read ----

TReadRegValueAction::TReadRegValueAction(QObject* parent) : TCustomRegAction(parent) {}

void TReadRegValueAction::GetPropertyHelp(QStringList& list) {
  TCustomRegAction::GetPropertyHelp(list);
  list << QStringLiteral("OrvVariable=Variable to set");
}

void TReadRegValueAction::GetPropertyAlias(QStringList& list) {
  TCustomRegAction::GetPropertyAlias(list);
  list << QStringLiteral("OrvVariable=Variable");
}

QString TReadRegValueAction::GetExtraDescription() {
  return QLatin1Char(' ') + m_regValueName + QStringLiteral(" into ") + m_orvVariable;
}

bool TReadRegValueAction::InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) {
  // Tested before the read, so an undefined variable is reported whatever the registry holds.
  if (!IsVariableDefined(m_orvVariable)) {
    SendMessage(QStringLiteral("Variable : ") + m_orvVariable + QStringLiteral(" is not defined"), stError);
    return false;
  }
  QString text;
  try {
    switch (m_regValType) {
      // Each case gives the variable a value of the matching type and keeps a text form for the
      // log message at the end.
      case rtInteger: {
        const qint32 v = registry.ReadInteger(valueName);
        text = QString::number(v);
        if (!SetVariable(m_orvVariable, QVariant::fromValue(v))) return false;
        break;
      }
      // Both string types share one path because ReadString accepts either.
      case rtString:
      case rtExpandString:
        text = registry.ReadString(valueName);
        if (!SetVariable(m_orvVariable, text)) return false;
        break;
      // Differs from rtInteger in sign only: a stored 0xFFFFFFFF sets 4294967295 here and -1
      // there.
      case rtDWord: {
        const quint32 v = registry.ReadDWord(valueName);
        text = QString::number(v);
        if (!SetVariable(m_orvVariable, QVariant::fromValue(v))) return false;
        break;
      }
      case rtBoolean: {
        const bool v = registry.ReadBool(valueName);
        text = OrvBoolText(v);
        if (!SetVariable(m_orvVariable, v)) return false;
        break;
      }
      default: SendMessage(QStringLiteral("Invalid value type"), stError); return false;
    }
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
    return false;
  }
  SendMessage(QStringLiteral("Read Value : ") + text);
  return true;
}

// ---- Set ----

TSetRegValueAction::TSetRegValueAction(QObject* parent) : TCustomRegAction(parent) {}

// Writing needs more than the read access the base asks for.
quint32 TSetRegValueAction::GetRegAccess() {
  return m_read64BitKey ? (kKeyAllAccess | TOrvRegistry::KEY_WOW64_64KEY) : kKeyAllAccess;
}

void TSetRegValueAction::GetPropertyHelp(QStringList& list) {
  TCustomRegAction::GetPropertyHelp(list);
  list << QStringLiteral("RegValue=The new value");
}

void TSetRegValueAction::GetPropertyAlias(QStringList& list) {
  TCustomRegAction::GetPropertyAlias(list);
  list << QStringLiteral("RegValue=Value");
}

QString TSetRegValueAction::GetExtraDescription() {
  return QLatin1Char(' ') + m_regValueName + QStringLiteral(" => ") + m_regValue;
}

// Works in two steps: the value is first expanded and parsed for its type, and only then written.
// A value that does not parse therefore leaves the registry value unchanged.
bool TSetRegValueAction::InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) {
  QString value;
  qint64 number = 0;
  bool flag = false;
  try {
    value = ExpandExpression(m_regValue, true);
    if (m_regValType == rtInteger) {
      // Parsed as 64 bits and then held to the signed 32-bit range, so 2147483648 is refused, and
      // so is "$FFFFFFFF", which parses as 4294967295.
      const std::optional<qint64> n = ParseInt64(value);
      if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        throw EFailAction(NotInteger(value));
      number = *n;
    } else if (m_regValType == rtDWord) {
      // No 32-bit range test here, unlike rtInteger; the write below keeps the low 32 bits.
      const std::optional<qint64> n = ParseInt64(value);
      if (!n) throw EFailAction(NotInteger(value));
      number = *n;
    } else if (m_regValType == rtBoolean) {
      // True/False in any case, or a number: non-zero is True.
      if (const std::optional<bool> b = OrvParseBool(value))
        flag = *b;
      else if (const std::optional<qint64> n = ParseInt64(value))
        flag = *n != 0;
      else
        throw EFailAction(QStringLiteral("'%1' is not a valid boolean value").arg(value));
    }
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error expanding Value : ") + e.Message(), stError);
    return false;
  }
  switch (m_regValType) {
    case rtInteger: registry.WriteInteger(valueName, qint32(number)); break;
    case rtString: registry.WriteString(valueName, value); break;
    // The mask turns -1 into 4294967295 and 4294967296 into 0.
    case rtDWord: registry.WriteDWord(valueName, quint32(quint64(number) & 0xFFFFFFFFu)); break;
    case rtBoolean: registry.WriteBool(valueName, flag); break;
    case rtExpandString: registry.WriteExpandString(valueName, value); break;
    default:
      // A type this version does not know would write something unintended.
      SendMessage(QStringLiteral("Invalid value type"), stError);
      return false;
  }
  // Logs the expanded text, not the parsed number: "$10" is shown as typed although 16 is stored.
  SendMessage(QStringLiteral("Set Value %1 to : %2").arg(valueName, value), stSuccess);
  return true;
}

// ---- Delete ----

TDeleteRegValueAction::TDeleteRegValueAction(QObject* parent) : TCustomRegAction(parent) {}

quint32 TDeleteRegValueAction::GetRegAccess() {
  return m_read64BitKey ? (kKeyAllAccess | TOrvRegistry::KEY_WOW64_64KEY) : kKeyAllAccess;
}

// A value name is required only when a single value is to go; deleting the whole key makes no use
// of it.
bool TDeleteRegValueAction::Validate() {
  if (m_regKey.isEmpty())
    AddError(QStringLiteral("Registry Key"), QStringLiteral("Registry Key has not been set"), this);
  if (m_regValueName.isEmpty() && !m_deleteKey)
    AddError(QStringLiteral("Registry Value"), QStringLiteral("Registry Value name has not been set"), this);
  return TOrvAction::Validate();
}

// With m_deleteKey the description ends at the key, since no single value is concerned.
QString TDeleteRegValueAction::GetExtraDescription() {
  return m_deleteKey ? QString() : QStringLiteral(" - ") + m_regValueName;
}

// Runs one of two separate paths: the whole key when m_deleteKey is set, otherwise the one named
// value.
bool TDeleteRegValueAction::InternalDoRegAction(TOrvRegistry& registry, const QString& valueName) {
  if (m_deleteKey) {
    // Copied while the key is still open, because DeleteKey needs the path after CloseKey.
    const QString path = registry.CurrentPath();
    SendMessage(QStringLiteral("Deleting key ") + path + QStringLiteral("..."));
    // The recursive flag is used here and not passed on: DeleteKey gets the same call either way,
    // so this test is what keeps subkeys from being deleted unasked.
    if (registry.HasSubKeys() && !m_recursive) {
      SendMessage(QStringLiteral("The key cannot be deleted as it contains subkeys. Enable recursion to delete all "
                                 "child keys and values."),
                  stError);
      return false;
    }
    // Closed first, so the object does not stay open on a key that is about to disappear.
    registry.CloseKey();
    if (registry.DeleteKey(path)) {
      SendMessage(QStringLiteral("Key deleted"), stSuccess);
      return true;
    }
    // The store may fail without giving a reason, so a general text stands in for an empty one.
    if (!registry.LastError().isEmpty())
      SendMessage(QStringLiteral("Failed to delete key. ") + registry.LastError(), stError);
    else
      SendMessage(QStringLiteral("Failed to delete key. An unknown error occurred."), stError);
    return false;
  }
  // Asking first gives a missing value its own message; failures after this point are reported
  // with LastError.
  if (!registry.ValueExists(valueName)) {
    SendMessage(QStringLiteral("Error Deleting Value ") + valueName + QStringLiteral(" - Value does not exist"),
                stError);
    return false;
  }
  if (registry.DeleteValue(valueName)) {
    SendMessage(QStringLiteral("Deleted Value %1").arg(valueName), stSuccess);
    return true;
  }
  SendMessage(QStringLiteral("Error Deleting Value %1 : %2").arg(valueName, registry.LastError()), stError);
  return false;
}

// ---- registration ----

void RegisterActions(IPackageLoadContext& context, bool designTime) {
  const QString category = QStringLiteral("Registry & Ini");
  const QList<TOrvClass> classes = {&TReadRegValueAction::staticMetaObject, &TSetRegValueAction::staticMetaObject,
                                    &TDeleteRegValueAction::staticMetaObject};
  TOrvActionService& actions = context.ActionService();
  for (TOrvClass cls : classes) actions.RegisterAction(category, cls, OrvActionIcon(cls));
  TOrvScriptingService& scripting = context.CoreScriptingService();
  // Taken from the enum's meta data, so a new value type reaches scripts with no change here. It
  // still needs a case in the read and set switches, which refuse types they do not know.
  const QMetaEnum types = QMetaEnum::fromType<TCustomRegAction::TRegValueType>();
  for (int i = 0; i < types.keyCount(); ++i)
    scripting.RegisterConstant(QString::fromLatin1(types.key(i)), types.value(i));
  // Passed as unsigned because root numbers such as 0x80000001 do not fit a positive 32-bit int.
  for (HKEY root : {TOrvRegistryStore::HKCR, TOrvRegistryStore::HKCU, TOrvRegistryStore::HKLM, TOrvRegistryStore::HKU,
                    TOrvRegistryStore::HKCC})
    scripting.RegisterConstant(TOrvRegistryStore::RootName(root), QVariant::fromValue(quint32(root)));
  // Editors and the page are the design companion's (RegisterRegistryPages).
  Q_UNUSED(designTime);
}
