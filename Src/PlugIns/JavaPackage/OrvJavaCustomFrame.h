#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class TCustomJavaCompilerAction;
class TOrvAction;
class TOrvJavaCompilerSettings;
class IOrvJavaCompilerSettingsPage;

// What the main Java page tells the Custom Settings page.
class IOrvJavaCustomFrame {
public:
  virtual ~IOrvJavaCustomFrame() = default;
  virtual void CompilerChanged(const QString& compilerName) = 0;
  virtual void ReReadSettings(TOrvAction* action) = 0;
};
#define IOrvJavaCustomFrame_iid "orvanto.IOrvJavaCustomFrame"
Q_DECLARE_INTERFACE(IOrvJavaCustomFrame, IOrvJavaCustomFrame_iid)

// Hosts the settings page of the chosen compiler, or a note that it has none.
class TOrvJavaCustFrame : public QWidget, public IPropertyPage, public IOrvJavaCustomFrame {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IOrvJavaCustomFrame)
public:
  Q_INVOKABLE explicit TOrvJavaCustFrame(QWidget* parent = nullptr);
  ~TOrvJavaCustFrame() override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Custom Settings"); }
  void CompilerChanged(const QString& compilerName) override;
  void ReReadSettings(TOrvAction* action) override;

  QWidget* SettingsPage() const { return m_settingsPage; }
  TOrvJavaCompilerSettings* EditedSettings() const { return m_compilerSettings; }

private:
  void Embed(TOrvJavaCompilerSettings* settings);
  void DropPage();

  QLabel* m_note = nullptr;
  QWidget* m_settingsPage = nullptr;
  IOrvJavaCompilerSettingsPage* m_settingsIntf = nullptr;
  TOrvJavaCompilerSettings* m_compilerSettings = nullptr;
  // Settings the action does not own yet (a compiler chosen on the page).
  std::unique_ptr<TOrvJavaCompilerSettings> m_owned;
  // The compiler the edited settings belong to, once the page chose another.
  QString m_changedCompiler;
  bool m_compilerChanged = false;
};
