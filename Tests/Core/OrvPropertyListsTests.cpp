// Every name an action hands the inspector in its hidden, alias, help and
// read-only lists is a property. The classes come from every package built
// beside the host, loaded as the runner loads them.
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/TOrvAction.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QMetaProperty>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct ListKind {
  const char* name;
  std::function<void(TOrvAction&, QStringList&)> fill;
  bool nameValueLines;  // "Name=Text" lines and "[Group]" headings
};

const ListKind kLists[] = {
    {"hidden", [](TOrvAction& a, QStringList& l) { a.GetHiddenProperties(l); }, false},
    {"alias", [](TOrvAction& a, QStringList& l) { a.GetPropertyAlias(l); }, true},
    {"help", [](TOrvAction& a, QStringList& l) { a.GetPropertyHelp(l); }, true},
    {"read-only", [](TOrvAction& a, QStringList& l) { a.GetReadOnlyProperties(l); }, false},
};

// Names other packages list today without publishing them, most from lists a
// base builds for every row of a shared table (the Subversion switches). They
// are their packages' to settle; the test stops any new one.
struct KnownGap {
  const char* actionClass;  // any class that hands out the list
  const char* kind;
  const char* names;  // blank-separated
};

const KnownGap kKnownGaps[] = {
    {"TCopyFilesAction", "hidden", "ErrorCount"},
    {"TRunDosCMDAction", "hidden", "ProgramName"},
    {"TRunDosCMDAction", "alias", "ProgramName"},
    {"TRunDosCMDAction", "help", "ProgramName"},
    {"TDeleteRegValueAction", "alias", "AllowCreateKey"},
    {"TDeleteRegValueAction", "help", "AllowCreateKey RegValue"},
    {"TReadRegValueAction", "alias", "AllowCreateKey"},
    {"TReadRegValueAction", "help", "AllowCreateKey RegValue"},
    {"TEraseIniFileSectionAction", "alias", "ValueName ValueType"},
    {"TEraseIniFileSectionAction", "help", "ValueName ValueType"},
    {"TMSBuildAction", "alias", "ExtraCmdLineParamsAtEnd ExtraCmdLineParamsAtStart LogProcessParameters"},
    {"TOrvTextGetLineAction", "alias", "Ascending SortType"},
    {"TOrvTextGetLineAction", "help", "Ascending"},
    {"TOrvSubversionStatus", "hidden", "OverrideRepository"},
    {"TOrvSubversionAdd", "alias",
     "DiffCommand DryRun Extensions IgnoreAncestry Incremental Limit New NoDiffDeleted NoticeAncestry Old Recurse "
     "RevProp StopOnCopy Strict Version XML"},
    {"TOrvSubversionAdd", "help",
     "DiffCommand DryRun Extensions IgnoreAncestry Incremental Limit New NoDiffDeleted NoticeAncestry Old Recurse "
     "RevProp StopOnCopy Strict Version XML"},
    {"TOrvSubversionSwitch", "alias",
     "ArgsFile AutoProperties Comment DiffCommand DryRun EditorCommand Encoding Extensions Force ForceLog "
     "IgnoreAncestry IgnoreExternals Incremental Limit NativeEOL New NoAutoProperties NoDiffDeleted NoIgnore NoUnlock "
     "NoticeAncestry Old Recurse RevProp ShowUpdates StopOnCopy Strict Targets Verbose Version XML"},
    {"TOrvSubversionSwitch", "help",
     "ArgsFile AutoProperties Comment DiffCommand DryRun EditorCommand Encoding Extensions Force ForceLog "
     "IgnoreAncestry IgnoreExternals Incremental Limit NativeEOL New NoAutoProperties NoDiffDeleted NoIgnore NoUnlock "
     "NoticeAncestry Old Recurse RevProp ShowUpdates StopOnCopy Strict Targets Verbose Version XML"},
};

bool IsKnownGap(const QList<const QMetaObject*>& family, const char* kind, const QString& name) {
  for (const KnownGap& gap : kKnownGaps) {
    if (qstrcmp(gap.kind, kind) != 0) continue;
    if (!QString::fromLatin1(gap.names).split(QLatin1Char(' ')).contains(name)) continue;
    for (const QMetaObject* meta : family)
      if (qstrcmp(meta->className(), gap.actionClass) == 0) return true;
  }
  return false;
}

// The property names a list speaks of, as the inspector reads them.
QStringList NamesIn(const QStringList& lines, bool nameValueLines) {
  QStringList names;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (nameValueLines && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) continue;
    const qsizetype eq = nameValueLines ? line.indexOf(QLatin1Char('=')) : -1;
    names << (eq < 0 ? line : line.left(eq).trimmed());
  }
  return names;
}

// The inspector matches names without regard to case.
bool HasProperty(const QMetaObject& meta, const QString& name) {
  for (int i = 0; i < meta.propertyCount(); ++i)
    if (name.compare(QLatin1String(meta.property(i).name()), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Actions of one family often hand out one list their base builds (a command
// table's every switch, say), of which each publishes only its share: a name
// must then be a property of at least one action that hands out that list.
// A name none of them publishes hides, labels or explains nothing.
TEST(PropertyListsTest, EveryListedNameIsAPropertyOfAnActionThatListsIt) {
  TOrvHost host;
  const QStringList problems = host.LoadPackagesFrom({QStringLiteral(ORV_PLUGIN_DIR)});
  ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  ASSERT_FALSE(host.ActionService().Actions().empty())
      << "no package found in " ORV_PLUGIN_DIR "; build the packages first";
  QStringList faults;
  int checked = 0;
  for (const ListKind& kind : kLists) {
    // The list as the actions hand it out, to the classes that do.
    QMap<QStringList, QList<const QMetaObject*>> families;
    for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
      std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
      if (!action) {
        faults << QLatin1String(registered.actionClass->className()) + QStringLiteral(": cannot be created");
        continue;
      }
      QStringList lines;
      kind.fill(*action, lines);
      const QStringList names = NamesIn(lines, kind.nameValueLines);
      if (!names.isEmpty()) families[names] << registered.actionClass;
    }
    for (auto it = families.cbegin(); it != families.cend(); ++it) {
      for (const QString& name : it.key()) {
        ++checked;
        const bool published = std::any_of(it.value().cbegin(), it.value().cend(),
                                           [&name](const QMetaObject* meta) { return HasProperty(*meta, name); });
        if ((!name.isEmpty() && published) || IsKnownGap(it.value(), kind.name, name)) continue;
        QStringList classes;
        for (const QMetaObject* meta : it.value()) classes << QLatin1String(meta->className());
        faults << QStringLiteral("%1: the %2 list names \"%3\", which none of them publishes")
                      .arg(classes.join(QStringLiteral(", ")), QLatin1String(kind.name), name);
      }
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
