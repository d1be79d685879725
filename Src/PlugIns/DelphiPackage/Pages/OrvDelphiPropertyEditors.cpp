/*
 * Translates between the property values of an action and the texts the inspector shows for them.
 * In the list editors GetValues supplies the choices, GetValueText turns the stored number into
 * text, and SetValueText looks the text up and stores its number through SetOrdinal. A text that
 * matches nothing is not rejected but stored as a fallback value, which differs from editor to
 * editor. The file editors just set up their dialog in the constructor.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiPropertyEditors.h"

#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLocales.h"
#include "Forms/OrvPathEditor.h"

#include <QMetaProperty>

#include <algorithm>

namespace {

// A property that does not exist yields an invalid QVariant and therefore 0, which callers cannot
// tell from a stored 0.
int IntValue(TOrvAction* action, const QString& propertyName) {
  return action->property(propertyName.toLatin1().constData()).toInt();
}

// Enumeration properties take their own type; Integer ones the number.
void SetOrdinal(TOrvAction* action, const QString& propertyName, int value) {
  const QByteArray name = propertyName.toLatin1();
  const QMetaObject* meta = action->metaObject();
  // An undeclared name gives -1 and takes the plain number branch below; the check also keeps
  // property() from being asked for an invalid index.
  const int index = meta->indexOfProperty(name.constData());
  if (index >= 0 && meta->property(index).metaType() == QMetaType::fromType<TCompilerVersion>())
    action->setProperty(name.constData(), QVariant::fromValue(TCompilerVersion(value)));
  else
    action->setProperty(name.constData(), value);
}

// A number outside the enum is shown as digits, so CompilerVersionDisplayName is called only with
// values from 0 to kCompilerVersionCount - 1.
QString VersionText(int version) {
  if (version < 0 || version >= kCompilerVersionCount) return QString::number(version);
  return CompilerVersionDisplayName(TCompilerVersion(version));
}

}  // namespace

QString DelphiLocaleText(const TOrvWindowsLocale& locale) {
  return u'[' + LocaleIdText(locale.id) + QLatin1String("] ") + locale.name;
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

// A stored C++ Builder 7 still shows its name here, although GetValues does not offer it.
QString TDelphiCompilerVersionEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  return VersionText(IntValue(action, propertyName));
}

void TDelphiCompilerVersionEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  // Stays in force when no display name matches.
  int chosen = Delphi13;
  for (int v = 0; v < kCompilerVersionCount; ++v) {
    // Letter case is ignored, and the loop covers C++ Builder 7 too, so its name is accepted when
    // typed.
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
  const QList<TOrvWindowsLocale>& locales = WindowsLocales();
  const int id = IntValue(action, propertyName);
  const auto it = std::find_if(locales.begin(), locales.end(), [&](const TOrvWindowsLocale& l) { return l.id == id; });
  // An ID that is not listed is shown as the first locale, while the property keeps its value
  // until a text is set. first() requires a list that is not empty.
  return DelphiLocaleText(it != locales.end() ? *it : locales.first());
}

void TDelphiCompilerLocaleEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  // "[$0C09] ..." : the "$" and the four digits that follow it.
  const QString number = text.mid(1, 5);
  // For "[$0C09] English (Australia)" number is "$0C09"; without the "$" it is read as hexadecimal
  // and gives 3081. Text that is too short or lacks the "$" clears ok, and 0 is stored.
  bool ok = number.startsWith(QLatin1Char('$'));
  const int id = ok ? number.mid(1).toInt(&ok, 16) : 0;
  SetOrdinal(action, propertyName, ok ? id : 0);
}

void TDelphiCompilerLocaleEditor::GetValues(TOrvAction*, const QString&, QStringList& values) {
  for (const TOrvWindowsLocale& locale : WindowsLocales()) values << DelphiLocaleText(locale);
}

TDelphiOrdinalListEditor::TDelphiOrdinalListEditor(QStringList texts, QObject* parent)
    : TOrvValueListPropertyEditor(parent), m_texts(std::move(texts)) {}

QString TDelphiOrdinalListEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  const int value = IntValue(action, propertyName);
  // With the map file texts, 1 gives "Segments", while 7 has no text and is shown as "7".
  return value >= 0 && value < m_texts.size() ? m_texts[value] : QString::number(value);
}

void TDelphiOrdinalListEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  // The match is exact, including letter case. An unknown text gives -1, which max raises to 0,
  // the first entry.
  SetOrdinal(action, propertyName, std::max(0, int(m_texts.indexOf(text))));
}

void TDelphiOrdinalListEditor::GetValues(TOrvAction*, const QString&, QStringList& values) { values << m_texts; }

// A text's position is the number stored in the property, from Off as 0 to Detailed as 3, so
// reordering the list would change the meaning of values already stored.
TDelphiMapFileEditor::TDelphiMapFileEditor(QObject* parent)
    : TDelphiOrdinalListEditor({QStringLiteral("Off"), QStringLiteral("Segments"), QStringLiteral("Public"),
                                QStringLiteral("Detailed")},
                               parent) {}

// Here too the position is the stored value: Generate C Object Files is 1.
TDelphiLinkerOutputEditor::TDelphiLinkerOutputEditor(QObject* parent)
    : TDelphiOrdinalListEditor({QStringLiteral("Generate DCUs"), QStringLiteral("Generate C Object Files"),
                                QStringLiteral("Generate C++ Object Files")},
                               parent) {}

TDelphiSearchPathEditor::TDelphiSearchPathEditor(QObject* parent) : TOrvDialogPropertyEditor(parent) {}

bool TDelphiSearchPathEditor::Edit(TOrvAction* action, const QString& propertyName, QWidget*) {
  // The dialog edits a copy, so the property is left untouched when EditPath returns false.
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

QList<TCompilerVersion> ResourceCompilerVersions() {
  QList<TCompilerVersion> versions;
  for (int v = Delphi3; v <= Delphi7; ++v) versions << TCompilerVersion(v);
  // A separate loop keeps out anything the enum might number between Delphi7 and Delphi2005.
  for (int v = Delphi2005; v <= Delphi13; ++v) versions << TCompilerVersion(v);
  for (int v = BCB3; v <= BCB6; ++v) versions << TCompilerVersion(v);
  return versions;
}

TResourceCompilerVersionEditor::TResourceCompilerVersionEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

QString TResourceCompilerVersionEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  return VersionText(IntValue(action, propertyName));
}

void TResourceCompilerVersionEditor::SetValueText(TOrvAction* action, const QString& propertyName,
                                                  const QString& text) {
  // The fallback here is Delphi5, not the newest version as in TDelphiCompilerVersionEditor.
  int chosen = Delphi5;
  for (TCompilerVersion v : ResourceCompilerVersions()) {
    // This comparison respects letter case, so a name typed in different case counts as unknown.
    if (CompilerVersionDisplayName(v) == text) {
      chosen = v;
      break;
    }
  }
  SetOrdinal(action, propertyName, chosen);
}

// Offers the same list that SetValueText searches, so an offered text finds its match.
void TResourceCompilerVersionEditor::GetValues(TOrvAction*, const QString&, QStringList& values) {
  for (TCompilerVersion v : ResourceCompilerVersions()) values << CompilerVersionDisplayName(v);
}
