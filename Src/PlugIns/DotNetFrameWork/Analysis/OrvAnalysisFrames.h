#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TFileSetCombo;
class TOrvAction;
class TOrvNameValueGrid;

// A page whose controls are bound to the action's properties, with the
// building blocks the tool pages share.
class TOrvAnalysisPage : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  QString PageName() const override { return m_pageName; }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

protected:
  TOrvAnalysisPage(const QString& pageName, QWidget* parent);
  virtual void BeforeRead(TOrvAction*) {}
  // A labelled file edit with a browse button in the next rows of the grid.
  QLineEdit* FileEdit(QGridLayout* grid, const QString& label, const char* property, const QString& filter,
                      const QString& defaultExt = QString());
  // An edit with a browse button whose "+" appends its text to the list below and clears it.
  QListWidget* FileList(QGridLayout* grid, const QString& label, const char* property, const QString& filter,
                        QLineEdit** edit = nullptr);
  // The name/value grid with its "&Add" and "&Delete" buttons.
  TOrvNameValueGrid* Grid(QGridLayout* grid, const char* property, const QString& nameTitle = QStringLiteral("Name"),
                          const QString& valueTitle = QStringLiteral("Value"), bool uniqueNames = true);
  // The file dialog, starting at the text as the action expands it (at nothing when that fails).
  void BrowseFile(QLineEdit* edit, const QString& filter, const QString& defaultExt = QString());

  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;

private:
  QString m_pageName;
};

// Dotfuscator "Settings".
class TDotfuscatorFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDotfuscatorFrame(QWidget* parent = nullptr);
};

// SandCastle BuildAssembler "BuildAssembler Options".
class TSandCastleBuildAssemblerFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleBuildAssemblerFrame(QWidget* parent = nullptr);
};

// SandCastle XslTransform "XslTransform Options".
class TSandCastleXslTransformFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleXslTransformFrame(QWidget* parent = nullptr);
};

// SandCastle XslTransform "Arguments".
class TSandCastleXslTransformArgumentsFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleXslTransformArgumentsFrame(QWidget* parent = nullptr);
};

// The two MRefBuilder pages: assemblies from a list or from a project file set.
class TSandCastleAssemblySourcePage : public TOrvAnalysisPage {
  Q_OBJECT
public:
  QRadioButton* SpecifyButton() const { return m_rbSpecify; }
  QRadioButton* FileSetButton() const { return m_rbFileSet; }
  TFileSetCombo* FileSetCombo() const { return m_cboFileSet; }
  QListWidget* Assemblies() const { return m_lstAssemblies; }

protected:
  TSandCastleAssemblySourcePage(const QString& pageName, const QString& group, const QString& specifyCaption,
                                const char* useProperty, const char* nameProperty, const char* listProperty,
                                const QString& filter, QWidget* parent);
  void BeforeRead(TOrvAction* action) override;
  QGridLayout* m_grid;

private:
  void UpdateEnabling();

  QRadioButton* m_rbSpecify;
  QRadioButton* m_rbFileSet;
  TFileSetCombo* m_cboFileSet;
  QLineEdit* m_edtAssembly;
  QListWidget* m_lstAssemblies;
};

class TSandCastleMRefBuilderFrame : public TSandCastleAssemblySourcePage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleMRefBuilderFrame(QWidget* parent = nullptr);
};

class TSandCastleMRefBuilderOptionsFrame : public TSandCastleAssemblySourcePage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleMRefBuilderOptionsFrame(QWidget* parent = nullptr);
};

// XenoCode "Settings": the generation and the files; the configuration's label
// and the dialogs' filters follow the generation chosen.
class TXenoCodeFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TXenoCodeFrame(QWidget* parent = nullptr);
  int Generation() const;
  QLabel* ConfigLabel() const { return m_lblConfig; }
  QRadioButton* VersionButton(int generation) const { return m_versions.at(generation); }
  void BrowseConfig();
  void BrowseOutput();
  void BrowseMap();

private:
  void UpdateLabel();
  QString Expanded(const QString& text) const;

  QList<QRadioButton*> m_versions;
  QLabel* m_lblConfig;
  QLineEdit* m_edtConfig;
  QLineEdit* m_edtOutput;
  QLineEdit* m_edtMap;
};

// XenoCode options: preset, pass phrase, switches and up to three watermarks.
class TXenoCodeOptFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TXenoCodeOptFrame(QWidget* parent = nullptr);
  void AddWatermark();
  void EditWatermark();
  void DeleteWatermarks();
  QListWidget* Watermarks() const { return m_lstWatermarks; }
  QPushButton* AddButton() const { return m_btnAdd; }

private:
  void UpdateButtons();

  QListWidget* m_lstWatermarks;
  QPushButton* m_btnAdd;
  QPushButton* m_btnEdit;
  QPushButton* m_btnDelete;
};

// Demeanor "Settings": files, switches, naming and the obfuscated elements.
class TDemeanorPEFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDemeanorPEFrame(QWidget* parent = nullptr);
  QLineEdit* AssemblyEdit() const { return m_edtAssembly; }
  QLineEdit* OutputEdit() const { return m_edtOutput; }
  QLineEdit* ReportEdit() const { return m_edtReport; }
  QListWidget* Elements() const { return m_lstElements; }

private:
  void AssemblyChanged();

  QLineEdit* m_edtAssembly;
  QLineEdit* m_edtOutput;
  QLineEdit* m_edtReport;
  QListWidget* m_lstElements;
};

// Demeanor "Excluded Types and Members": the Exclude and RegularExpressions
// lines in one list, each entry remembering its kind.
class TDemeanorExcludeFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDemeanorExcludeFrame(QWidget* parent = nullptr);
  QListWidget* Entries() const { return m_lstEntries; }
  void AddEntry(bool pattern);
  void EditEntry();
  void DeleteEntries();

private:
  // False (with the message) when an entry begins with the text, the edited one included.
  bool Acceptable(const QString& text);
  QListWidget* m_lstEntries;
};
