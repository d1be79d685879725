// Writes the settings reference, a Markdown page per package, from what the packages register:
//   orv-reference OUT_FOLDER SOURCE_FOLDER
// Each action: type id, display name, category, pages and every stored property (its name in the
// project file, type, default, allowed values with the captions its pages show, caption, help);
// each options object: its section and keys in the options file; and the environment variables
// the package's sources read. scripts/reference.sh runs it in a fixed environment, so that the
// defaults do not depend on the machine's own settings.
#include "Core/Base/OrvValueText.h"
#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Host/OrvPersistence.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvActionDialog.h"
#include "Designer/OrvDesignerHost.h"
#include "Designer/Tools/OrvNoDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include <dlfcn.h>

namespace {

// Keeps what an options object saves, so its keys and defaults can be listed.
class TCaptureStore : public IOrvOptionsStore {
public:
  // Nothing is ever read back: an object that loads from this store finds no saved values.
  QMap<QString, QString> ReadKey(const QString&) override { return {}; }
  // Each write replaces the one before, so main makes a fresh store for every options object.
  bool WriteKey(const QString&, const QMap<QString, QString>& values) override {
    written = values;
    return true;
  }
  QMap<QString, QString> written;
};

// The library file a class's meta-object lives in: which package registered it.
QString LibraryOf(const void* address) {
  // dladdr finds the loaded file that contains the address, which works because a meta-object is
  // static data of the library defining the class. A file "libFiles.so" gives "Files"; an address
  // in no loaded file gives an empty name.
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).completeBaseName().remove(QRegularExpression("^lib"));
}

// Makes a text fit one Markdown table cell. Backslashes are doubled first, so that the one put
// before a pipe is not doubled too: "a|b" becomes "a\|b". The pair "\r\n" goes before the single
// characters, or it would give two breaks.
QString Cell(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\|"));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(u'\n', QStringLiteral("<br>"));
  return text.replace(u'\r', QStringLiteral("<br>"));
}

// Shows a value as a code span, with line breaks and tabs as visible escapes because a table row
// must stay on one line. Empty text gives no span at all, as a pair of bare backticks would be
// printed literally.
QString Code(const QString& text) {
  if (text.isEmpty()) return {};
  QString shown = text;
  shown.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r")).replace(u'\t', QStringLiteral("\\t"));
  // A backtick inside the value would end a span fenced by a single one, so such a value gets
  // double fences with inner spaces.
  const QString fence = shown.contains(u'`') ? QStringLiteral("`` ") : QStringLiteral("`");
  const QString close = shown.contains(u'`') ? QStringLiteral(" ``") : QStringLiteral("`");
  // The pipe is escaped even within the code span, because table cells are split before spans are
  // recognised.
  return fence + shown.replace(u'|', QStringLiteral("\\|")) + close;
}

// Doubled ampersands are parked as a control character while the single ones are removed, then put
// back: "Attributes && &Security" becomes "Attributes & Security".
QString Caption(QString text) {
  // "&&" shows one ampersand; a single one marks the accelerator and does not show.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  return text.replace(u'\x01', u'&').trimmed();
}

// Splits each line at its first "=", so "Filter=a=b" maps "Filter" to "a=b". Lines with no "=" or
// no name before it, and those starting with "[", are left out; a repeated name keeps its last
// value.
QMap<QString, QString> NameValues(const QStringList& lines) {
  QMap<QString, QString> map;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && !line.startsWith(u'[')) map.insert(line.left(eq), line.mid(eq + 1));
  }
  return map;
}

