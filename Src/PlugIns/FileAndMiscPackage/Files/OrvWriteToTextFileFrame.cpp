/*
 * Builds a settings page for an action that writes text to a file, and moves the settings between
 * the widgets and the action. The constructor creates the widgets, lays them out in three groups
 * and ties each setting to an action property by name through the binder. After that,
 * ReadActionData and WriteActionData only check the action's type and hand the work to the binder.
 * The content box needs its own pair of conversions, because the stored text uses CR LF while the
 * editor works with plain line feeds.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileFrame.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TWriteToTextFileFrame::TWriteToTextFileFrame(QWidget* parent)
    : QWidget(parent),
      m_edtNewFile(Named(new QLineEdit(this), "edtNewFile")),
      m_rbStart(Named(new QRadioButton(QStringLiteral("Insert at start of file"), this), "rbStart")),
      m_rbEnd(Named(new QRadioButton(QStringLiteral("Append to end of file"), this), "rbEnd")),
      m_rbOverwrite(Named(new QRadioButton(QStringLiteral("Overwrite File"), this), "rbOverwrite")),
      m_chkCreate(Named(new QCheckBox(QStringLiteral("Create file if missing"), this), "chkCreate")),
      m_memFileContents(Named(new QPlainTextEdit(this), "memFileContents")),
      m_chkExpandVariables(
          Named(new QCheckBox(QStringLiteral("Expand variables in content"), this), "chkExpandVariables")),
      m_cboEncoding(Named(new QComboBox(this), "cboEncoding")),
      m_chkBOM(Named(new QCheckBox(QStringLiteral("Write byte order mark"), this), "chkBOM")) {
  // The encoding is bound by row index further down, so the order of these items is part of what
  // gets stored.
  m_cboEncoding->addItems(OrvTextEncodingItems());
  // One position is chosen from the start, so the group has a selection before any action has been
  // read.
  m_rbEnd->setChecked(true);
  auto* browse = Named(new QToolButton(this), "btnNewFile");
  browse->setText(QStringLiteral("..."));
  // The dialog gets the current text through name, and the edit changes only when the call returns
  // true.
  connect(browse, &QToolButton::clicked, this, [this] {
    QString name = m_edtNewFile->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select File"),
                            QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*"), QString(), name))
      m_edtNewFile->setText(name);
  });

  auto* location = new QGroupBox(QStringLiteral("File location"), this);
  auto* locationRow = new QHBoxLayout(location);
  locationRow->addWidget(m_edtNewFile);
  locationRow->addWidget(browse);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsForm = new QFormLayout(options);
  // The group makes the three positions exclusive: checking one clears the other two.
  auto* positions = new QButtonGroup(options);
  for (QRadioButton* button : {m_rbStart, m_rbEnd, m_rbOverwrite}) {
    positions->addButton(button);
    optionsForm->addRow(button);
  }
  optionsForm->addRow(m_chkCreate);
  optionsForm->addRow(m_chkExpandVariables);
  optionsForm->addRow(QStringLiteral("Encoding :"), m_cboEncoding);
  optionsForm->addRow(m_chkBOM);

  auto* contents = new QGroupBox(QStringLiteral("New content"), this);
  (new QVBoxLayout(contents))->addWidget(m_memFileContents);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(location);
  layout->addWidget(options);
  layout->addWidget(contents, 1);

  // The quoted names must match the action's property names exactly, since they are the only link
  // between widget and setting.
  m_binder.Bind("FileName", m_edtNewFile);
  // The memo's lines, each ended with CR LF: stored content ends with a line break.
  m_binder.BindCustom(
      "NewContent",
      [this](const QVariant& v) {
        // Splitting and joining again turns the stored line ends into the single line feeds the
        // editor uses.
        m_memFileContents->setPlainText(OrvSplitTextLines(v.toString()).join(QLatin1Char('\n')));
      },
      [this] {
        const QString text = m_memFileContents->toPlainText();
        QString stored;
        // Lines "a" and "b" are stored as a, CR LF, b, CR LF, so the last line is ended as well.
        for (const QString& line : OrvSplitTextLines(text)) stored += line + QStringLiteral("\r\n");
        // A memo ending in an empty line holds that line too.
        if (text.endsWith(QLatin1Char('\n'))) stored += QStringLiteral("\r\n");
        return QVariant(stored);
      },
      {m_memFileContents});
  m_binder.Bind("CreateIfNotExists", m_chkCreate);
  // Each button stands for an enum value of the action, so the buttons may be rearranged without
  // changing stored settings.
  m_binder.BindChoice("WriteToPosition", {{m_rbStart, TOrvWriteToTextFileAction::toStart},
                                          {m_rbEnd, TOrvWriteToTextFileAction::toEnd},
                                          {m_rbOverwrite, TOrvWriteToTextFileAction::toOverwrite}});
  m_binder.Bind("ExpandVariables", m_chkExpandVariables);
  m_binder.BindIndex("Encoding", m_cboEncoding);
  m_binder.Bind("WriteBOM", m_chkBOM);
}

QString TWriteToTextFileFrame::PageName() const { return QStringLiteral("Details"); }

// An action of another type, or null, leaves the widgets as they are.
void TWriteToTextFileFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvWriteToTextFileAction*>(action)) m_binder.Read(action);
}

// The same type check keeps these property names from being written to an unrelated action.
void TWriteToTextFileFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvWriteToTextFileAction*>(action)) m_binder.Write(action);
}
