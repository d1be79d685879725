/*
 * Lets a property grid show and change numeric action properties as readable text. In the list
 * editors GetValues offers the texts, GetValueText turns the stored number into one of them, and
 * SetValueText turns the chosen text back into a number, falling back to a fixed choice when it
 * recognises nothing. They read through IntValue and write through SetOrdinal, so the offered
 * texts and the parsing must be changed together. The remaining editors set up file dialogs or
 * open the path editor.
 */
#include "PlugIns/DelphiPackage/OrvDelphiPropertyEditors.h"

#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvPathEditor.h"

#include <QMetaProperty>

#include <algorithm>

namespace {

// Windows numbers its locales; this platform has no such list, so the
// common ones are kept here with the ids a version resource carries.
const std::pair<int, const char*> kLocales[] = {
    {0x0401, "Arabic (Saudi Arabia)"},  {0x0402, "Bulgarian (Bulgaria)"},   {0x0403, "Catalan (Spain)"},
    {0x0404, "Chinese (Taiwan)"},       {0x0804, "Chinese (China)"},        {0x041A, "Croatian (Croatia)"},
    {0x0405, "Czech (Czechia)"},        {0x0406, "Danish (Denmark)"},       {0x0413, "Dutch (Netherlands)"},
    {0x0813, "Dutch (Belgium)"},        {0x0C09, "English (Australia)"},    {0x1009, "English (Canada)"},
    {0x1809, "English (Ireland)"},      {0x1409, "English (New Zealand)"},  {0x1C09, "English (South Africa)"},
    {0x0809, "English (United Kingdom)"}, {0x0409, "English (United States)"}, {0x0425, "Estonian (Estonia)"},
    {0x040B, "Finnish (Finland)"},      {0x080C, "French (Belgium)"},       {0x0C0C, "French (Canada)"},
    {0x040C, "French (France)"},        {0x100C, "French (Switzerland)"},   {0x0C07, "German (Austria)"},
    {0x0407, "German (Germany)"},       {0x0807, "German (Switzerland)"},   {0x0408, "Greek (Greece)"},
    {0x040D, "Hebrew (Israel)"},        {0x040E, "Hungarian (Hungary)"},    {0x040F, "Icelandic (Iceland)"},
    {0x0421, "Indonesian (Indonesia)"}, {0x0410, "Italian (Italy)"},        {0x0411, "Japanese (Japan)"},
    {0x0412, "Korean (Korea)"},         {0x0426, "Latvian (Latvia)"},       {0x0427, "Lithuanian (Lithuania)"},
    {0x0414, "Norwegian Bokmal (Norway)"}, {0x0415, "Polish (Poland)"},     {0x0416, "Portuguese (Brazil)"},
    {0x0816, "Portuguese (Portugal)"},  {0x0418, "Romanian (Romania)"},     {0x0419, "Russian (Russia)"},
    {0x041B, "Slovak (Slovakia)"},      {0x0424, "Slovenian (Slovenia)"},   {0x080A, "Spanish (Mexico)"},
    {0x0C0A, "Spanish (Spain)"},        {0x041D, "Swedish (Sweden)"},       {0x041E, "Thai (Thailand)"},
    {0x041F, "Turkish (Turkey)"},       {0x0422, "Ukrainian (Ukraine)"},    {0x042A, "Vietnamese (Vietnam)"},
};

// A property that is missing or does not convert to a number reads as 0, so callers cannot tell
// that from a stored 0.
int IntValue(TOrvAction* action, const QString& propertyName) {
  return action->property(propertyName.toLatin1().constData()).toInt();
}

// Enumeration properties take their own type; Integer ones the number.
void SetOrdinal(TOrvAction* action, const QString& propertyName, int value) {
  // Kept in a variable because constData() points into it and is used by several statements below.
  const QByteArray name = propertyName.toLatin1();
  const QMetaObject* meta = action->metaObject();
  const int index = meta->indexOfProperty(name.constData());
  // The index is -1 for a name the class does not declare, so it is tested before the property is
  // looked up. Only TCompilerVersion gets its own type; other properties receive a plain int.
  if (index >= 0 && meta->property(index).metaType() == QMetaType::fromType<TCompilerVersion>())
    action->setProperty(name.constData(), QVariant::fromValue(TCompilerVersion(value)));
  else
    action->setProperty(name.constData(), value);
}

// Checks the range before the cast, so a stored -1 shows as "-1" instead of reaching the name
// lookup as an invalid generation.
QString VersionText(int version) {
  if (version < 0 || version >= kCompilerVersionCount) return QString::number(version);
  return CompilerVersionDisplayName(TCompilerVersion(version));
}

}  // namespace