QString TypeText(const QMetaProperty& p) {
  // Flags are tested first because isEnumType is true for them as well. For flags, name() is the
  // name of the set, while enumName() would give that of the single enumeration.
  if (p.isFlagType()) return QStringLiteral("set of `%1`").arg(QLatin1String(p.enumerator().name()));
  if (p.isEnumType()) return QStringLiteral("enumeration `%1`").arg(QLatin1String(p.enumerator().enumName()));
  switch (p.metaType().id()) {
    case QMetaType::Bool: return QStringLiteral("Boolean");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return QStringLiteral("whole number");
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("number");
    case QMetaType::QString: return QStringLiteral("text");
    case QMetaType::QStringList: return QStringLiteral("text list");
    case QMetaType::QDate: return QStringLiteral("date");
    case QMetaType::QDateTime: return QStringLiteral("date and time");
    case QMetaType::QTime: return QStringLiteral("time");
    case QMetaType::QChar: return QStringLiteral("character");
    // Types without a plain word of their own are shown by their C++ type name.
    default: return QStringLiteral("`%1`").arg(QLatin1String(p.typeName()));
  }
}

// Value -> caption, from the index combos and choice buttons bound to the property.
using TCaptions = std::map<QByteArray, std::map<int, QString>>;

// The captions are copied out as text, so they stay usable after the page is gone. Where several
// controls give the same value of a property, emplace keeps the first caption found.
void CollectCaptions(QWidget* page, TCaptions& captions) {
  for (const QComboBox* combo : page->findChildren<QComboBox*>()) {
    const QByteArray property = combo->property(TOrvPageBinder::kBoundProperty).toByteArray();
    if (property.isEmpty()) continue;
    // The item's position in the combo box is taken as the property's numeric value: the third
    // item is the caption of value 2.
    for (int i = 0; i < combo->count(); ++i) captions[property].emplace(i, Caption(combo->itemText(i)));
  }
  for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    const QByteArray property = button->property(TOrvPageBinder::kBoundProperty).toByteArray();
    const QVariant stands = button->property(TOrvPageBinder::kStandsFor);
    // A button counts only when it carries the value it stands for; one that is merely bound to a
    // property adds no caption.
    if (!property.isEmpty() && stands.isValid()) captions[property].emplace(stands.toInt(), Caption(button->text()));
  }
}

// Lists the keys of an enumeration or a set; other types give an empty cell, whatever captions
// were collected for them. Null captions mean that no page control is bound to the property.
QString AllowedValues(const QMetaProperty& p, const std::map<int, QString>* captions) {
  if (!p.isEnumType()) return {};
  const QMetaEnum e = p.enumerator();
  QStringList values;
  for (int i = 0; i < e.keyCount(); ++i) {
    QString value = Code(QLatin1String(e.key(i)));
    if (captions) {
      const auto it = captions->find(e.value(i));
      // The caption is added only where it says more than the key: key "Replace" captioned
      // "Overwrite the file" gives both, while a caption "Replace" leaves the key alone.
      if (it != captions->end() && !it->second.isEmpty() && it->second != QLatin1String(e.key(i)))
        value += QStringLiteral(" (") + Cell(it->second) + u')';
    }
    values << value;
  }
  return values.join(QStringLiteral(", "));
}

