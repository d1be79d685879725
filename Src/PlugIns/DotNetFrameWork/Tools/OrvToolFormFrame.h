#pragma once

#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"

#include <QStringList>

#include <functional>

class QButtonGroup;
class QFormLayout;
class QPlainTextEdit;

// A tool page made of rows bound to the action's settings, under the version
// panel (or, for a plain page, without it).
class TOrvToolFormFrame : public TDotNetToolBaseFrame {
  Q_OBJECT
public:
  explicit TOrvToolFormFrame(QWidget* parent = nullptr, bool withVersion = true);

  void DoInitPage() override;
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

  // A control or a row of controls of the page's own, in the page's order.
  void AddRow(const QString& caption, QWidget* control);
  void AddRow(QLayout* row);
  // Shows or hides a row with its caption; the rows below move up into its place.
  void SetRowVisible(QWidget* control, bool visible);
  TOrvPageBinder& Binder() { return m_binder; }

protected:
  void Heading(const QString& text);
  // A radio button or check box on a row of its own, bound by the page itself. Radio
  // buttons are exclusive within their group: each page starts one, NewGroup the next.
  QRadioButton* Radio(const QString& caption);
  void NewGroup();
  QCheckBox* Box(const QString& caption);
  QLineEdit* Edit(const QString& caption, const char* property);
  // An edit with a button that browses for a file (filter empty: none) or a folder,
  // starting at the text as the action expands it; `chosen` follows a confirmed choice.
  QLineEdit* File(const QString& caption, const char* property, const QString& filter,
                  const QString& title = QStringLiteral("Select File"), std::function<void()> chosen = {});
  QLineEdit* Folder(const QString& caption, const char* property, const QString& title,
                    std::function<void()> chosen = {});
  QCheckBox* Check(const QString& caption, const char* property);
  QPlainTextEdit* Memo(const QString& caption, const char* property);
  // One radio a value, the values being the ordinals in order.
  QList<QRadioButton*> Choice(const char* property, const QStringList& captions);
  QComboBox* Items(const QString& caption, const char* property, const QStringList& items, bool byText);

  TOrvAction* Current() const { return m_current; }
  TOrvPageBinder m_binder;

private:
  QLineEdit* BrowseEdit(const QString& caption, const char* property, std::function<void(QLineEdit*)> browse);

  QFormLayout* m_form;
  QButtonGroup* m_group = nullptr;
  bool m_withVersion;
  TOrvAction* m_current = nullptr;
};
