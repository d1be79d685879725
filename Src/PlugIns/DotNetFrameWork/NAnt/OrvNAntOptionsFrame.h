/*
 * Declares the options page with one edit, moved to and from the options object by a binder; page
 * setup and activation need no work here.
 */
#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;

// "NAnt": where nant.exe lies.
class TNAntOptionsFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TNAntOptionsFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QStringLiteral("NAnt"); }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}
  void Browse();

private:
  // Created with the page as its parent, so Qt deletes it.
  QLineEdit* m_location;
  TOrvPageBinder m_binder;
};