// Adds one row for each stored property, then goes into nested objects, whose rows carry a dotted
// prefix such as "Proxy.Host". The values are read from the object as it stands, so it must be
// freshly made for them to be the defaults.
void PropertyRows(const QObject& object, const QString& prefix, const QMap<QString, QString>& alias,
                  const QMap<QString, QString>& help, const QStringList& encrypted, const QStringList& hidden,
                  const QStringList& readOnly, const TCaptions& captions, QStringList& rows, int depth = 0) {
  const QMetaObject& meta = *object.metaObject();
  for (const int index : TOrvPropertyStreamer::StoredProperties(meta)) {
    const QMetaProperty p = meta.property(index);
    const QString name = QLatin1String(p.name());
    const QVariant value = p.read(&object);
    // Null for plain values and also for an object property that is not set; the latter is then
    // listed by its type name, with no rows below it.
    QObject* child = p.metaType().flags().testFlag(QMetaType::PointerToQObject) ? value.value<QObject*>() : nullptr;
    QStringList notes;
    if (encrypted.contains(name, Qt::CaseInsensitive)) notes << QStringLiteral("stored encrypted");
    if (hidden.contains(name, Qt::CaseInsensitive)) notes << QStringLiteral("not in the inspector");
    if (readOnly.contains(name, Qt::CaseInsensitive)) notes << QStringLiteral("read-only in the inspector");
    // A nested object has its values in rows of its own, and an encrypted property's default is
    // never printed. The test looks for the note added above, so the note's wording must match
    // here.
    QString shownDefault = child || notes.contains(QStringLiteral("stored encrypted"))
                               ? QString()
                               : Code(OrvPropertyToText(p, value));
    // A default taken from the clock is told as such, so that the page reads the same every day.
    if ((value.metaType().id() == QMetaType::QDateTime &&
         qAbs(value.toDateTime().secsTo(QDateTime::currentDateTime())) < 86400) ||
        (value.metaType().id() == QMetaType::QDate && qAbs(value.toDate().daysTo(QDate::currentDate())) <= 1))
      shownDefault = QStringLiteral("the time the action is made");
    const auto caps = captions.find(QByteArray(p.name()));
    // All seven texts go through one arg call, so a "%1" inside a default or a help text stays as
    // it is; chained calls would replace it.
    rows << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 | %6 | %7 |")
                .arg(prefix + name,
                     child ? QStringLiteral("object `%1`").arg(QLatin1String(child->metaObject()->className()))
                           : TypeText(p),
                     shownDefault, AllowedValues(p, caps == captions.end() ? nullptr : &caps->second),
                     Cell(alias.value(name)), Cell(help.value(name)), notes.join(QStringLiteral(", ")));
    // The limit stops objects that refer back to each other. The outermost object has depth 0, so
    // rows go down to depth 4, four nested objects deep. Only the encrypted names are asked of the
    // nested object; its alias, help and other notes stay empty.
    if (child && depth < 4)
      PropertyRows(*child, prefix + name + u'.', {}, {}, TOrvPropertyStreamer::EncryptedProperties(*child), {}, {},
                   {}, rows, depth + 1);
  }
}

// String literals of the package's sources that name environment variables it reads.
QStringList EnvironmentVariables(const QString& folder) {
  // The name may follow other words in the literal: "set ORV_HOME first" yields ORV_HOME.
  static const QRegularExpression orv(QStringLiteral("\"[^\"\\n]*?\\b(ORV_[A-Z0-9_]+)"));
  // Finds names without the ORV_ prefix, but only where a literal is passed directly to one of
  // these read functions.
  static const QRegularExpression read(QStringLiteral(
      "(?:qEnvironmentVariable(?:IsSet|IsEmpty|IntValue)?|qgetenv|getenv)\\(\\s*\"([A-Z][A-Z0-9_]*)\""));
  std::set<QString> names;
  QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    QString text = QString::fromUtf8(file.readAll());
    // Line comments go first, so that a variable merely mentioned in one is not listed as read.
    text.remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
    for (const QRegularExpression* re : {&orv, &read})
      for (auto m = re->globalMatch(text); m.hasNext();) {
        QString name = m.next().captured(1);
        // A trailing underscore marks a prefix that is completed at run time: ORV_DRIVE_ is listed
        // as ORV_DRIVE_<LETTER>.
        if (name.endsWith(u'_')) name += QStringLiteral("<LETTER>");
        names.insert(name);
      }
  }
  // The set has removed duplicates and sorted the names, so the result does not depend on the
  // order in which the files were found.
  return {names.begin(), names.end()};
}

