#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TOrvManagedCompilerAction;

// The page of the project compiler actions: project file, configuration
// (offered from the project itself), assembly search paths and the two
// Compact Framework settings, below the version panel.
class TProjectCompilerFrame : public TDotNetToolBaseFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TProjectCompilerFrame(QWidget* parent = nullptr);

  QString PageName() const override { return m_caption; }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  // Refills the configurations from the project in the edit, keeping the typed one when offered.
  void LoadConfigurations();

protected:
  void SetCaption(const QString& caption, int helpContext);

private:
  TOrvManagedCompilerAction* Compiler() const;

  QString m_caption = QStringLiteral("C# Project");
  QLineEdit* m_txtProjectFile;
  QComboBox* m_cbConfigs;
  QPushButton* m_btnReload;
  QLineEdit* m_txtAssemblySearchPaths;
  QLineEdit* m_txtCFResCompiler;
  QLineEdit* m_txtCFPath;
};

class TVBProjPropertyPage : public TProjectCompilerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBProjPropertyPage(QWidget* parent = nullptr);
};

class TJSharpPropertyPage : public TProjectCompilerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpPropertyPage(QWidget* parent = nullptr);
};

class TCSharpBuilderPropertyPage : public TProjectCompilerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpBuilderPropertyPage(QWidget* parent = nullptr);
};
