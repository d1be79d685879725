// Every stored setting of every registered action loads back as it was saved.
// The classes come from the packages built beside the host, loaded as the
// runner loads them, so a package that lands later is covered without a line
// added here.
#include "Core/Base/OrvValueText.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDebug>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <memory>

namespace {

using OrvTest::PrintTo;

// Kinds no package publishes yet, so the walk below is proven on them too:
// a child object, a date-time, a character, a double and a 64-bit number, and
// dates and characters that are unset by default.
class TRoundTripLimits : public QObject {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "test.roundtrip.limits")
  Q_PROPERTY(int Maximum MEMBER maximum)
  Q_PROPERTY(QChar Marker MEMBER marker)
  Q_PROPERTY(QStringList Units MEMBER units)
  Q_PROPERTY(QDate Due MEMBER due)
public:
  using QObject::QObject;
  int maximum = 10;
  QChar marker = u'*';
  QStringList units{QStringLiteral("s")};
  QDate due;
};

class TRoundTripSample : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.roundtrip")
  Q_PROPERTY(QDateTime Stamp MEMBER m_stamp)
  Q_PROPERTY(QChar Separator MEMBER m_separator)
  Q_PROPERTY(double Ratio MEMBER m_ratio)
  Q_PROPERTY(qlonglong Offset MEMBER m_offset)
  Q_PROPERTY(TRoundTripLimits* Limits READ Limits)
public:
  Q_INVOKABLE explicit TRoundTripSample(QObject* parent = nullptr) : TOrvAction(parent) {}
  TRoundTripLimits* Limits() { return &m_limits; }
  bool Execute() override { return true; }

private:
  QDateTime m_stamp;
  QChar m_separator;  // empty by default: an empty character must load as empty
  double m_ratio = 0.5;
  qlonglong m_offset = -1;
  TRoundTripLimits m_limits;
};

void RegisterSample(IPackageLoadContext* context) {
  context->ActionService().RegisterAction("Test", &TRoundTripSample::staticMetaObject, "HSAMPLE");
}

bool IsObject(const QMetaProperty& p) { return p.metaType().flags().testFlag(QMetaType::PointerToQObject); }

// The settings a project file keeps: stored, and writable or a child object
// (read-only values are run-time counters).
QList<QMetaProperty> Settings(const QObject& object) {
  QList<QMetaProperty> list;
  const QMetaObject& meta = *object.metaObject();
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (p.isStored() && (p.isWritable() || IsObject(p))) list << p;
  }
  return list;
}

QString Describe(const QVariant& value) {
  QString text;
  QDebug(&text).nospace() << value;
  return text;
}

const QChar kLetter(0x00E9);  // é: not ASCII, one UTF-16 unit

// A value of the property's type other than `current`, chosen by its meta
// type alone; invalid when the type has no rule here yet.
QVariant OtherValue(const QMetaProperty& p, const QVariant& current) {
  if (p.isEnumType()) {
    const QMetaEnum e = p.enumerator();
    const int now = current.toInt();
    if (e.isFlag()) {
      int all = 0;
      for (int i = 0; i < e.keyCount(); ++i) all |= e.value(i);
      return all != now ? all : e.value(e.keyCount() - 1) ^ now;
    }
    for (int i = e.keyCount() - 1; i >= 0; --i)
      if (e.value(i) != now) return e.value(i);
    return {};
  }
  // A registry root is a number, but only the roots the store keeps are values a user can pick.
  if (qstrcmp(p.typeName(), "HKEY") == 0)
    return quint32(current.toUInt() == TOrvRegistryStore::HKCU ? TOrvRegistryStore::HKU : TOrvRegistryStore::HKCU);
  switch (p.metaType().id()) {
    case QMetaType::Bool: return !current.toBool();
    case QMetaType::Int: return current.toInt() + 7;
    case QMetaType::UInt: return current.toUInt() + 7;
    case QMetaType::LongLong: return current.toLongLong() - 9000000000LL;
    case QMetaType::ULongLong: return current.toULongLong() + 9000000000ULL;
    case QMetaType::Double: return current.toDouble() + 1.0 / 3.0;
    case QMetaType::QString:
      // Markup, quotes, a tab, blanks at both ends, a non-ASCII letter, "]]>"
      // and line breaks of each kind; the name keeps each setting's text its
      // own, so values swapped between settings show.
      return QStringLiteral(" <a href=\"%1\">&amp; 'q'\t%2\r\n]]> second\rthird\nline ")
          .arg(QLatin1String(p.name()), kLetter);
    case QMetaType::QStringList:
      return QStringList{QLatin1String(p.name()), QString(), QStringLiteral(" blanks around "),
                         QStringLiteral("<x & \"y\">"), QString(kLetter)};
    case QMetaType::QChar: return current.toChar() == kLetter ? QChar(u';') : kLetter;
    case QMetaType::QDate: {
      const QDate d = current.toDate();
      return d.isValid() ? d.addDays(400) : QDate(2031, 7, 14);
    }
    case QMetaType::QDateTime: {
      const QDateTime dt = current.toDateTime();
      return dt.isValid() ? dt.addDays(3).addMSecs(250) : QDateTime(QDate(2031, 7, 14), QTime(13, 45, 30, 250));
    }
    default: return {};
  }
}