// Package library -> its source folder, from the shared libraries the folders of Src/PlugIns build.
QMap<QString, QString> PackageFolders(const QString& sources) {
  QMap<QString, QString> folders;
  // The captured target name is the key that LibraryOf's result is looked up by, so a library must
  // be built under its target's name to get its folder. A folder may define several libraries;
  // each then maps to it.
  static const QRegularExpression call(QStringLiteral("add_library\\(\\s*(\\w+)\\s+SHARED"));
  for (const QFileInfo& dir : QDir(sources + QStringLiteral("/Src/PlugIns")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile cmake(dir.absoluteFilePath() + QStringLiteral("/CMakeLists.txt"));
    if (!cmake.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(cmake.readAll());
    for (auto m = call.globalMatch(text); m.hasNext();)
      folders.insert(m.next().captured(1), QStringLiteral("Src/PlugIns/") + dir.fileName());
  }
  return folders;
}

// Finished Markdown lines, gathered while actions and options are walked. The summary holds only
// table rows, whose header main writes; the other two lists hold complete sections.
struct TPackagePage {
  QStringList summary;
  QStringList actions;
  QStringList options;
};

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves the
// earlier page whole. commit also returns false after a failed write, which is why the result of
// write is not tested.
bool WriteFile(const QString& path, const QStringList& lines) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(lines.join(u'\n').toUtf8() + '\n');
  return file.commit();
}

constexpr const char* kGenerated =
    "Generated from the built packages by `bash scripts/reference.sh`; a test fails when this page differs from what "
    "it generates, so edit the sources, not this page.";

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen when QApplication is constructed, so this must come before it. A
  // value that is already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fputs("usage: orv-reference OUT_FOLDER SOURCE_FOLDER\n", stderr);
    return 2;
  }
  const QString out = args[1];
  const QString sources = args[2];
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
    return 1;
  }
  // The options file lies in a fresh folder, so the user's saved options do not show up as
  // defaults. Declared before the host, the folder is removed only after the host is gone.
  QTemporaryDir scratch;
  TOrvDesignerHost host(scratch.filePath(QStringLiteral("options.ini")));
  // Problems are reported but do not stop the run or change the exit code.
  for (const QString& p : host.Problems()) std::fprintf(stderr, "%s\n", qPrintable(p));
  TOrvNoDialogs noDialogs;
  TOrvServiceRegistry services;
  services.Register<IOrvUIServices>(&noDialogs);
  const TOrvActionService& actionService = host.Host().ActionService();
  const QMap<QString, QString> folders = PackageFolders(sources);
  // Ordered by library name, which fixes the order of the index. A page comes into being with the
  // first action or options object of its library, so a package with only options gets one too.
  std::map<QString, TPackagePage> pages;

  for (const TOrvRegisteredAction& registered : actionService.Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    if (!action) continue;
    TPackagePage& page = pages[LibraryOf(registered.actionClass)];
    QStringList alias, help, hidden, readOnly;
    action->GetPropertyAlias(alias);
    action->GetPropertyHelp(help);
    action->GetHiddenProperties(hidden);
    action->GetReadOnlyProperties(readOnly);
    QStringList pageNames;
    TCaptions captions;
    {
      // The scope ends the dialog before its action is destroyed. The pages belong to the dialog,
      // so names and captions are collected while it lives.
      TOrvActionDialog dialog(actionService, action.get(), nullptr, &services);
      for (QWidget* widget : dialog.Pages()) {
        pageNames << Caption(qobject_cast<IPropertyPage*>(widget)->PageName());
        CollectCaptions(widget, captions);
      }
    }
    const QString name = action->GetActionName();
    const QString typeId = action->TypeId();
    // The link must equal the anchor a Markdown viewer makes from the heading below, in lower case
    // and without dots: "File.Copy" links to "#filecopy".
    page.summary << QStringLiteral("| [%1](#%2) | `%3` | %4 |")
                        .arg(Cell(name), QString(typeId).remove(u'.').toLower(), typeId, Cell(registered.category));
    // The empty strings become blank lines, which Markdown needs around a heading and before a
    // table.
    page.actions << QString() << QStringLiteral("### %1").arg(typeId) << QString()
                 << QStringLiteral("%1, in the palette's category %2. Pages: %3.")
                        .arg(QStringLiteral("**") + name + QStringLiteral("**"), Cell(registered.category),
                             pageNames.isEmpty() ? QStringLiteral("none (the inspector only)")
                                                 : u'"' + pageNames.join(QStringLiteral("\", \"")) + u'"')
                 << QString()
                 << QStringLiteral("| Property | Type | Default | Values (caption on the page) | Caption | Help | Notes |")
                 << QStringLiteral("|---|---|---|---|---|---|---|");
    // Must directly follow the header lines just added, as the rows continue that table.
    PropertyRows(*action, {}, NameValues(alias), NameValues(help), TOrvPropertyStreamer::EncryptedProperties(*action),
                 hidden, readOnly, captions, page.actions);
  }

  for (TOrvOptionsObject* options : host.Host().OptionsService().Options()) {
    TPackagePage& page = pages[LibraryOf(options->metaObject())];
    TCaptureStore capture;
    // The capturing store lives only for this pass, so the object's own store is put back before
    // it goes out of scope.
    IOrvOptionsStore* store = options->Store();
    options->SetStore(&capture);
    options->Save();
    options->SetStore(store);
    page.options << QString() << QStringLiteral("### %1 (%2)").arg(Cell(options->Name()), Cell(options->Category()))
                 << QString() << QStringLiteral("Section `[%1]` of the options file.").arg(options->Key()) << QString();
    if (capture.written.isEmpty()) {
      page.options << QStringLiteral("No keys of its own.");
      continue;
    }
    page.options << QStringLiteral("| Key | Default |") << QStringLiteral("|---|---|");
    for (auto it = capture.written.cbegin(); it != capture.written.cend(); ++it)
      page.options << QStringLiteral("| `%1` | %2 |").arg(it.key(), Code(it.value()));
  }

  QStringList index{QStringLiteral("# Settings reference"), QString(), QLatin1String(kGenerated), QString(),
                    QStringLiteral("| Package | Source |"), QStringLiteral("|---|---|")};
  bool ok = true;
  for (const auto& [library, page] : pages) {
    const QString folder = folders.value(library);
    index << QStringLiteral("| [%1](%1.md) | `%2` |").arg(library, folder);
    QStringList lines{QStringLiteral("# %1").arg(library), QString(), QLatin1String(kGenerated), QString(),
                      QStringLiteral("Sources in `%1`. A property is stored in the project file as "
                                     "`<property name=\"NAME\">VALUE</property>` inside its action's element; an "
                                     "enumeration by its value's name, a set by its members' names.")
                          .arg(folder)};
    // The summary rows come straight after their header, followed by the detailed sections they
    // link to.
    if (!page.summary.isEmpty())
      lines << QString() << QStringLiteral("## Actions") << QString() << QStringLiteral("| Action | Type id | Category |")
            << QStringLiteral("|---|---|---|") << page.summary << page.actions;
    if (!page.options.isEmpty()) lines << QString() << QStringLiteral("## Options") << page.options;
    // Without a known folder the path would be the source root, and the variables of the whole
    // tree would be listed for this package.
    const QStringList env = folder.isEmpty() ? QStringList() : EnvironmentVariables(sources + u'/' + folder);
    lines << QString() << QStringLiteral("## Environment variables") << QString();
    if (env.isEmpty())
      lines << QStringLiteral("None of its own (those of the host are listed in [the index](README.md)).");
    for (const QString& name : env) lines << QStringLiteral("- `%1`").arg(name);
    // WriteFile stands before "&& ok", so the remaining pages are still written after one has
    // failed.
    ok = WriteFile(QStringLiteral("%1/%2.md").arg(out, library), lines) && ok;
  }
  index << QString() << QStringLiteral("## Environment variables of the host") << QString()
        << QStringLiteral("Read by the runner, the designer and the host layer for every package (see "
                          "`docs/platform.md`):")
        << QString();
  // One set for all parts, so a variable read in several of them is listed once and in sorted
  // order.
  std::set<QString> hostNames;
  for (const char* part : {"Src/Core", "Src/Runner", "Src/Designer", "Src/Forms", "Src/Tools"})
    for (const QString& name : EnvironmentVariables(sources + u'/' + QLatin1String(part))) hostNames.insert(name);
  for (const QString& name : hostNames) index << QStringLiteral("- `%1`").arg(name);
  ok = WriteFile(out + QStringLiteral("/README.md"), index) && ok;
  std::printf("%zu package pages in %s\n", pages.size(), qPrintable(out));
  // A page that could not be written gives 1, while wrong arguments give 2.
  return ok ? 0 : 1;
}
