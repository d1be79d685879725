/*
 * Three Qt widgets that edit NUnit settings: one for the runner locations kept in an options
 * object, two for the settings of a single action. Data moves in pairs of calls, a Read method
 * filling the controls from the object it is given and a Write method taking them back. Between
 * those calls the edits live in the widgets themselves.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TOrvNUnitAction;

// Where the two console runners lie.
class TNUnitOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  // Qt can create an object from its meta-object only through a Q_INVOKABLE constructor, so
  // dropping the macro here or on the two pages below would make QMetaObject::newInstance return
  // null.
  Q_INVOKABLE explicit TNUnitOptionsFrame(QWidget* parent = nullptr);

  // The page offers an empty name, keeps no owner and does nothing on activation.
  QString GetPageName() const override { return {}; }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  void Browse(QLineEdit* edit, const QString& filter);
  QLineEdit* m_edt26;
  QLineEdit* m_edt30;
  TOrvPageBinder m_binder;
};

// "NUnit Files": what to run, where the results go, and the CI registration.
class TNUnitActionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TNUnitActionFrame(QWidget* parent = nullptr);

  QString PageName() const override { return QStringLiteral("NUnit Files"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  void UpdateControls();
  void AddAssembly();

  // Null until set, whereas the widget pointers below have no initializer: the constructor has to
  // assign them before another method touches them.
  TOrvAction* m_action = nullptr;
  QRadioButton* m_rbProject;
  QRadioButton* m_rbAssemblies;
  QLineEdit* m_edtProject;
  QToolButton* m_btnProject;
  QLineEdit* m_edtAssembly;
  QToolButton* m_btnAssembly;
  QPushButton* m_btnAdd;
  QPlainTextEdit* m_memAssemblies;
  QLineEdit* m_edtXml;
  QLineEdit* m_edtTransform;
  QCheckBox* m_chkRegister;
  QCheckBox* m_chkFailIfFail;
  QCheckBox* m_chkFailIfError;
  QCheckBox* m_chkQuiet;
  QCheckBox* m_chkVerbose;
};

// "NUnit Options": the runner's version and switches. 2.6 and 3.0 take
// different switches, so the version shows and hides them.
class TNUnitActionOptionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TNUnitActionOptionFrame(QWidget* parent = nullptr);

  QString PageName() const override { return QStringLiteral("NUnit Options"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  void UpdateControls();

  // No action pointer is held here, unlike in TNUnitActionFrame, so reading and writing have just
  // their argument to work on.
  QComboBox* m_cbVersion;
  QLineEdit* m_edtFixture;
  QLineEdit* m_edtConfig;
  QCheckBox* m_chkNoLogo;
  QCheckBox* m_chkXmlConsole;
  QCheckBox* m_chkFailIfNoTests;
  QCheckBox* m_chkNoThread;
  QCheckBox* m_chkSetFramework;
  QComboBox* m_cbFramework;
  QCheckBox* m_chkNoShadow;
  QWidget* m_pnlCategories;
  QRadioButton* m_rbAll;
  QRadioButton* m_rbInclude;
  QRadioButton* m_rbExclude;
  QLineEdit* m_edtMask;
  QLabel* m_lblWhere;
  QLineEdit* m_edtWhere;
};
