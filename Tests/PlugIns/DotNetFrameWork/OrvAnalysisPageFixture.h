// Shared by the analysis page tests.
#pragma once

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvFileSets.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

template <class T>
T* Child(QWidget& page, const char* name) {
  T* w = page.findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The project's file sets as the designer lists them.
class TFileSetNames : public IOrvFileSetDesignServices {
public:
  QStringList FileSetNames() const override { return {QStringLiteral("Binaries"), QStringLiteral("Libraries")}; }
};
