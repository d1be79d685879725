#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;

// An edit with a browse button and an optional second button, as the
// Subversion pages and dialogs use them. The edit carries the name given;
// the buttons that name with "Button" and "AltButton".
class TSvnButtonEdit : public QWidget {
  Q_OBJECT
public:
  TSvnButtonEdit(const char* name, QWidget* parent, bool secondButton = false);

  QLineEdit* Edit() const { return m_edit; }
  QToolButton* Button() const { return m_button; }
  QToolButton* AltButton() const { return m_altButton; }
  QString text() const { return m_edit->text(); }
  void setText(const QString& text) { m_edit->setText(text); }

private:
  QLineEdit* m_edit;
  QToolButton* m_button;
  QToolButton* m_altButton;
};

// A bold heading over a group of controls.
QLabel* SvnHeading(const QString& text, QWidget* parent);
// The character-set names the encoding lists offer, in their order.
const QStringList& SvnEncodingNames();
