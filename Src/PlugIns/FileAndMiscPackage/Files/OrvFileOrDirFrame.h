#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QCheckBox;
class QLineEdit;
class QVBoxLayout;

// The shared "Details" page of Create Directory and Delete Directory: the
// folder edit, and the check boxes the action's flags ask for.
class TFileOrDirFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileOrDirFrame(QWidget* parent = nullptr);

protected:
  // Each derived page edits its own action class only.
  TFileOrDirFrame(const QMetaObject& actionClass, QWidget* parent);
  void BeforeRead(TOrvAction* action) override;

  QLineEdit* m_edtDirectory;
  QCheckBox* m_chkForce;
  QCheckBox* m_chkDeleteTree;
  QVBoxLayout* m_layout;
};

class TCreateDirectoryFrame : public TFileOrDirFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCreateDirectoryFrame(QWidget* parent = nullptr);
};

class TDeleteDirFrame : public TFileOrDirFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDeleteDirFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;
};
