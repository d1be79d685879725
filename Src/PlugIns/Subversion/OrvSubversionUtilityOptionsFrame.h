#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class TSvnButtonEdit;

// "Utility Options": the arguments file, configuration folder and alternate commands.
class TSubversionUtilityOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TSubversionUtilityOptionsFrame(QWidget* parent = nullptr);
  QString GetPageName() const override { return QStringLiteral("Utility Options"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  QList<TSvnButtonEdit*> m_edits;  // in the order of their properties
  TOrvPageBinder m_binder;
};
