/*
 * Provides two designer pages for the lossless transform action. Each constructor builds the
 * widgets and ties them to a binder, which later moves the values from the action into the widgets
 * and back. Reading and writing first cast the action, so one of another type is ignored. The
 * files page also sets a rule that keeps its source and output groups up to date.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using TAction = TOrvJPEGLosslessTransformAction;

}  // namespace

TJPEGLosslessTransformFilesFrame::TJPEGLosslessTransformFilesFrame(QWidget* parent)
    : QWidget(parent),
      m_source(this, QStringLiteral("Jpeg Images (*.jpg)|*.jpg")),
      m_output(this, {"grpOutput", QStringLiteral("Output"), QStringLiteral("Edit input files"),
                      QStringLiteral("Output to new filename (only if single input file selected)"),
                      QStringLiteral("JPEG Files|*.jpg"), TAction::EditInputImages}) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_source.Group());
  layout->addWidget(m_output.Group());
  layout->addStretch();

  m_source.Bind(m_binder);
  m_output.Bind(m_binder);
  // The lambda holds a bare pointer to the page, which is sound because the binder is a member and
  // cannot outlive it.
  m_binder.SetRule([this] { UpdateControls(); });
  // Brings the controls into a consistent state before an action has been read.
  UpdateControls();
}

QString TJPEGLosslessTransformFilesFrame::PageName() const { return QStringLiteral("Files"); }

void TJPEGLosslessTransformFilesFrame::UpdateControls() {
  m_source.UpdateControls();
  m_output.UpdateControls();
}

void TJPEGLosslessTransformFilesFrame::ReadActionData(TOrvAction* action) {
  auto* jpeg = qobject_cast<TAction*>(action);
  if (!jpeg) return;
  // The group is populated before the binder reads, because the values then go into controls this
  // group has bound.
  m_source.Populate(jpeg);
  m_binder.Read(jpeg);
}

void TJPEGLosslessTransformFilesFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TAction*>(action)) m_binder.Write(action);
}

TJPEGLosslessTransformFrame::TJPEGLosslessTransformFrame(QWidget* parent) : QWidget(parent) {
  // Rows must stay in TJpegTransform order, as a button's position becomes the value stored in the
  // action.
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
    // The size is taken before the button is appended, so it is the button's own index. For
    // rbRotate90 the list already holds five buttons, which gives 5, the value of jptRotate90.
    choices.append({button, int(m_transforms.size())});
    m_transforms << button;
  }
  // Selects the automatic choice, which matches the action's default, so the group never starts
  // without a selection.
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
