/*
 * Checks that ShowVariableEditor queues a key release for the focused widget, which an event
 * filter records on delivery.
 */
#include "Forms/OrvVariableEditorKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class KeyRecorder : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      keys << key->key();
      virtualKeys << key->nativeVirtualKey();
    }
    // False lets the widget still receive the event.
    return false;
  }
  QList<int> keys;
  QList<quint32> virtualKeys;
};

TEST(ShowVariableEditor, PostsOneF4KeyUpToTheFocusedWidget) {
  QLineEdit window;
  window.show();
  window.activateWindow();
  window.setFocus();
  // Lets the window take the focus before the call.
  QApplication::processEvents();
  KeyRecorder recorder;
  window.installEventFilter(&recorder);
  ShowVariableEditor();
  EXPECT_TRUE(recorder.keys.isEmpty());  // queued, not delivered at once
  QApplication::processEvents();
  // A one-element list also rules out a second release.
  EXPECT_EQ(recorder.keys, QList<int>{Qt::Key_F4});
  EXPECT_EQ(recorder.virtualKeys, QList<quint32>{115});
}

}  // namespace
