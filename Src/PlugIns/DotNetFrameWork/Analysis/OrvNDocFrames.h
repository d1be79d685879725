#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolLocationFrames.h"

#include <QDialog>
#include <QMap>

class QCheckBox;

// A page told when the NDoc version chosen on the main page changes.
class IOrvNDocPropertyPage {
public:
  virtual ~IOrvNDocPropertyPage() = default;
  virtual void NDocVersionChanged(TNDocVersion version) = 0;
};
#define IOrvNDocPropertyPage_iid "orvanto.IOrvNDocPropertyPage"
Q_DECLARE_INTERFACE(IOrvNDocPropertyPage, IOrvNDocPropertyPage_iid)

// Edits one Assemblies line: the assembly and its XML documentation file.
class TNDocEditAssemblyForm : public QDialog {
  Q_OBJECT
public:
  TNDocEditAssemblyForm(QWidget* owner, TOrvAction* action);
  void PopulateFields(const QString& assembly, const QString& xmlDoc);
  // "assembly=xmldoc"; empty without an assembly.
  QString GetAssemblyAndXMLDoc() const;
  QPushButton* OkButton() const { return m_ok; }
  QLineEdit* AssemblyEdit() const { return m_edtAssembly; }
  QLineEdit* XmlDocEdit() const { return m_edtXmlDoc; }
  void BrowseAssembly();
  void BrowseXmlDoc();

private:
  QString Expanded(const QString& text) const;
  TOrvAction* m_action;
  QLineEdit* m_edtAssembly;
  QLineEdit* m_edtXmlDoc;
  QPushButton* m_ok;
};

// "NDoc Options": the mode with its inputs, output switches and the version.
class TNDOCFrame : public TOrvAnalysisPage, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TNDOCFrame(QWidget* parent = nullptr);
  bool ValidatePage(QString&) override { return true; }
  // The Assemblies line as the list shows it.
  static QString DisplayText(const QString& line);
  QListWidget* AssemblyList() const { return m_lstAssemblies; }
  QRadioButton* VersionButton(int version) const { return version ? m_rb13 : m_rb12; }
  QCheckBox* VerboseBox() const { return m_chkVerbose; }
  QRadioButton* ModeButton(int mode) const { return m_modes.at(mode); }
  void AddAssembly();
  void EditAssembly();
  void RemoveAssembly();
  void NotifyVersion();

private:
  void ShowAssemblies();
  void UpdateEnabling();
  bool RunAssemblyDialog(QString& line);

  QList<QRadioButton*> m_modes;
  QStringList m_lines;
  QListWidget* m_lstAssemblies;
  QPushButton* m_btnEdit;
  QPushButton* m_btnRemove;
  QCheckBox* m_chkVerbose;
  QLineEdit* m_edtSummaries;
  QRadioButton* m_rb12;
  QRadioButton* m_rb13;
};

// "Documenter": the output format and its settings, one working copy per documenter.
class TNDocDocumenterFrame : public QWidget, public IPropertyPage, public IOrvNDocPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IOrvNDocPropertyPage)
public:
  Q_INVOKABLE explicit TNDocDocumenterFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Documenter"); }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  void NDocVersionChanged(TNDocVersion version) override;
  QComboBox* Documenters() const { return m_cmbDocumenter; }
  TOrvNameValueGrid* Grid() const { return m_grid; }

private:
  static TOrvNDocAction::TDocumenter DocumenterOf(const QString& caption);
  void SaveGrid();
  void FillGrid();
  void Fill(const QStringList& captions, const QString& select);

  QComboBox* m_cmbDocumenter;
  QLabel* m_lblGrid;
  TOrvNameValueGrid* m_grid;
  QMap<int, QStringList> m_copies;
  TOrvNDocAction::TDocumenter m_current = TOrvNDocAction::docDefault;
  bool m_filling = false;
};

// "NDoc": where the two versions' NDocConsole.exe lie and the default version.
class TNDocOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNDocOptionsFrame(QWidget* parent = nullptr);
  QRadioButton* VersionButton(int version) const { return version ? m_rb13 : m_rb12; }

private:
  QRadioButton* m_rb12;
  QRadioButton* m_rb13;
};
