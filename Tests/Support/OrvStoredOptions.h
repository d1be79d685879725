#pragma once

#include "Core/Base/OrvValueText.h"
#include "Core/Host/OrvOptionsStore.h"
#include "Core/Sdk/OrvOptions.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QMetaProperty>

// An options file as an earlier version wrote it, loaded into an object: every
// property must read back as expected, and a save must write the section's
// names and texts unchanged.
inline void OrvExpectStoredOptionsUnchanged(TOrvOptionsObject& options, const QByteArray& file,
                                            const QMap<QString, QString>& expected) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("options.ini"), file);
  const QString fileName = tree.Path(QStringLiteral("options.ini"));
  QMap<QString, QString> written;
  {
    TOrvOptionsStore store(fileName);
    written = store.ReadKey(options.Key());
    ASSERT_FALSE(written.isEmpty()) << "the fixture has no section " << qPrintable(options.Key());
    options.SetStore(&store);
    options.Load();
    EXPECT_TRUE(options.LastError().isEmpty()) << qPrintable(options.LastError());
    EXPECT_TRUE(store.TakeWarnings().isEmpty());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
      const QByteArray name = it.key().toLatin1();
      const int index = options.metaObject()->indexOfProperty(name.constData());
      ASSERT_GE(index, 0) << name.constData();
      const QMetaProperty p = options.metaObject()->property(index);
      EXPECT_EQ(OrvPropertyToText(p, p.read(&options)), it.value()) << name.constData();
    }
    options.SetModified(true);
    ASSERT_TRUE(options.Save()) << qPrintable(options.LastError());
    options.SetStore(nullptr);
  }
  TOrvOptionsStore again(fileName);
  const QMap<QString, QString> saved = again.ReadKey(options.Key());
  EXPECT_EQ(saved.keys(), written.keys());
  for (auto it = written.cbegin(); it != written.cend(); ++it) {
    // A secret is sealed afresh each time: its text differs, its value does not.
    if (it.value().startsWith(QLatin1String("v1:")) && saved.value(it.key()).startsWith(QLatin1String("v1:"))) continue;
    EXPECT_EQ(saved.value(it.key()), it.value()) << qPrintable(it.key());
  }
}
