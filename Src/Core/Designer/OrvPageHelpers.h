#pragma once

#include <QLatin1String>

// Gives a page's control its object name as it is created, so that tests and
// the host find controls by name: m_edtSource(Named(new QLineEdit(this), "edtSource")).
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}
