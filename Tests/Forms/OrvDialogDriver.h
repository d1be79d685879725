#pragma once

#include "Forms/OrvDialogRunner.h"

#include <QDialog>

#include <functional>

// Answers every modal dialog of the library for one test: runs `edit` on the
// open dialog (when set) and returns `answer`; counts the dialogs.
class TOrvDialogDriver {
public:
  TOrvDialogDriver() {
    OrvSetModalDriver([this](QDialog& dialog) {
      ++shown;
      if (edit) edit(dialog);
      return answer;
    });
  }
  ~TOrvDialogDriver() { OrvSetModalDriver({}); }
  TOrvDialogDriver(const TOrvDialogDriver&) = delete;
  TOrvDialogDriver& operator=(const TOrvDialogDriver&) = delete;

  std::function<void(QDialog&)> edit;
  int answer = QDialog::Accepted;
  int shown = 0;
};
