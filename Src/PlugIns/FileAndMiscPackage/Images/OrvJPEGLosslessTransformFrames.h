#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TFileSetCombo;

// The "Files" page of JPEG Lossless Transform: source and output.
class TJPEGLosslessTransformFilesFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TJPEGLosslessTransformFilesFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();

  QRadioButton* m_rbSingle;
  QRadioButton* m_rbFileSet;
  QLineEdit* m_txtImageFile;
  QToolButton* m_btnImageFile;
  TFileSetCombo* m_cbFileset;
  QRadioButton* m_rbEdit;
  QRadioButton* m_rbNewDir;
  QRadioButton* m_rbNewFilename;
  QLineEdit* m_txtOtuptDir;
  QToolButton* m_btnOutputDir;
  QLineEdit* m_txtNewFilename;
  QToolButton* m_btnNewFilename;
  QCheckBox* m_chkPreserveDirs;
  QCheckBox* m_chkFailIfExists;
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
