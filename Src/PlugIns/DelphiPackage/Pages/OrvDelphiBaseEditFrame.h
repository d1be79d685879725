#pragma once

#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

// What the Project page tells every Build Delphi page (itself included): the compiler
// version, platform or configuration changed, settings came from the project file, or
// which settings groups the project file will supply at build time.
class IOrvDelphiEditFrame {
public:
  virtual ~IOrvDelphiEditFrame() = default;
  virtual void RegenerateManifestFile(const QString& ProjectFile) = 0;
  virtual void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) = 0;
  virtual void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                                   bool MustReload) = 0;
  virtual void DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) = 0;
  virtual void DelphiConfigChange(const QString& Config, bool MustReload) = 0;
  virtual void SettingsSourceChanged(TOrvUseProjectSettings Value) = 0;
};

#define IOrvDelphiEditFrame_iid "orvanto.IOrvDelphiEditFrame/{AC13D949-8327-4DD6-A636-2B50158CC374}"
Q_DECLARE_INTERFACE(IOrvDelphiEditFrame, IOrvDelphiEditFrame_iid)

// The base of the eight Build Delphi pages. A page whose settings group the project file
// supplies goes read-only under a red notice; the controls it switched off come back,
// and only those, when the group is taken from the action again.
class TOrvDelphiEditFrame : public QWidget, public IOrvDelphiEditFrame {
  Q_OBJECT
  Q_INTERFACES(IOrvDelphiEditFrame)
public:
  explicit TOrvDelphiEditFrame(QWidget* parent = nullptr);

  // The settings groups the page edits.
  virtual TOrvUseProjectSettings GetFrameSettingType() const = 0;

  void RegenerateManifestFile(const QString&) override {}
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override = 0;
  void DelphiVersionChange(TCompilerVersion, TPlatform, const QString&, bool) override {}
  void DelphiPlatformChange(TPlatform, TPlatform, bool) override {}
  void DelphiConfigChange(const QString&, bool) override {}
  void SettingsSourceChanged(TOrvUseProjectSettings Value) final;

  void DisableControls();
  void EnableControls();

  // The red notice, shown while the project file supplies the page's settings.
  QLabel* DisabledLabel() const { return m_lblDisabled; }
  // The controls DisableControls switched off, to be switched on again.
  const QList<QPointer<QWidget>>& EnabledControls() const { return m_enabledControls; }

protected:
  // Re-applies the page's own enable rules once its controls are back on.
  virtual void DoUpdateState() {}

private:
  QList<QPointer<QWidget>> m_enabledControls;
  QLabel* m_lblDisabled;
};

// Every page of the property dialog that `from` sits in, in index order, that takes the
// notifications; none when `from` is not inside a property dialog.
QList<IOrvDelphiEditFrame*> OrvDelphiEditFrames(const QWidget* from);

// Sends `notify` to each of those pages in index order.
template <class F>
void OrvNotifyDelphiEditFrames(const QWidget* from, F&& notify) {
  for (IOrvDelphiEditFrame* frame : OrvDelphiEditFrames(from)) notify(*frame);
}
