/*
 * Declares the dialog page that moves a Java compiler action's options into widgets and back,
 * along with the state its change handlers share between those two steps.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class IOrvJavaCustomFrame;
class TCustomJavaCompilerAction;

// The Java Compiler action's main options; a JDK with another compiler tells
// the Custom Settings page of the same dialog.
class TOrvJavaCompFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TOrvJavaCompFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Options"); }

private:
  void JdkChanged();
  void TargetChanged();
  void DebugChanged();
  void EditPathField(QLineEdit* field, const QString& caption, const QString& fileSpec);
  void BrowseFolder(QLineEdit* field, const QString& caption);
  IOrvJavaCustomFrame* FindCustomPage() const;

  // Null until a matching action has been read; the page does not own it.
  TCustomJavaCompilerAction* m_action = nullptr;
  // Compiler type last seen by JdkChanged, compared there to tell a real switch from a mere change
  // of JDK.
  QString m_currentCompiler;
  IOrvJavaCustomFrame* m_customPage = nullptr;
  // True only while ReadActionData refills the JDK list, to silence the combo box handler.
  bool m_reading = false;

  // These pointers have no initial value here; the constructor sets every one, and the widgets
  // belong to the Qt parent tree.
  QLineEdit* m_baseDirectory;
  QLineEdit* m_sourcePath;
  QLineEdit* m_destDirectory;
  QComboBox* m_jdk;
  QLabel* m_compiler;
  QCheckBox* m_disableWarnings;
  QCheckBox* m_deprecation;
  QCheckBox* m_verbose;
  QCheckBox* m_assertions;
  QComboBox* m_target;
  QLineEdit* m_encoding;
  QLineEdit* m_classPath;
  QLineEdit* m_bootClassPath;
  QLineEdit* m_extDirs;
  QLineEdit* m_jvmOptions;
  QLineEdit* m_additionalArgs;
  QLineEdit* m_sourceFiles;
  QCheckBox* m_debug;
  QCheckBox* m_debugSource;
  QCheckBox* m_debugLines;
  QCheckBox* m_debugVars;
};
