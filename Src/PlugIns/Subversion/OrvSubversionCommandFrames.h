/*
 * Declares the property pages that edit the Subversion actions, one for each svn subcommand
 * offered and one for a freely typed command. The pages share TSubversionBaseActionFrame, and most
 * add only a constructor. The commit page also judges the user's input, while the mkdir and switch
 * pages take part in moving data between the action and the widgets. Constructors are Q_INVOKABLE,
 * which lets Qt create a page from its meta-object.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseFrames.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

// The first page of each command action: what the command works on.

class TSubversionAddFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionAddFrame(QWidget* parent = nullptr);
};

class TSubversionCheckoutFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCheckoutFrame(QWidget* parent = nullptr);
};

class TSubversionCleanupFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCleanupFrame(QWidget* parent = nullptr);
};

// Accepts an empty message after a warning.
class TSubversionCommitFrame : public TSubversionBaseActionFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TSubversionCommitFrame(QWidget* parent = nullptr);
  // The result is the verdict on the page, and message is a reference, so text can go back to the
  // caller along with it.
  bool ValidatePage(QString& message) override;

private:
  QPlainTextEdit* m_memMessage;
};

class TSubversionCopyFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCopyFrame(QWidget* parent = nullptr);
};

class TSubversionDeleteFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionDeleteFrame(QWidget* parent = nullptr);
};

class TSubversionExportFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionExportFrame(QWidget* parent = nullptr);
};

class TSubversionGenericFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionGenericFrame(QWidget* parent = nullptr);
};

class TSubversionImportFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionImportFrame(QWidget* parent = nullptr);
};

class TSubversionMkDirFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionMkDirFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  // ServerSideDir decides in TOrvSubversionMkDir::Validate whether a work folder is required, so
  // the check box changes which input the action needs.
  void ApplyServerSideDir();
  QCheckBox* m_chkServerSideDir;
};

class TSubversionRevertFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionRevertFrame(QWidget* parent = nullptr);
};

class TSubversionSwitchFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionSwitchFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;

private:
  void RelocateClicked();
  // TOrvSubversionSwitch puts Source on the command line, and requires it, only while Relocate is
  // on.
  TSvnButtonEdit* m_edtSource;
  QCheckBox* m_cxRelocate;
};

class TSubversionUpdateFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionUpdateFrame(QWidget* parent = nullptr);
};