// Sets every setting of the object (child objects' included) to a value
// other than its default, each chosen from the fresh object so that two names
// of one setting both ask for the same change; names of settings no value
// could be chosen for go to `missing`.
void SetOtherValues(QObject& object, const QString& path, QStringList& missing) {
  const QList<QMetaProperty> settings = Settings(object);
  QList<QVariant> defaults;
  for (const QMetaProperty& p : settings) defaults << p.read(&object);
  for (qsizetype i = 0; i < settings.size(); ++i) {
    const QMetaProperty& p = settings[i];
    if (IsObject(p)) {
      if (QObject* child = defaults[i].value<QObject*>())
        SetOtherValues(*child, path + QLatin1Char('.') + QLatin1String(p.name()), missing);
      continue;
    }
    const QVariant value = OtherValue(p, defaults[i]);
    if (!value.isValid() || !p.write(&object, value))
      missing << QStringLiteral("%1.%2 (%3)").arg(path, QLatin1String(p.name()), QLatin1String(p.typeName()));
  }
}

bool SameValue(const QMetaProperty& p, const QVariant& a, const QVariant& b) {
  if (p.isEnumType()) return a.toInt() == b.toInt();
  return a.typeId() == b.typeId() && a == b;
}

// Values a load turns into another on purpose: the value saved, by setting.
struct TNormalisedOnLoad {
  const char* setting;
  const char* savedKey;
  const char* why;
};
constexpr TNormalisedOnLoad kNormalisedOnLoad[] = {
    {"TMSBuildAction.MSBuildVersion", "vUnknown", "no version picked: it takes the framework's version on load"},
};

bool NormalisedOnLoad(const QMetaProperty& p, const QString& name, const QVariant& saved) {
  for (const TNormalisedOnLoad& n : kNormalisedOnLoad)
    if (name == QLatin1String(n.setting) && p.isEnumType() &&
        p.enumerator().valueToKey(saved.toInt()) == QByteArray(n.savedKey))
      return true;
  return false;
}

// Lines "Class.Property: expected X, loaded Y" for every setting that differs.
void Compare(const QObject& expected, const QObject& loaded, const QString& path, QStringList& faults) {
  for (const QMetaProperty& p : Settings(expected)) {
    const QVariant want = p.read(&expected);
    const QVariant got = p.read(&loaded);
    const QString name = path + QLatin1Char('.') + QLatin1String(p.name());
    if (IsObject(p)) {
      const QObject* a = want.value<QObject*>();
      const QObject* b = got.value<QObject*>();
      if (a && b)
        Compare(*a, *b, name, faults);
      else if (a || b)
        faults << name + QStringLiteral(": child object present on one side only");
      continue;
    }
    if (!SameValue(p, want, got) && !NormalisedOnLoad(p, name, want))
      faults << QStringLiteral("%1: expected %2, loaded %3").arg(name, Describe(want), Describe(got));
  }
}

class RoundTripTest : public testing::Test {
protected:
  void SetUp() override {
    // Encrypted settings are only written under a key.
    qputenv("ORV_SECRET_KEY", QByteArray(64, 'a'));
    qputenv("ORV_ACTIONPACKAGE_KEY", QByteArray("roundtripkey123"));
    const QStringList problems = host.LoadPackagesFrom({QStringLiteral(ORV_PLUGIN_DIR)});
    ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    ASSERT_FALSE(host.ActionService().Actions().empty())
        << "no package found in " ORV_PLUGIN_DIR "; build the packages first";
    host.RegisterPackage(&RegisterSample);
    ASSERT_TRUE(dir.isValid());
  }

  // Saves the action alone in a project file and loads it back; faults as
  // lines naming the class and the property.
  QStringList RoundTrip(TOrvAction* action) {
    const QString className = QLatin1String(action->metaObject()->className());
    const QString file = dir.filePath(className + QStringLiteral(".orvproj"));
    TOrvProject saved;
    saved.AddAction(action);
    QString error;
    if (!saved.Save(file, &error)) return {className + QStringLiteral(": not saved: ") + error};
    TOrvProject loaded;
    QStringList warnings;
    if (!loaded.Load(file, host.ActionService(), &error, &warnings))
      return {className + QStringLiteral(": not loaded: ") + error};
    QStringList faults;
    for (const QString& w : warnings) faults << className + QStringLiteral(": warning: ") + w;
    if (loaded.Actions().size() != 1 || loaded.Actions().first()->metaObject() != action->metaObject())
      return faults << className + QStringLiteral(": loaded as another action");
    Compare(*action, *loaded.Actions().first(), className, faults);
    return faults;
  }

