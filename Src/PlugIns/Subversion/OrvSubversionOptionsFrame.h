/*
 * Declares the page of global Subversion settings, which is driven through IOrvOptionPage: values
 * pass between the fields and a TSubversionOptions object by way of the binder.
 */
#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class TSvnButtonEdit;

// "Global Options": the client's folder, the default work folder, encoding and logging.
class TSubversionOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TSubversionOptionsFrame(QWidget* parent = nullptr);
  QString GetPageName() const override { return QStringLiteral("Global Options"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  TSvnButtonEdit* m_edtBinaryLocation;
  TSvnButtonEdit* m_edtWorkFolder;
  QComboBox* m_cboEncoding;
  QCheckBox* m_cxQuietMode;
  QCheckBox* m_cxLogging;
  // Holds the pairs of property name and widget set up in the constructor; both ReadOptions and
  // WriteOptions run on them.
  TOrvPageBinder m_binder;
};
