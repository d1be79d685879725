#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QWidget;

// A library-path page that follows the registry switch of "Lib Paths".
class IOrvDelphiOptionsPage {
public:
  virtual ~IOrvDelphiOptionsPage() = default;
  virtual void UseRegForLibraryPathChanged(bool useRegistry) = 0;
};
#define IOrvDelphiOptionsPage_iid "{A8AF325F-5E89-46AA-8860-2F613FFADF3F}"
Q_DECLARE_INTERFACE(IOrvDelphiOptionsPage, IOrvDelphiOptionsPage_iid)

// One page of stored library paths: a field per stored (generation,
// platform) pair, grouped by generation, enabled only while the registry is
// not used.
class TOrvDelphiLibPathOptFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  struct TGroup {
    TCompilerVersion version;
    const char* label;
    QList<TPlatform> platforms;
  };

  QString GetPageName() const override { return m_pageName; }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

  // Enables the panel and every path field unless the registry is used.
  void SetPathsEnabled(bool enabled);

protected:
  TOrvDelphiLibPathOptFrame(QWidget* parent, const QString& pageName, const QString& heading,
                            const QList<TGroup>& groups, bool withUseReg);
  QCheckBox* m_chkUseReg = nullptr;

private:
  struct TField {
    TCompilerVersion version;
    TPlatform platform;
    QLineEdit* edit;
  };
  void EditField(QLineEdit* edit);

  QString m_pageName;
  QWidget* m_gbPaths;
  QList<TField> m_fields;
};

// "Lib Paths": Delphi 12 and 13, and the registry switch for all six pages.
class TOrvDelphiLibPathOptFrame1 : public TOrvDelphiLibPathOptFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame1(QWidget* parent = nullptr);
  void InitPage(IOrvOptionPageOwner* owner) override { m_owner = owner; }
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;

private:
  void UseRegClicked();
  IOrvOptionPageOwner* m_owner = nullptr;
};

// The pages that follow the switch.
class TOrvDelphiLibPathFollowerFrame : public TOrvDelphiLibPathOptFrame, public IOrvDelphiOptionsPage {
  Q_OBJECT
  Q_INTERFACES(IOrvDelphiOptionsPage)
public:
  void UseRegForLibraryPathChanged(bool useRegistry) override { SetPathsEnabled(!useRegistry); }

protected:
  using TOrvDelphiLibPathOptFrame::TOrvDelphiLibPathOptFrame;
};

// "Lib Paths 2": 10.3, 10.4 and 11.
class TOrvDelphiLibPathOptFrame2 : public TOrvDelphiLibPathFollowerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame2(QWidget* parent = nullptr);
  void InitPage(IOrvOptionPageOwner* owner) override { m_owner = owner; }

private:
  IOrvOptionPageOwner* m_owner = nullptr;
};

// "Lib Paths 3": XE8 to 10.2.
class TOrvDelphiLibPathOptFrame3 : public TOrvDelphiLibPathFollowerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame3(QWidget* parent = nullptr);
};

// "Lib Paths 4": XE4 to XE7.
class TOrvDelphiLibPathOptFrame4 : public TOrvDelphiLibPathFollowerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame4(QWidget* parent = nullptr);
};

// "Lib Paths 5": XE to XE3.
class TOrvDelphiLibPathOptFrame5 : public TOrvDelphiLibPathFollowerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame5(QWidget* parent = nullptr);
};

// "Lib Paths 6": one Win32 path for each generation up to 2010.
class TOrvDelphiLibPathOptFrame6 : public TOrvDelphiLibPathFollowerFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDelphiLibPathOptFrame6(QWidget* parent = nullptr);
};