// Built and sorted once, on first use; later calls return the same list. Sorting goes by name, not
// id, so "Chinese (China)" comes before "Chinese (Taiwan)" although the table has them the other
// way round.
const QList<TDelphiLocale>& DelphiSystemLocales() {
  static const QList<TDelphiLocale> locales = [] {
    QList<TDelphiLocale> list;
    for (const auto& [id, name] : kLocales) list.push_back({id, QString::fromLatin1(name)});
    std::stable_sort(list.begin(), list.end(),
                     [](const TDelphiLocale& a, const TDelphiLocale& b) { return a.name < b.name; });
    return list;
  }();
  return locales;
}

// Pads the id to four hexadecimal digits, which SetValueText of the locale editor relies on when
// it cuts them out by position. Id 3081 gives "[$0C09] English (Australia)"; the name is appended
// after toUpper() and so keeps its case.
QString DelphiLocaleText(const TDelphiLocale& locale) {
  return QStringLiteral("[$%1] ").arg(locale.id, 4, 16, QLatin1Char('0')).toUpper() + locale.name;
}

TDelphiFileNameEdit::TDelphiFileNameEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral("dpr");
  m_filter = QStringLiteral("Delphi Projects (*.dpr)|*.dpr|Delphi Packages (*.dpk)|*.dpk|Delphi Units (*.pas)|*.pas");
  m_title = QStringLiteral("Select Project");
}

TDelphiProjectIconEdit::TDelphiProjectIconEdit(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral("ico");
  m_filter = QStringLiteral("Icon Files (*.ico)|*.ico");
  m_title = QStringLiteral("Select Icon");
}

TDelphiCompilerVersionEditor::TDelphiCompilerVersionEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

QString TDelphiCompilerVersionEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  return VersionText(IntValue(action, propertyName));
}

// Ignores case and takes the first match. Text that names no generation still writes the property,
// as Delphi13. The loop covers BCB7 too, so its name is accepted although GetValues does not offer
// it.
void TDelphiCompilerVersionEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  int chosen = Delphi13;
  for (int v = 0; v < kCompilerVersionCount; ++v) {
    if (CompilerVersionDisplayName(TCompilerVersion(v)).compare(text, Qt::CaseInsensitive) == 0) {
      chosen = v;
      break;
    }
  }
  SetOrdinal(action, propertyName, chosen);
}

void TDelphiCompilerVersionEditor::GetValues(TOrvAction*, const QString&, QStringList& values) {
  for (int v = 0; v < kCompilerVersionCount; ++v)
    if (v != BCB7) values << CompilerVersionDisplayName(TCompilerVersion(v));
}

TDelphiCompilerLocaleEditor::TDelphiCompilerLocaleEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

QString TDelphiCompilerLocaleEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  const QList<TDelphiLocale>& locales = DelphiSystemLocales();
  const int id = IntValue(action, propertyName);
  const auto it = std::find_if(locales.begin(), locales.end(), [&](const TDelphiLocale& l) { return l.id == id; });
  // An id outside the table shows the first sorted locale, "[$0401] Arabic (Saudi Arabia)"; the
  // stored property is left as it is. The table is never empty, so first() has an entry to return.
  return DelphiLocaleText(it != locales.end() ? *it : locales.first());
}

void TDelphiCompilerLocaleEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  // "[$0C09] ..." : the "$" and the four digits that follow it.
  const QString number = text.mid(1, 5);
  // For "[$0C09] English (Australia)" the cut is "$0C09" and the digits after the "$" give 3081.
  // The flag is reused for the conversion, so a missing "$" and bad digits both end in 0. The name
  // is not compared, nor is the id looked up in the table.
  bool ok = number.startsWith(QLatin1Char('$'));
  const int id = ok ? number.mid(1).toInt(&ok, 16) : 0;
  SetOrdinal(action, propertyName, ok ? id : 0);
}

void TDelphiCompilerLocaleEditor::GetValues(TOrvAction*, const QString&, QStringList& values) {
  for (const TDelphiLocale& locale : DelphiSystemLocales()) values << DelphiLocaleText(locale);
}

