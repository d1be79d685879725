#pragma once

#include "PlugIns/FileAndMiscPackage/Images/OrvImageFiles.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;
class TFileSetCombo;
class TOrvPageBinder;

// The "Source" group of the image pages: one image file or a file set. Its
// controls are children of the page's group, so the page finds them by name.
class TOrvImageSourceGroup {
public:
  // The browse button offers imageFilter.
  TOrvImageSourceGroup(QWidget* page, const QString& imageFilter);

  QGroupBox* Group() const { return m_group; }
  // InputImage, InputFilename, InputFileset, in that order.
  void Bind(TOrvPageBinder& binder) const;
  // The file-set list comes from the action's project; call before the binder reads.
  void Populate(const TOrvImageFilesAction* action) const;
  // This group's share of the page's enabling rule.
  void UpdateControls() const;

private:
  QWidget* m_page;
  QGroupBox* m_group;
  QRadioButton* m_rbSingle;
  QRadioButton* m_rbFileSet;
  QLineEdit* m_txtImageFile;
  QToolButton* m_btnImageFile;
  TFileSetCombo* m_cbFileset;
};

// What tells the two output groups apart.
struct TOrvImageOutputLook {
  const char* groupName;
  QString title;
  QString editCaption;
  QString newFilenameCaption;
  QString newFilenameFilter;
  TOrvImageFilesAction::TOutputLocation initial;
};

// The output location group of the image pages: in place, into a new folder
// or under a new file name.
class TOrvImageOutputGroup {
public:
  TOrvImageOutputGroup(QWidget* page, const TOrvImageOutputLook& look);

  QGroupBox* Group() const { return m_group; }
  // OutputLocation, OutputDir, OutputFilename, OutputPreserveDirs,
  // FailIfFileExistsInDir, in that order.
  void Bind(TOrvPageBinder& binder) const;
  // This group's share of the page's enabling rule.
  void UpdateControls() const;

private:
  QGroupBox* m_group;
  QRadioButton* m_rbEdit;
  QRadioButton* m_rbNewDir;
  QRadioButton* m_rbNewFilename;
  QLineEdit* m_txtOtuptDir;
  QToolButton* m_btnOutputDir;
  QLineEdit* m_txtNewFilename;
  QToolButton* m_btnNewFilename;
  QCheckBox* m_chkPreserveDirs;
  QCheckBox* m_chkFailIfExists;
};
