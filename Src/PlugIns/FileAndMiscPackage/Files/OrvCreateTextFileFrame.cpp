#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

QStringList OrvTextEncodingItems() {
  return {QStringLiteral("Ansi"), QStringLiteral("UTF8"), QStringLiteral("UTF16"), QStringLiteral("UTF16 Big Endian")};
}

TCreateFileFrame::TCreateFileFrame(QWidget* parent)
    : QWidget(parent),
      m_edtNewFile(Named(new QLineEdit(this), "edtNewFile")),
      m_chkOverwrite(Named(new QCheckBox(QStringLiteral("Overwrite existing file"), this), "chkOverwrite")),
      m_chkCreateDir(Named(new QCheckBox(QStringLiteral("Create directory if required"), this), "chkCreateDir")),
      m_memFileContents(Named(new QPlainTextEdit(this), "memFileContents")),
      m_cboEncoding(Named(new QComboBox(this), "cboEncoding")),
      m_chkBOM(Named(new QCheckBox(QStringLiteral("Write byte order mark"), this), "chkBOM")) {
  m_cboEncoding->addItems(OrvTextEncodingItems());
  auto* browse = Named(new QToolButton(this), "btnNewFile");
  browse->setText(QStringLiteral("..."));
  connect(browse, &QToolButton::clicked, this, &TCreateFileFrame::BrowseNewFile);

  auto* location = new QGroupBox(QStringLiteral("New file location"), this);
  auto* locationRow = new QHBoxLayout(location);
  locationRow->addWidget(m_edtNewFile);
  locationRow->addWidget(browse);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsForm = new QFormLayout(options);
  optionsForm->addRow(m_chkOverwrite);
  optionsForm->addRow(m_chkCreateDir);
  optionsForm->addRow(QStringLiteral("Encoding :"), m_cboEncoding);
  optionsForm->addRow(m_chkBOM);

  auto* contents = new QGroupBox(QStringLiteral("File contents"), this);
  (new QVBoxLayout(contents))->addWidget(m_memFileContents);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(location);
  layout->addWidget(options);
  layout->addWidget(contents, 1);

  m_binder.Bind("FileContents", m_memFileContents);
  m_binder.Bind("OverwriteExisting", m_chkOverwrite);
  m_binder.Bind("NewFileName", m_edtNewFile);
  m_binder.Bind("CreateDirectory", m_chkCreateDir);
  m_binder.BindIndex("Encoding", m_cboEncoding);
  m_binder.Bind("WriteBOM", m_chkBOM);
}

QString TCreateFileFrame::PageName() const { return QStringLiteral("Create Text File"); }

void TCreateFileFrame::BrowseNewFile() {
  QString start;
  QString text = m_edtNewFile->text();
  if (m_action) {
    try {
      text = m_action->ExpandExpression(text, false);
    } catch (const EFailAction&) {
      // A half-typed expression still gives its folder part, if any.
    }
  }
  const QString folder = text.contains(QLatin1Char('/')) ? QFileInfo(text).path() : QString();
  if (!folder.isEmpty()) start = folder + QLatin1Char('/');
  if (ActionBrowseForFile(this, QString(), QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*"),
                          QStringLiteral("*.txt"), start))
    m_edtNewFile->setText(start);
}

void TCreateFileFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvCreateTextFileAction*>(action)) return;
  m_action = action;
  m_binder.Read(action);
}

void TCreateFileFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvCreateTextFileAction*>(action)) m_binder.Write(action);
}
