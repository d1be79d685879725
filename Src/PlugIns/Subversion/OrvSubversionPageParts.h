#pragma once

#include <QChar>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

class IXPPath;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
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

// Shared by the pages and dialogs of the package.
inline const QString kDetails = QStringLiteral("Details");
inline const QChar kQuote = QLatin1Char('"');
inline const QChar kBlank = QLatin1Char(' ');

QPushButton* Button(const QString& text, const char* name, QWidget* parent);
// OK (the default button) and Cancel in a row, wired to the dialog.
QHBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok);
// The items of a blank-separated line, double quotes grouping; an unclosed
// quote leaves the line split at its blanks.
QStringList LineItems(const QString& text);
// A work folder the resolver refuses (not rooted) keeps the previous base.
void SetResolverBase(IXPPath& resolver, const QString& folder);
// The chosen folder or file made relative to the base, empty when it cannot be.
QString RelativeTo(const IXPPath& resolver, const QString& chosen);
QPlainTextEdit* MessageEdit(QWidget* parent, const char* name);
// A button edit browsing for a folder (no filter) or a file, without an action.
TSvnButtonEdit* BrowseEdit(const char* name, QWidget* parent, const QString& title, const QString& filter = {});
