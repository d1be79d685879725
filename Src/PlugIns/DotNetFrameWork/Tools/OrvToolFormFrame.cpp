/*
 * Provides the shared form for the tool pages. A derived constructor calls the row helpers, which
 * create a control, add it to the form in call order and usually bind it to a named property. From
 * then on reading and writing an action just runs the binder, after the SDK version part of the
 * base when the page shows it. The current action is remembered so that browse buttons can expand
 * paths against it.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TOrvToolFormFrame::TOrvToolFormFrame(QWidget* parent, bool withVersion)
    : TDotNetToolBaseFrame(parent), m_form(new QFormLayout), m_withVersion(withVersion) {
  // The base must already have installed a vertical layout. Inserting at count minus one keeps its
  // last item last: with three items the form goes in at index 2.
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  layout->insertLayout(layout->count() - 1, m_form);
  // Pages without a version choice still inherit its widgets, so they are hidden here.
  if (!withVersion) {
    for (QWidget* w : {static_cast<QWidget*>(m_lblMain), static_cast<QWidget*>(m_bevel),
                       static_cast<QWidget*>(m_imgLeft), static_cast<QWidget*>(m_imgRight), m_pnlSDKVersion})
      w->hide();
  }
}

void TOrvToolFormFrame::DoInitPage() {
  TDotNetToolBaseFrame::DoInitPage();
  // Done after the base call so that the panel ends up hidden whatever the base did to it.
  if (!m_withVersion) m_pnlSDKVersion->hide();
}

void TOrvToolFormFrame::ReadActionData(TOrvAction* action) {
  // Remembered even when the base read is skipped, because the browse handlers use it later.
  m_current = action;
  if (m_withVersion) TDotNetToolBaseFrame::ReadActionData(action);
  m_binder.Read(action);
}

void TOrvToolFormFrame::WriteActionData(TOrvAction* action) {
  // Must mirror the condition in ReadActionData, so a page never writes version data it did not
  // read.
  if (m_withVersion) TDotNetToolBaseFrame::WriteActionData(action);
  m_binder.Write(action);
}

void TOrvToolFormFrame::AddRow(const QString& caption, QWidget* control) {
  // Without a caption the control spans both columns instead of sitting in the field column.
  if (caption.isEmpty())
    m_form->addRow(control);
  else
    m_form->addRow(caption, control);
}

void TOrvToolFormFrame::AddRow(QLayout* row) { m_form->addRow(row); }

// The control must itself have been added to a row. Hiding covers its label as well, and the row
// takes up no space.
void TOrvToolFormFrame::SetRowVisible(QWidget* control, bool visible) { m_form->setRowVisible(control, visible); }

void TOrvToolFormFrame::Heading(const QString& text) {
  auto* label = new QLabel(text, this);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  m_form->addRow(label);
}

// Only radios made afterwards join the new group; the old group stays alive as a child of the
// page, so its buttons remain exclusive.
void TOrvToolFormFrame::NewGroup() { m_group = new QButtonGroup(this); }

// Joins the latest group, creating one on first use. After a Choice that group is still current,
// so unrelated radios need NewGroup first. The button is not bound; the caller does that.
QRadioButton* TOrvToolFormFrame::Radio(const QString& caption) {
  if (!m_group) NewGroup();
  auto* radio = new QRadioButton(caption, this);
  m_group->addButton(radio);
  m_form->addRow(radio);
  return radio;
}

// Unlike Check, this neither names nor binds the box, for pages that derive a property from
// several controls.
QCheckBox* TOrvToolFormFrame::Box(const QString& caption) {
  auto* box = new QCheckBox(caption, this);
  m_form->addRow(box);
  return box;
}

QLineEdit* TOrvToolFormFrame::Edit(const QString& caption, const char* property) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QLatin1String("edt") + QLatin1String(property));
  m_form->addRow(caption, edit);
  m_binder.Bind(property, edit);
  return edit;
}

// Common part of File and Folder, which differ only in the dialog passed as browse. The field is
// bound here, so a picked path is stored like typed text.
QLineEdit* TOrvToolFormFrame::BrowseEdit(const QString& caption, const char* property,
                                         std::function<void(QLineEdit*)> browse) {
  auto* edit = new QLineEdit(this);
  auto* button = new QPushButton(QStringLiteral("..."), this);
  // Named after the setting, so the host and tests find them.
  edit->setObjectName(QLatin1String("edt") + QLatin1String(property));
  button->setObjectName(QLatin1String("btn") + QLatin1String(property));
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  row->addWidget(button);
  m_form->addRow(caption, row);
  m_binder.Bind(property, edit);
  // The lambda keeps its own copy of browse, which must outlive this call.
  connect(button, &QPushButton::clicked, this, [edit, browse] { browse(edit); });
  return edit;
}

// Passes BrowseEdit a handler that opens a file dialog. The optional callback lets a page react to
// a choice, such as ticking the related box.
QLineEdit* TOrvToolFormFrame::File(const QString& caption, const char* property, const QString& filter,
                                   const QString& title, std::function<void()> chosen) {
  return BrowseEdit(caption, property, [this, filter, title, chosen](QLineEdit* edit) {
    // The dialog starts from the expanded path, but the field keeps its original text, variables
    // included, unless the user accepts a file.
    QString file = OrvExpandForPage(m_current, edit->text(), QString());
    if (!ActionBrowseForFile(this, title, filter, QString(), file)) return;
    edit->setText(file);
    if (chosen) chosen();
  });
}

// Same flow as File with a directory dialog: cancelling changes nothing and skips the callback.
QLineEdit* TOrvToolFormFrame::Folder(const QString& caption, const char* property, const QString& title,
                                     std::function<void()> chosen) {
  return BrowseEdit(caption, property, [this, title, chosen](QLineEdit* edit) {
    QString folder = OrvExpandForPage(m_current, edit->text(), QString());
    if (!ActionBrowseForDirectory(this, title, folder)) return;
    edit->setText(folder);
    if (chosen) chosen();
  });
}

QCheckBox* TOrvToolFormFrame::Check(const QString& caption, const char* property) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(QLatin1String("chk") + QLatin1String(property));
  m_form->addRow(box);
  m_binder.Bind(property, box);
  return box;
}

QPlainTextEdit* TOrvToolFormFrame::Memo(const QString& caption, const char* property) {
  auto* memo = new QPlainTextEdit(this);
  // The caption gets a row of its own above, leaving the text box the full width.
  if (!caption.isEmpty()) m_form->addRow(new QLabel(caption, this));
  m_form->addRow(memo);
  m_binder.Bind(property, memo);
  return memo;
}

// Makes one exclusive group and binds it to a number. The returned radios are in caption order, so
// callers can link fields to them by index.
QList<QRadioButton*> TOrvToolFormFrame::Choice(const char* property, const QStringList& captions) {
  QList<QRadioButton*> radios;
  QList<std::pair<QRadioButton*, int>> choices;
  NewGroup();
  for (const QString& caption : captions) {
    QRadioButton* radio = Radio(caption);
    // The size is taken before the radio is appended, so three captions get the values 0, 1 and 2.
    choices.append({radio, int(radios.size())});
    radios << radio;
  }
  m_binder.BindChoice(property, choices);
  return radios;
}

QComboBox* TOrvToolFormFrame::Items(const QString& caption, const char* property, const QStringList& items,
                                    bool byText) {
  auto* combo = new QComboBox(this);
  combo->addItems(items);
  m_form->addRow(caption, combo);
  // By text, the property holds the item's wording; by index, its position, which then ties stored
  // actions to the item order.
  if (byText)
    m_binder.BindText(property, combo);
  else
    m_binder.BindIndex(property, combo);
  return combo;
}
