#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// A page's control by object name; a missing one fails the test by name
// instead of crashing it on the null pointer later.
template <class T>
T* OrvFindControl(const QObject& parent, const char* name) {
  T* widget = parent.findChild<T*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}
