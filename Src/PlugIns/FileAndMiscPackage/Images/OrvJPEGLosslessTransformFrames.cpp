#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TAction = TOrvJPEGLosslessTransformAction;

QToolButton* BrowseButton(QWidget* parent, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("..."));
  return button;
}

void BrowseFile(QWidget* page, QLineEdit* edit, const QString& filter) {
  QString fileName = edit->text();
  if (ActionBrowseForFile(page, QStringLiteral("Select File"), filter, QString(), fileName)) edit->setText(fileName);
}

}  // namespace

TJPEGLosslessTransformFilesFrame::TJPEGLosslessTransformFilesFrame(QWidget* parent)
    : QWidget(parent),
      m_rbSingle(Named(new QRadioButton(QStringLiteral("Single image file"), this), "rbSingleImage")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Use FileSet"), this), "rbUseFileSet")),
      m_txtImageFile(Named(new QLineEdit(this), "txtImageFile")),
      m_btnImageFile(BrowseButton(this, "btnImageFile")),
      m_cbFileset(Named(new TFileSetCombo(this), "cbFileset")),
      m_rbEdit(Named(new QRadioButton(QStringLiteral("Edit input files"), this), "rbEditInput")),
      m_rbNewDir(Named(new QRadioButton(QStringLiteral("Output to new directory"), this), "rbNewDir")),
      m_rbNewFilename(
          Named(new QRadioButton(QStringLiteral("Output to new filename (only if single input file selected)"), this),
                "rbNewFilename")),
      m_txtOtuptDir(Named(new QLineEdit(this), "txtOtuptDir")),
      m_btnOutputDir(BrowseButton(this, "btnOutputDir")),
      m_txtNewFilename(Named(new QLineEdit(this), "txtNewFilename")),
      m_btnNewFilename(BrowseButton(this, "btnNewFilename")),
      m_chkPreserveDirs(Named(new QCheckBox(QStringLiteral("Preserve directory structure"), this), "chkPreserveDirs")),
      m_chkFailIfExists(Named(new QCheckBox(QStringLiteral("Fail if file already exists"), this), "chkFailIfExists")) {
  m_rbSingle->setChecked(true);
  m_rbEdit->setChecked(true);

  auto* source = Named(new QGroupBox(QStringLiteral("Source"), this), "grpSource");
  auto* sourceGrid = new QGridLayout(source);
  sourceGrid->addWidget(m_rbSingle, 0, 0, 1, 3);
  sourceGrid->addWidget(m_txtImageFile, 1, 1);
  sourceGrid->addWidget(m_btnImageFile, 1, 2);
  sourceGrid->addWidget(m_rbFileSet, 2, 0, 1, 3);
  sourceGrid->addWidget(m_cbFileset, 3, 1, 1, 2);
  sourceGrid->setColumnMinimumWidth(0, 16);
  sourceGrid->setColumnStretch(1, 1);

  auto* output = Named(new QGroupBox(QStringLiteral("Output"), this), "grpOutput");
  auto* grid = new QGridLayout(output);
  int row = 0;
  grid->addWidget(m_rbEdit, row++, 0, 1, 3);
  grid->addWidget(m_rbNewDir, row++, 0, 1, 3);
  grid->addWidget(m_txtOtuptDir, row, 1);
  grid->addWidget(m_btnOutputDir, row++, 2);
  grid->addWidget(m_chkPreserveDirs, row++, 1, 1, 2);
  grid->addWidget(m_chkFailIfExists, row++, 1, 1, 2);
  grid->addWidget(m_rbNewFilename, row++, 0, 1, 3);
  grid->addWidget(m_txtNewFilename, row, 1);
  grid->addWidget(m_btnNewFilename, row++, 2);
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(output);
  layout->addStretch();

  m_binder.BindChoice("InputImage", {{m_rbSingle, TAction::SingleImage}, {m_rbFileSet, TAction::UseFileSet}});
  m_binder.Bind("InputFilename", m_txtImageFile);
  m_binder.Bind("InputFileset", m_cbFileset);
  m_binder.BindChoice("OutputLocation", {{m_rbEdit, TAction::EditInputImages},
                                         {m_rbNewDir, TAction::ToNewDir},
                                         {m_rbNewFilename, TAction::ToNewFilename}});
  m_binder.Bind("OutputDir", m_txtOtuptDir);
  m_binder.Bind("OutputFilename", m_txtNewFilename);
  m_binder.Bind("OutputPreserveDirs", m_chkPreserveDirs);
  m_binder.Bind("FailIfFileExistsInDir", m_chkFailIfExists);
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_btnImageFile, &QToolButton::clicked, this,
          [this] { BrowseFile(this, m_txtImageFile, QStringLiteral("Jpeg Images (*.jpg)|*.jpg")); });
  connect(m_btnNewFilename, &QToolButton::clicked, this,
          [this] { BrowseFile(this, m_txtNewFilename, QStringLiteral("JPEG Files|*.jpg")); });
  connect(m_btnOutputDir, &QToolButton::clicked, this, [this] {
    QString folder = m_txtOtuptDir->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_txtOtuptDir->setText(folder);
  });
  UpdateControls();
}

