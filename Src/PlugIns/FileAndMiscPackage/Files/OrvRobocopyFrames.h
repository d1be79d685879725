#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Forms/OrvFileAndDirListFrame.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

// A page of the Robocopy actions: a widget whose settings are bound once and
// read and written for any action that is one of them.
class TRobocopyPageBase : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  explicit TRobocopyPageBase(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

protected:
  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;
};

// "Settings": folders, retries and extra arguments (every Robocopy action).
class TRobocopyMainFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyMainFrame(QWidget* parent = nullptr);
  QString PageName() const override;

  void BrowseSource();
  void BrowseDestination();

private:
  QLineEdit* m_edtSource;
  QLineEdit* m_edtDestination;
};

// "Options" of the copy action.
class TRobocopyCopyOptionsFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyCopyOptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override;

private:
  QCheckBox* m_chkSubDirs;
  QCheckBox* m_chkEmptyDirs;
  QList<QCheckBox*> m_copyFlags;
  QList<QCheckBox*> m_attribs;  // three states: set, cleared, neither
  int m_readSet = 0;
};

// "Move Options".
class TRobocopyMoveOptionsFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyMoveOptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override;
};

// "Options" of the mirror action: one box for both folder settings.
class TRobocopyMirrorOptionsFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyMirrorOptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override;
};

// "Include": attributes and tags that let files in.
class TRobocopyIncludeFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyIncludeFrame(QWidget* parent = nullptr);
  QString PageName() const override;

private:
  QCheckBox* m_chkUseAttrib;
  QList<QCheckBox*> m_attribs;
};

// "Exclude": attributes, tags, sizes and ages that keep files out.
class TRobocopyExcludeFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyExcludeFrame(QWidget* parent = nullptr);
  QString PageName() const override;

private:
  struct TAgePanel {
    QCheckBox* check;
    QWidget* panel;
  };
  void AddAgeRow(class QGridLayout* grid, int row, const char* key, const QString& caption, const char* exclude,
                 const char* useDays, const char* days, const char* date);

  QList<QCheckBox*> m_attribs;
  QList<TAgePanel> m_panels;
};

// "Logging" (every Robocopy action).
class TRobocopyLogOptionsFrame : public TRobocopyPageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyLogOptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override;

  void BrowseLogFile();

private:
  QLineEdit* m_edtLogFile;
};

// A list page over one string-list setting of a Robocopy action.
class TRobocopyListFrame : public TFilesAndDirListFrame {
  Q_OBJECT
public:
  TRobocopyListFrame(QWidget* parent, const char* property, const QString& pageName);

  QString PageName() const override;
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  QByteArray m_property;
  QString m_pageName;
};

class TOrvRobocopyIncludeFilesFrame : public TRobocopyListFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvRobocopyIncludeFilesFrame(QWidget* parent = nullptr);
};

class TOrvRobocopyExcludeFilesFrame : public TRobocopyListFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvRobocopyExcludeFilesFrame(QWidget* parent = nullptr);
};

class TOrvRobocopyExcludeDirFrame : public TRobocopyListFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvRobocopyExcludeDirFrame(QWidget* parent = nullptr);
};

class TRobocopyJobsFrame : public TRobocopyListFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRobocopyJobsFrame(QWidget* parent = nullptr);
};

// The "Robocopy" page of the options dialog: where robocopy.exe lives.
class TRobocopyOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TRobocopyOptionsFrame(QWidget* parent = nullptr);

  QString GetPageName() const override;
  void InitPage(IOrvOptionPageOwner* owner) override;
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override;

  void BrowseLocation();

private:
  QLineEdit* m_edtLocation;
  TOrvPageBinder m_binder;
};
