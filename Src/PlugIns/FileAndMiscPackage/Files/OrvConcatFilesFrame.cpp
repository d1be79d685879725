/*
 * Builds the page for the two sources, the destination and the choice for an existing destination.
 * One loop creates the three path rows with their browse buttons and bindings, and a second
 * creates the radio buttons. BeforeRead remembers the action so that Browse can expand the text of
 * an edit.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvConcatFilesAction.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TConcatFilesFrame::TConcatFilesFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Concat Files"), TConcatAction::staticMetaObject, parent) {
  auto* layout = new QVBoxLayout(this);
  const struct {
    const char* label;
    const char* name;
    const char* property;
    bool save;
  } rows[] = {
      {"Source file one:", "edtSourceFile1", "SourceFile1", false},
      {"Source file two (optional if appending file 1 to destination):", "edtSourceFile2", "SourceFile2", false},
      {"Destination file:", "edtDestinationFile", "DestinationFile", true}};
  for (const auto& row : rows) {
    layout->addWidget(new QLabel(QLatin1String(row.label), this));
    auto* line = new QHBoxLayout;
    auto* edit = Named(new QLineEdit(this), row.name);
    // Skips the three letters "edt", so edtSourceFile1 gets the button btnSourceFile1; names in
    // the table need a prefix of that length.
    auto* button = Named(new QToolButton(this), (QByteArray("btn") + (row.name + 3)).constData());
    button->setText(QStringLiteral("..."));
    const bool save = row.save;
    // edit and save are captured by value because the click comes long after the loop's variables
    // are gone.
    connect(button, &QToolButton::clicked, this, [this, edit, save] { Browse(edit, save); });
    line->addWidget(edit);
    line->addWidget(button);
    layout->addLayout(line);
    m_binder.Bind(row.property, edit);
  }
  auto* exists = Named(new QGroupBox(QStringLiteral("If destination file exists"), this), "grpDestExists");
  auto* existsLayout = new QVBoxLayout(exists);
  auto* group = new QButtonGroup(exists);
  QList<std::pair<QRadioButton*, int>> choices;
  // Counts along with the captions, so their order must follow TDestExistsAct: 0 fails, 1 appends,
  // 2 overwrites.
  int value = 0;
  for (const char* text : {"Fail if exists", "Append to if exists", "Overwrite if exists"}) {
    auto* button = Named(new QRadioButton(QLatin1String(text), exists),
                         (QByteArray("rbDest") + QByteArray::number(value)).constData());
    group->addButton(button);
    existsLayout->addWidget(button);
    choices.append({button, value++});
  }
  layout->addWidget(exists);
  layout->addStretch();
  m_binder.BindChoice("DestExistsAction", choices);
}

void TConcatFilesFrame::BeforeRead(TOrvAction* action) { m_action = action; }

void TConcatFilesFrame::Browse(QLineEdit* edit, bool save) {
  QString start;
  // The action is null until BeforeRead has run; the dialog then gets an empty start.
  if (m_action) {
    try {
      start = m_action->ExpandExpression(edit->text(), false);
    } catch (const EFailAction&) {
      // Text that cannot be expanded, such as a half-typed expression, must not keep the dialog
      // from opening.
      start.clear();
    }
  }
  // The host's file dialog serves opening and saving alike.
  if (ActionBrowseForFile(this, save ? QStringLiteral("Save As") : kOrvFileTitle, kOrvFileFilter, QString(), start))
    edit->setText(start);
}
