// The tool pages on their own, with the host's dialogs faked.
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"

#include <memory>

#include <QListWidget>
#include <QMap>
#include <QMetaProperty>
#include <QPushButton>
#include <QVariantMap>
#include <QWidget>

namespace OrvDotNetToolPages {

inline QVariantMap Stored(const QObject& action) {
  QVariantMap out;
  const QMetaObject* meta = action.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i)
    out[QLatin1String(meta->property(i).name())] = meta->property(i).read(&action);
  return out;
}

// Distinct values, so that two settings bound the wrong way round show.
inline void Fill(QObject& action) {
  const QMetaObject* meta = action.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    const QByteArray name = p.name();
    if (name == "objectName" || name == "SDKVersion" || !p.isWritable()) continue;
    // Settings with a fixed list of values get one of them.
    static const QMap<QByteArray, QString> listed{
        {"TargetProcessor", "x86"}, {"TrustLevel", "FullTrust"}, {"ClassLanguage", "VisualBasic"}};
    if (p.metaType().id() == QMetaType::QString) p.write(&action, listed.value(name, QString::fromLatin1("v_" + name)));
    if (p.metaType().id() == QMetaType::QStringList)
      p.write(&action, QStringList{QString::fromLatin1("a_" + name + "=1"), "b=2"});
  }
}

// A page of the package on its own, with the host's dialogs faked and the action read.
struct TToolPage {
  TToolPage(const QMetaObject* pageClass, TOrvAction* action)
      : object(pageClass->newInstance()),
        widget(qobject_cast<QWidget*>(object.get())),
        page(qobject_cast<IPropertyPage*>(object.get())) {
    ui.Attach(widget);
    page->ReadActionData(action);
  }
  template <class T>
  T* Control(const char* name) const {
    return OrvFindControl<T>(*widget, name);
  }
  void Click(const char* button) const { Control<QPushButton>(button)->click(); }

  TOrvFakeUIServices ui;
  std::unique_ptr<QObject> object;
  QWidget* widget;
  IPropertyPage* page;
};

inline QStringList ListItems(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

}  // namespace OrvDotNetToolPages

using namespace OrvDotNetToolPages;
