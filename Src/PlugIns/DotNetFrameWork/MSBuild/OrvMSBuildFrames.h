#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMSBuildAction;
class TOrvNameValueGrid;

// A page that offers the project's property names; the "MS Build" page hands
// them over after reading the project. Both texts hold one name a line.
class IOrvMSBuildPropertyPage {
public:
  virtual ~IOrvMSBuildPropertyPage() = default;
  virtual void SetPropertyList(const QString& propsFromProject, const QString& allProperties) = 0;
};
#define IOrvMSBuildPropertyPage_iid "{83610CF3-DE09-4893-9484-A1650193797B}"
Q_DECLARE_INTERFACE(IOrvMSBuildPropertyPage, IOrvMSBuildPropertyPage_iid)

// "MS Build": project, version, targets, logging and build options. It reads
// the chosen project to offer its targets, and its properties to the
// "Project Properties" page; a project it cannot read only means no suggestions.
class TMSBuildProjectFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TMSBuildProjectFrame(QWidget* parent = nullptr);

  QString PageName() const override { return QStringLiteral("MS Build"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

  void BrowseProject();
  // Reads the project in the edit and refreshes the suggestions; false when it was not read.
  bool ReloadProject();
  // Hands the names of the last project read to the pages that offer them.
  void SendPropertyLists();
  static QString ProjectFilter();
  // The framework whose MSBuild reads the project: v4.0 from v12.0 on, else the version chosen.
  static QString ReaderFrameworkVersion(int versionIndex);

private:
  void UpdateEnabling();
  void Changed();

  TMSBuildAction* m_action = nullptr;
  TOrvPageBinder m_binder;
  QLineEdit* m_edtBuildFile;
  QComboBox* m_cmbVersion;
  QCheckBox* m_chk64Bit;
  QComboBox* m_cmbTargets;
  QCheckBox* m_chkShowImportedTargets;
  QComboBox* m_cmbLogLevel;
  QCheckBox* m_chkNoLogo;
  QCheckBox* m_chkStructured;
  QCheckBox* m_chkDisableNodeReuse;
  QLabel* m_lblMaxCPU;
  QComboBox* m_cmbMaxCPU;
  bool m_haveLists = false;
  QString m_propsFromProject;
  QString m_allProperties;
};

// "Project Properties": the properties to set, and the project's own names to pick from.
// The host reads each page before it adds the next, so the first read of "MS Build"
// finds no page to hand its names to: this page asks for them when it is shown.
class TMSBuildPropertyFrame : public QWidget,
                              public IPropertyPage,
                              public IPropertyPageActivate,
                              public IOrvMSBuildPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate IOrvMSBuildPropertyPage)
public:
  Q_INVOKABLE explicit TMSBuildPropertyFrame(QWidget* parent = nullptr);

  QString PageName() const override { return QStringLiteral("Project Properties"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  void SetPropertyList(const QString& propsFromProject, const QString& allProperties) override;
  void PageActivated() override;
  void PageDeactivated() override {}

  // Double-click on a defined property: it moves to the grid.
  void PickProperty(const QString& name);

private:
  void RefreshList();

  QString m_propsFromProject;
  QString m_allProperties;
  TOrvNameValueGrid* m_grid;
  QListWidget* m_lstDefined;
  QCheckBox* m_chkShowImported;
  QPushButton* m_btnAdd;
  QPushButton* m_btnDelete;
};
