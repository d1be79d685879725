#include "Forms/OrvVariableEditorKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void ShowVariableEditor() {
  QObject* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;  // no window to answer the key
  // Virtual key 115 is F4; the event is queued like one from the input queue.
  QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier, 0, 115, 0));
}
