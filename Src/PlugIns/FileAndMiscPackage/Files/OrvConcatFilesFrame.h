#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QLineEdit;

// The "Concat Files" page of Concatenate Files.
class TConcatFilesFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TConcatFilesFrame(QWidget* parent = nullptr);

private:
  // The dialogs start at the edit's text as the host expands it.
  void Browse(QLineEdit* edit, bool save);
  TOrvAction* m_action = nullptr;

protected:
  void BeforeRead(TOrvAction* action) override;
};
