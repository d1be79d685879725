/*
 * Builds the small pieces that action pages share: a file edit with its browse button, and a
 * heading.
 */
#include "PlugIns/ExtraActions/OrvExtraPageParts.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QLineEdit* OrvAddBrowseEdit(QWidget* page, QBoxLayout* layout, const char* name, const QString& title,
                            const QString& filter, TOrvAction* const* action) {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit(page);
  edit->setObjectName(QLatin1String(name));
  auto* button = new QToolButton(page);
  button->setObjectName(QLatin1String(name) + QStringLiteral("Browse"));
  button->setText(QStringLiteral("..."));
  row->addWidget(edit);
  row->addWidget(button);
  layout->addLayout(row);
  QObject::connect(button, &QToolButton::clicked, page, [page, edit, title, filter, action] {
    QString file = edit->text();
    // The page's pointer is read at click time through its address, so an action set after this
    // call is still seen; that variable must live as long as the page.
    if (action && *action) {
      // A failed expansion skips the assignment, leaving the typed text in place.
      try {
        file = (*action)->ExpandExpression(file, true);
      } catch (const EFailAction&) {
      }
    }
    if (ActionBrowseForFile(page, title, filter, QString(), file)) edit->setText(file);
  });
  return edit;
}

void OrvAddHeading(QWidget* page, QBoxLayout* layout, const QString& text) {
  // Escaped so that a & or < in the text shows as itself inside the bold markup.
  auto* label = new QLabel(QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>"), page);
  layout->addWidget(label);
}
