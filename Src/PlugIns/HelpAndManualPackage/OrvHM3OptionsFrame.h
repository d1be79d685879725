#pragma once

#include "Core/Designer/OrvOptionsDialog.h"

#include <QList>
#include <QWidget>

class QLineEdit;

// Where HelpMan.exe of each tool version lies (5.3 uses version 5's).
class TOrvHM3OptFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TOrvHM3OptFrame(QWidget* parent = nullptr);

  QString GetPageName() const override;
  void InitPage(IOrvOptionPageOwner* owner) override;
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override;

  // The one handler of every field's button.
  void BrowseLocation(QLineEdit* field);

private:
  QList<QLineEdit*> m_fields;  // versions 3 to 10 in order
};