// The position of a text is the number stored for it, so reordering the list changes the meaning
// of values already saved.
TDelphiOrdinalListEditor::TDelphiOrdinalListEditor(QStringList texts, QObject* parent)
    : TOrvValueListPropertyEditor(parent), m_texts(std::move(texts)) {}

QString TDelphiOrdinalListEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  const int value = IntValue(action, propertyName);
  // A number without a text is shown as digits.
  return value >= 0 && value < m_texts.size() ? m_texts[value] : QString::number(value);
}

void TDelphiOrdinalListEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  // The search is case-sensitive and gives -1 for unknown text, which max() raises to 0, the first
  // entry. In the map file editor "Public" stores 2 but "public" stores 0, "Off".
  SetOrdinal(action, propertyName, std::max(0, int(m_texts.indexOf(text))));
}

void TDelphiOrdinalListEditor::GetValues(TOrvAction*, const QString&, QStringList& values) { values << m_texts; }

// Off, Segments, Public and Detailed stand for 0 to 3 by their position.
TDelphiMapFileEditor::TDelphiMapFileEditor(QObject* parent)
    : TDelphiOrdinalListEditor({QStringLiteral("Off"), QStringLiteral("Segments"), QStringLiteral("Public"),
                                QStringLiteral("Detailed")},
                               parent) {}

TDelphiLinkerOutputEditor::TDelphiLinkerOutputEditor(QObject* parent)
    : TDelphiOrdinalListEditor({QStringLiteral("Generate DCUs"), QStringLiteral("Generate C Object Files"),
                                QStringLiteral("Generate C++ Object Files")},
                               parent) {}

TDelphiSearchPathEditor::TDelphiSearchPathEditor(QObject* parent) : TOrvDialogPropertyEditor(parent) {}

bool TDelphiSearchPathEditor::Edit(TOrvAction* action, const QString& propertyName, QWidget*) {
  // The dialog works on a copy, so the property stays untouched when EditPath returns false.
  QString path = Value(action, propertyName);
  if (!EditPath(action, path, QStringLiteral("Search Path"), QStringLiteral("Search Paths"), QString(), 650,
                QLatin1Char(';'), poSelectDir, false))
    return false;
  SetValue(action, propertyName, path);
  return true;
}

TScriptFileEditor::TScriptFileEditor(QObject* parent) : TFileNameEdit(parent) {
  m_defaultExt = QStringLiteral("*.rc");
  m_filter = QStringLiteral("Resource Scripts (*.rc)|*.rc");
  m_title = QStringLiteral("Select Resource Script");
}

// Each loop needs its generations to be consecutive in the enumeration. The C++Builder ones come
// last here, and BCB7 is left out. The order is the one the user sees, since GetValues walks this
// list.
QList<TCompilerVersion> ResourceCompilerVersions() {
  QList<TCompilerVersion> versions;
  for (int v = Delphi3; v <= Delphi7; ++v) versions << TCompilerVersion(v);
  for (int v = Delphi2005; v <= Delphi13; ++v) versions << TCompilerVersion(v);
  for (int v = BCB3; v <= BCB6; ++v) versions << TCompilerVersion(v);
  return versions;
}

TResourceCompilerVersionEditor::TResourceCompilerVersionEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

QString TResourceCompilerVersionEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  // Uses the general name lookup, so a stored generation that the list does not offer, such as
  // BCB7, still shows its name.
  return VersionText(IntValue(action, propertyName));
}

void TResourceCompilerVersionEditor::SetValueText(TOrvAction* action, const QString& propertyName,
                                                  const QString& text) {
  // Kept when no offered name matches. Unlike the compiler version editor, the comparison is
  // case-sensitive and covers only the offered generations, so the name of BCB7 ends up as
  // Delphi5.
  int chosen = Delphi5;
  for (TCompilerVersion v : ResourceCompilerVersions()) {
    if (CompilerVersionDisplayName(v) == text) {
      chosen = v;
      break;
    }
  }
  SetOrdinal(action, propertyName, chosen);
}

void TResourceCompilerVersionEditor::GetValues(TOrvAction*, const QString&, QStringList& values) {
  for (TCompilerVersion v : ResourceCompilerVersions()) values << CompilerVersionDisplayName(v);
}