  TOrvHost host;
  QTemporaryDir dir;
};

TEST_F(RoundTripTest, EverySettingOfEveryActionLoadsBack) {
  QStringList faults;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    const QString className = QLatin1String(registered.actionClass->className());
    // Defaults first: a fresh action saved unchanged must load as it was.
    TOrvAction* fresh = TOrvActionService::CreateAction(registered.actionClass);
    if (!fresh) {
      faults << className + QStringLiteral(": cannot be created");
      continue;
    }
    faults << RoundTrip(fresh);

    // Then every setting changed. Setters may couple settings (a wildcard in
    // a spec switches another flag), so what the action holds after all the
    // setters ran is what must come back, not the values handed to them.
    TOrvAction* changed = TOrvActionService::CreateAction(registered.actionClass);
    QStringList missing;
    SetOtherValues(*changed, className, missing);
    for (const QString& m : missing) faults << m + QStringLiteral(": no other value of its type to set");
    faults << RoundTrip(changed);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Characters that mean something in XML or to a reader that trims, on every
// character setting of the catalogue.
struct CharacterCase {
  const char* name;
  QChar value;
};

class CharacterRoundTripTest : public RoundTripTest, public testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterRoundTripTest, EveryCharacterSettingKeepsIt) {
  const QChar value = GetParam().value;
  QStringList faults;
  int settings = 0;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    std::unique_ptr<TOrvAction> probe(TOrvActionService::CreateAction(registered.actionClass));
    for (const QMetaProperty& p : Settings(*probe)) {
      if (p.metaType().id() != QMetaType::QChar) continue;
      ++settings;
      TOrvAction* action = TOrvActionService::CreateAction(registered.actionClass);
      p.write(action, QVariant::fromValue(value));
      if (p.read(action).toChar() != value) {
        faults
            << QStringLiteral("%1.%2: does not take the character").arg(registered.actionClass->className(), p.name());
        delete action;
        continue;
      }
      faults << RoundTrip(action);
    }
  }
  EXPECT_GE(settings, 2) << "the sample's character and at least one package's";
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterRoundTripTest,
                         testing::Values(CharacterCase{"quote", QChar(u'"')}, CharacterCase{"apostrophe", QChar(u'\'')},
                                         CharacterCase{"less_than", QChar(u'<')},
                                         CharacterCase{"ampersand", QChar(u'&')}, CharacterCase{"tab", QChar(u'\t')},
                                         CharacterCase{"blank", QChar(u' ')},
                                         CharacterCase{"carriage_return", QChar(u'\r')},
                                         CharacterCase{"line_feed", QChar(u'\n')},
                                         CharacterCase{"letter_e_acute", kLetter}, CharacterCase{"empty", QChar()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text form of a character: the character itself, empty for none.
struct CharacterText {
  const char* name;
  QString text;
  QVariant expected;  // invalid: refused
};

class CharacterTextTest : public testing::TestWithParam<CharacterText> {};

TEST_P(CharacterTextTest, ReadsTheCharacterItself) {
  const CharacterText& c = GetParam();
  QVariant out;
  QString why;
  const bool ok = OrvValueFromText(c.text, QMetaType(QMetaType::QChar), out, &why);
  if (!c.expected.isValid()) {
    EXPECT_FALSE(ok) << Describe(out).toStdString();
    EXPECT_FALSE(why.isEmpty());
    return;
  }
  ASSERT_TRUE(ok) << why.toStdString();
  EXPECT_EQ(out.typeId(), QMetaType::QChar);
  EXPECT_EQ(out.toChar(), c.expected.toChar());
  EXPECT_EQ(OrvValueToText(out), c.text) << "written back as read";
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterTextTest,
                         testing::Values(CharacterText{"comma", QStringLiteral(","), QChar(u',')},
                                         CharacterText{"blank_kept", QStringLiteral(" "), QChar(u' ')},
                                         CharacterText{"tab_kept", QStringLiteral("\t"), QChar(u'\t')},
                                         CharacterText{"letter", QString(kLetter), kLetter},
                                         CharacterText{"empty_is_no_character", QString(), QChar()},
                                         CharacterText{"two_characters_refused", QStringLiteral(",;"), QVariant()},
                                         CharacterText{"outside_the_basic_plane_refused",
                                                       QString::fromUcs4(U"\U0001F600"), QVariant()},
                                         CharacterText{"half_of_a_pair_refused", QString(QChar(0xD83D)), QVariant()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "OrvRoundTripTests.moc"
