#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

// Plays the Project page: first in the dialog, it announces the stored generation, platform
// and configuration at the end of its reading, then the settings source, as that page does.
class TStandInProjectPage : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TStandInProjectPage(QWidget* parent = nullptr) : TOrvDelphiEditFrame(parent) {
    (new QVBoxLayout(this))->addWidget(DisabledLabel());
  }
  TOrvUseProjectSettings GetFrameSettingType() const override { return 0; }
  void LoadSettingsFromProject(const QString&, IDelphiCompilerOptions&) override {}
  void ReadActionData(TOrvAction* action) override {
    auto* delphi = qobject_cast<TCustomDelphiCompilerAction*>(action);
    const int source = action->property("UseProjectSettings").toInt();
    Send([&](IOrvDelphiEditFrame& f) {
      f.DelphiVersionChange(delphi->GetDelphiVersion(), delphi->GetPlatform(), delphi->GetConfigName(), false);
    });
    Send([&](IOrvDelphiEditFrame& f) { f.SettingsSourceChanged(TOrvUseProjectSettings(source)); });
  }
  void WriteActionData(TOrvAction*) override {}
  QString PageName() const override { return QStringLiteral("Project"); }

  template <class F>
  void Send(F&& notify) {
    OrvNotifyDelphiEditFrames(this, notify);
  }
};

// A property dialog over a Build Delphi action holding the stand-in and the pages under test.
class TDelphiPageDialog : public ::testing::Test {
protected:
  // A test may open the dialog again to read the action afresh.
  template <class... Pages>
  void Open() {
    if (!m_registered) {
      service.RegisterAction("Delphi", &TDelphiCompilerAction::staticMetaObject, "DELPHI");
      service.RegisterPropertyPages(&TDelphiCompilerAction::staticMetaObject,
                                    {&TStandInProjectPage::staticMetaObject, &Pages::staticMetaObject...});
      m_registered = true;
    }
    dialog.reset();
    dialog = std::make_unique<TOrvPropertyDialog>(service, &action, nullptr, &ui.Services());
  }
  template <class T>
  T* Page() const {
    for (QWidget* page : dialog->Pages())
      if (auto* found = qobject_cast<T*>(page)) return found;
    ADD_FAILURE() << "no page " << T::staticMetaObject.className();
    return nullptr;
  }
  template <class F>
  void Send(F&& notify) {
    Page<TStandInProjectPage>()->Send(notify);
  }
  template <class T>
  T* Control(const char* name) const {
    for (QWidget* page : dialog->Pages())
      if (T* control = page->findChild<T*>(QLatin1String(name))) return control;
    ADD_FAILURE() << "no control " << name;
    return nullptr;
  }
  TDelphiCompilerOptions& Options() { return *action.GetOptions(); }

  TOrvFakeUIServices ui;
  TOrvActionService service;
  TDelphiCompilerAction action;
  std::unique_ptr<TOrvPropertyDialog> dialog;

private:
  bool m_registered = false;
};
