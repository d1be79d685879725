/*
 * Declares the designer page for an Ant action's logging settings, with the same read, edit and
 * write cycle as the build settings page.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The Ant action's logging: level, emacs form, log file and custom logger.
class TAntLogFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TAntLogFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Log Options"); }

private:
  void UpdateEnabling();

  // Borrowed, not owned; set by ReadActionData and used when the log file dialog opens.
  TOrvAction* m_action = nullptr;
  QComboBox* m_level;
  QCheckBox* m_emacs;
  QCheckBox* m_outputToLog;
  QLineEdit* m_logFile;
  QCheckBox* m_customLogger;
  QLineEdit* m_loggerClass;
};
