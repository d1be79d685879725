/*
 * Gives Image Manipulation its four property pages, each a widget that also implements
 * IPropertyPage, so one object both shows the controls and moves the settings of a TOrvAction in
 * and out of them. The source and output pages take their shared controls from
 * TOrvImageSourceGroup and TOrvImageOutputGroup and add a few of their own, while the rotate and
 * resize pages hold theirs directly. Each page has its own TOrvPageBinder as a value, so no binder
 * is shared between pages.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFilesFrameParts.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The "Source Images" page of Image Manipulation.
class TImagesFilesFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Invokable so that Qt's meta-object system can construct the page from its QMetaObject; such a
  // call matches on the QWidget* parameter.
  Q_INVOKABLE explicit TImagesFilesFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();

  // A plain value, not a widget: the controls it points to belong to the page's widget tree, which
  // deletes them.
  TOrvImageSourceGroup m_source;
  QCheckBox* m_chkDetailed;
  TOrvPageBinder m_binder;
};

// The "Output" page of Image Manipulation.
class TImagesOutputFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TImagesOutputFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();

  TOrvImageOutputGroup m_location;
  QList<QRadioButton*> m_formats;
  TOrvPageBinder m_binder;
};

// The "Rotate, Flip, Mirror" page of Image Manipulation.
class TImagesRotateFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TImagesRotateFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();

  QList<QRadioButton*> m_rotations;  // in page order
  QSpinBox* m_spnCustom;
  QRadioButton* m_rbNoMirror;
  QRadioButton* m_rbMirror;
  QRadioButton* m_rbNoFlip;
  QRadioButton* m_rbFlip;
  TOrvPageBinder m_binder;
};

// The "Resize" page of Image Manipulation.
class TImagesResizeFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TImagesResizeFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();
  void ApplyPreset(int width, int height);

  QRadioButton* m_rbNoResize;
  QRadioButton* m_rbPixel;
  QRadioButton* m_rbPercent;
  QSpinBox* m_spnWidth;
  QSpinBox* m_spnHeight;
  QSpinBox* m_spnPercent;
  QCheckBox* m_chkAspect;
  QComboBox* m_cmbWhen;
  QComboBox* m_cmbAlgorithm;
  QPushButton* m_btnPreset;
  TOrvPageBinder m_binder;
};
