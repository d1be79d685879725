// Shared by the page and dialog tests, offscreen: the dialogs are answered by
// the modal driver, browsing and message boxes by the fake UI services.
#pragma once

#include "Forms/OrvDialogRunner.h"
#include "OrvFindControl.h"

#include <string>

#include <QLineEdit>
#include <QToolButton>

namespace OrvSvnPages {

template <class T>
T* Find(const QObject& parent, const char* name) {
  return OrvFindControl<T>(parent, name);
}

inline QLineEdit* Edit(const QObject& parent, const char* name) { return Find<QLineEdit>(parent, name); }
inline QToolButton* BrowseOf(const QObject& parent, const char* name) {
  return Find<QToolButton>(parent, (std::string(name) + "Button").c_str());
}
inline QToolButton* AltOf(const QObject& parent, const char* name) {
  return Find<QToolButton>(parent, (std::string(name) + "AltButton").c_str());
}

// Resets the driver when a test ends, so no later test answers an old script.
struct TDriver {
  explicit TDriver(TOrvModalDriver driver) { OrvSetModalDriver(std::move(driver)); }
  ~TDriver() { OrvSetModalDriver({}); }
};

}  // namespace OrvSvnPages
