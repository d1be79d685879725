// Every name an action hands the inspector in its hidden, alias, help and
// read-only lists is one of its properties: a name that is not hides, labels
// or explains nothing. The classes come from every package built beside the
// host, loaded as the runner loads them.
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/TOrvAction.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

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

TEST(PropertyListsTest, EveryListedNameIsAPropertyOfItsAction) {
  TOrvHost host;
  const QStringList problems = host.LoadPackagesFrom({QStringLiteral(ORV_PLUGIN_DIR)});
  ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  ASSERT_FALSE(host.ActionService().Actions().empty())
      << "no package found in " ORV_PLUGIN_DIR "; build the packages first";
  QStringList faults;
  int checked = 0;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    const QString className = QLatin1String(registered.actionClass->className());
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    if (!action) {
      faults << className + QStringLiteral(": cannot be created");
      continue;
    }
    for (const ListKind& kind : kLists) {
      QStringList lines;
      kind.fill(*action, lines);
      for (const QString& name : NamesIn(lines, kind.nameValueLines)) {
        ++checked;
        if (name.isEmpty() || !HasProperty(*action->metaObject(), name))
          faults << QStringLiteral("%1: the %2 list names \"%3\", which is no property")
                        .arg(className, QLatin1String(kind.name), name);
      }
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
