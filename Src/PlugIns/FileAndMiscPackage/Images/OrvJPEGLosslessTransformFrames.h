/*
 * Declares the two property pages through which the designer edits a lossless transform action,
 * one for files and one for the transform itself. Each owns its widgets' binder, so the pages
 * share no state.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFilesFrameParts.h"

#include <QWidget>

class QRadioButton;

// The "Files" page of JPEG Lossless Transform: source and output.
class TJPEGLosslessTransformFilesFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Being invokable lets the page be created through its meta-object, given only a parent.
  Q_INVOKABLE explicit TJPEGLosslessTransformFilesFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();

  TOrvImageSourceGroup m_source;
  TOrvImageOutputGroup m_output;
  // Declared after the two groups bound to it, so it is destroyed before them.
  TOrvPageBinder m_binder;
};

// The "Lossless Transform" page of JPEG Lossless Transform.
class TJPEGLosslessTransformFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TJPEGLosslessTransformFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QList<QRadioButton*> m_transforms;  // in TJpegTransform order
  TOrvPageBinder m_binder;
};
