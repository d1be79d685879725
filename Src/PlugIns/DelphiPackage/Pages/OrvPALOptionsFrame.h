/*
 * Declares the options page that edits the analyzer's location, logging and defaults. Values move
 * only in ReadOptions and WriteOptions; page setup and activation do nothing. The widgets are
 * children of the page, so Qt deletes them with it.
 */
#pragma once

#include "Core/Designer/OrvOptionsDialog.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Pascal Analyzer Options": where palcmd lies and the defaults of new actions.
class TPALOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TPALOptionsFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QStringLiteral("Pascal Analyzer Options"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  void BrowseLocation();

  QLineEdit* m_edtBinaryLocation;
  QCheckBox* m_cxLogging;
  QCheckBox* m_cxQuietMode;
  QComboBox* m_cboPALVersion;
  QComboBox* m_cboCompiler;
};
