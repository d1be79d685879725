#include "Core/Designer/OrvPropertyDialog.h"

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>

TOrvPropertyDialog::TOrvPropertyDialog(const TOrvActionService& service, TOrvAction* action, QWidget* parent,
                                       TOrvServiceRegistry* services)
    : QDialog(parent), m_action(action), m_tabs(new QTabWidget(this)) {
  // Before the pages exist: they may look for design services while reading the action.
  if (services) OrvSetWidgetServices(this, services);
  setWindowTitle(action->GetActionName());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TOrvPropertyDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TOrvPropertyDialog::reject);

  for (TOrvClass pageClass : service.PropertyPages(action->metaObject())) {
    QObject* object = nullptr;
    try {
      object = pageClass->newInstance(Q_ARG(QWidget*, nullptr));
    } catch (const std::exception& e) {
      // A page that cannot be created (a data file it needs is missing) is left out and
      // named; the other pages still edit the action.
      OrvUIServices(this).ShowMessage(this, windowTitle(), QString::fromUtf8(e.what()));
      continue;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    auto* page = qobject_cast<IPropertyPage*>(object);
    if (!widget || !page) {
      delete object;
      continue;
    }
    m_tabs->addTab(widget, page->PageName());
    m_pages << widget;
  }
  // Every page is in place before any reads: a page may tell its siblings what it read.
  for (QWidget* widget : m_pages) qobject_cast<IPropertyPage*>(widget)->ReadActionData(action);
  // A tool tip goes to the control under the mouse, so a page that rewrites its
  // hints has every control of its own watched.
  for (QWidget* widget : m_pages) {
    if (!qobject_cast<IPropertyPageGetHint*>(widget)) continue;
    widget->installEventFilter(this);
    for (QWidget* control : widget->findChildren<QWidget*>()) control->installEventFilter(this);
  }
  connect(m_tabs, &QTabWidget::currentChanged, this, &TOrvPropertyDialog::OnTabChanged);
  OnTabChanged(m_tabs->currentIndex());
}

void TOrvPropertyDialog::OnTabChanged(int index) {
  if (m_currentTab >= 0 && m_currentTab < m_pages.size())
    if (auto* leaving = qobject_cast<IPropertyPageActivate*>(m_pages[m_currentTab])) leaving->PageDeactivated();
  m_currentTab = index;
  if (index >= 0 && index < m_pages.size())
    if (auto* entering = qobject_cast<IPropertyPageActivate*>(m_pages[index])) entering->PageActivated();
}

bool TOrvPropertyDialog::Apply() {
  for (int i = 0; i < m_pages.size(); ++i) {
    if (auto* validation = qobject_cast<IPropertyPageValidation*>(m_pages[i])) {
      QString message;
      if (!validation->ValidatePage(message)) {
        m_tabs->setCurrentIndex(i);
        if (!message.isEmpty()) OrvUIServices(this).ShowMessage(this, windowTitle(), message);
        return false;
      }
    }
  }
  for (QWidget* widget : m_pages) qobject_cast<IPropertyPage*>(widget)->WriteActionData(m_action);
  return true;
}

void TOrvPropertyDialog::accept() {
  if (Apply()) QDialog::accept();
}

QWidget* TOrvPropertyDialog::PageOf(const QWidget* control) const {
  for (const QWidget* w = control; w; w = w->parentWidget())
    if (m_pages.contains(const_cast<QWidget*>(w))) return const_cast<QWidget*>(w);
  return nullptr;
}

QString TOrvPropertyDialog::HintAt(QWidget* control, const QPoint& pos) const {
  QString hint = control->toolTip();
  // A list's hints are its items'; the events arrive at its viewport.
  if (auto* view = qobject_cast<QAbstractItemView*>(control->parentWidget()); view && view->viewport() == control)
    hint = view->indexAt(pos).data(Qt::ToolTipRole).toString();
  if (hint.isEmpty()) return hint;
  if (auto* page = qobject_cast<IPropertyPageGetHint*>(PageOf(control))) page->OnShowHint(hint);
  return hint;
}

bool TOrvPropertyDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return QDialog::eventFilter(watched, event);
  auto* control = static_cast<QWidget*>(watched);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString hint = HintAt(control, help->pos());
  if (hint.isEmpty()) return QDialog::eventFilter(watched, event);
  QToolTip::showText(help->globalPos(), hint, control);
  return true;
}
