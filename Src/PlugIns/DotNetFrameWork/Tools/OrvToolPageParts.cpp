/*
 * Helpers that tool pages call while they build their controls. The grid and the property-set list
 * are each tied to a named setting by two callbacks given to the page's binder, one for reading
 * and one for writing, so a page needs no code of its own to load or store them. The rest ties
 * controls to a tick box, checks the reference fields and adds text to a memo.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The controls follow the box through its toggled signal. The connection ends with the box, but
// the controls are held as plain pointers, so they must live as long as the box can be toggled.
void EnableWith(QAbstractButton* box, QList<QWidget*> controls) {
  const auto apply = [box, controls] {
    for (QWidget* w : controls) w->setEnabled(box->isEnabled() && box->isChecked());
  };
  QObject::connect(box, &QAbstractButton::toggled, box, apply);
  // toggled fires only on a change, so the starting state has to be applied by hand.
  apply();
}

// "a" and "b" give "a\nb", and so do "a\n" and "b"; an empty memo gets just "b". The whole text is
// set anew, which also drops the memo's undo history.
void AppendLine(QPlainTextEdit* memo, const QString& line) {
  QString text = memo->toPlainText();
  if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
  memo->setPlainText(text + line);
}

TOrvNameValueGrid* Grid(TOrvToolFormFrame& page, const char* property, const QString& nameTitle,
                        const QString& valueTitle, TGridRules rules) {
  TOrvPageBinder& binder = page.Binder();
  auto* grid = Named(new TOrvNameValueGrid(nameTitle, valueTitle, &page), "grdValues");
  grid->SetUniqueNames(rules.uniqueNames);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), &page), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("&Delete"), &page), "btnDelete");
  grid->SetButtons(add, remove);  // which connects them; a second connection would delete two rows a click
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  page.AddRow(QString(), grid);
  page.AddRow(buttons);
  binder.BindCustom(
      property,
      [grid, rules](const QVariant& v) {
        const QStringList lines = v.toStringList();
        grid->SetLines(lines);
        // An empty list stays empty: the spare row is added only below existing lines.
        if (rules.emptyRowAfterRead && !lines.isEmpty()) grid->AppendEmptyRow();
      },
      [grid, rules] {
        QStringList lines = grid->Lines();
        if (rules.dropBlankNames)
          lines.removeIf([](const QString& line) { return OrvLineName(line).trimmed().isEmpty(); });
        return QVariant(lines);
      });
  return grid;
}

TPropertySetCombo* SetCombo(QWidget* page, TOrvPageBinder& binder, const char* property, const QString& kinds) {
  auto* combo = new TPropertySetCombo(page);
  binder.BindCustom(
      property,
      [combo, page, kinds](const QVariant& v) {
        // The list is refilled on each read, and the name is set afterwards so that it applies to
        // the new entries.
        combo->Populate(OrvPropertySetDesignServices(page), kinds);
        combo->SetPropertySetName(v.toString());
      },
      [combo] { return QVariant(combo->PropertySetName()); });
  return combo;
}

void ReferencePanel(TOrvToolFormFrame& page, QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description) {
  Q_UNUSED(page);
  EnableWith(box, {scheme, id, description});
}

// Returns an empty string when nothing is wrong, which includes an unticked box whatever the
// fields hold.
QString ReferenceProblem(QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description) {
  if (box->isChecked() && (scheme->text().isEmpty() || id->text().isEmpty() || description->text().isEmpty()))
    return QStringLiteral("Scheme, ID, and Description are all required for reference counting.");
  return {};
}

void FreeOptions(TOrvToolFormFrame& page, const QString& heading, QPlainTextEdit* memo) {
  Q_UNUSED(page);
  memo->setToolTip(heading);
}
