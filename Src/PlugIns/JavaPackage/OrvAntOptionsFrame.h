/*
 * Declares the options page for Ant's launcher. The constructor does all the building, so the
 * hooks for setup and activation are empty.
 */
#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;

// Where Ant's launcher lies.
class TAntOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TAntOptionsFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QStringLiteral("Apache Ant"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  void Browse();
  QLineEdit* m_location;
  // Holds the link between property name and field, made once in the constructor.
  TOrvPageBinder m_binder;
};