QString TJPEGLosslessTransformFilesFrame::PageName() const { return QStringLiteral("Files"); }

void TJPEGLosslessTransformFilesFrame::UpdateControls() {
  const bool single = m_rbSingle->isChecked();
  m_txtImageFile->setEnabled(single);
  m_btnImageFile->setEnabled(single);
  m_cbFileset->setEnabled(m_rbFileSet->isChecked());
  const bool newDir = m_rbNewDir->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_txtOtuptDir, m_btnOutputDir, m_chkPreserveDirs, m_chkFailIfExists})
    w->setEnabled(newDir);
  m_txtNewFilename->setEnabled(m_rbNewFilename->isChecked());
  m_btnNewFilename->setEnabled(m_rbNewFilename->isChecked());
}

void TJPEGLosslessTransformFilesFrame::ReadActionData(TOrvAction* action) {
  auto* jpeg = qobject_cast<TAction*>(action);
  if (!jpeg) return;
  {
    const QSignalBlocker block(m_cbFileset);
    m_cbFileset->Populate(OrvFileSetDesignServicesFor(jpeg, OrvFindServices(this)));
  }
  m_binder.Read(jpeg);
}

void TJPEGLosslessTransformFilesFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TAction*>(action)) m_binder.Write(action);
}

TJPEGLosslessTransformFrame::TJPEGLosslessTransformFrame(QWidget* parent) : QWidget(parent) {
  const QList<std::pair<const char*, const char*>> transforms = {
      {"rbExifAuto", "Auto rotation based on EXIF information"},
      {"rbHorizFlip", "Mirror image"},
      {"rbVertFlip", "Flip image"},
      {"rbTranspose", "Transpose image (across UL-to-LR axis)"},
      {"rbTransverse", "Transverse transpose (across UR-to-LL axis)"},
      {"rbRotate90", "Rotate 90 deg clockwise"},
      {"rbRotate180", "Rotate 180 deg clockwise"},
      {"rbRotate270", "Rotate 270 deg clockwise"},
  };
  auto* group = Named(new QGroupBox(QStringLiteral("Lossless transform"), this), "grpTransform");
  auto* groupLayout = new QVBoxLayout(group);
  QList<std::pair<QRadioButton*, int>> choices;
  for (const auto& [name, text] : transforms) {
    auto* button = Named(new QRadioButton(QString::fromLatin1(text), group), name);
    groupLayout->addWidget(button);
    choices.append({button, int(m_transforms.size())});
    m_transforms << button;
  }
  m_transforms.first()->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
  m_binder.BindChoice("Transform", choices);
}

QString TJPEGLosslessTransformFrame::PageName() const { return QStringLiteral("Lossless Transform"); }

void TJPEGLosslessTransformFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TAction*>(action)) m_binder.Read(action);
}

void TJPEGLosslessTransformFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TAction*>(action)) m_binder.Write(action);
}
