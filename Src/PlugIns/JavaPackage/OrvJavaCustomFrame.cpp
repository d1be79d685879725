/*
 * Swaps the settings page of the selected Java compiler in and out of the custom settings tab and
 * moves its values to and from the action. Loading edits the action's own settings object in
 * place, while choosing another compiler creates a new one that m_owned holds until
 * WriteActionData hands it over. m_settingsPage and m_settingsIntf are two views of one widget, so
 * they are set and cleared together.
 */
#include "PlugIns/JavaPackage/OrvJavaCustomFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QLabel>
#include <QVBoxLayout>

// Without an action the text comes back unexpanded; only EFailAction is turned into an empty
// string, other exceptions pass through.
QString OrvExpandForDialog(TOrvAction* action, const QString& text) {
  if (!action) return text;
  try {
    return action->ExpandExpression(text, true);
  } catch (const EFailAction&) {
    return QString();
  }
}

TOrvJavaCustFrame::TOrvJavaCustFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  m_note = Named(new QLabel(QStringLiteral("This Compiler does not have any Custom Options"), this), "lblNoOptions");
  layout->addWidget(m_note);
  layout->addStretch();
}

TOrvJavaCustFrame::~TOrvJavaCustFrame() = default;

void TOrvJavaCustFrame::DropPage() {
  if (m_settingsPage) {
    m_settingsPage->setParent(nullptr);
    delete m_settingsPage;
  }
  m_settingsPage = nullptr;
  m_settingsIntf = nullptr;
  m_note->setVisible(true);
}

// An early return leaves the note as it was, so after DropPage a compiler without a page class
// shows the note.
void TOrvJavaCustFrame::Embed(TOrvJavaCompilerSettings* settings) {
  if (!settings) return;
  const QMetaObject* pageClass =
      OrvJavaCompilerFactory().GetSettingsPageClass(QString::fromLatin1(settings->metaObject()->className()));
  if (!pageClass) return;
  QObject* created = pageClass->newInstance();
  auto* page = qobject_cast<QWidget*>(created);
  auto* intf = page ? qobject_cast<IOrvJavaCompilerSettingsPage*>(page) : nullptr;
  // A created object that is no widget or lacks the page interface is deleted here, as nothing
  // else holds it.
  if (!intf) {
    delete created;
    return;
  }
  page->setParent(this);
  if (settings != m_compilerSettings) {
    m_owned.reset(settings->Clone());
    m_compilerSettings = m_owned.get();
  }
  m_settingsPage = page;
  m_settingsIntf = intf;
  intf->ReadSettings(m_compilerSettings);
  layout()->addWidget(page);
  m_note->setVisible(false);
}

void TOrvJavaCustFrame::ReadActionData(TOrvAction* action) {
  auto* java = qobject_cast<TCustomJavaCompilerAction*>(action);
  if (!java) return;
  m_owned.reset();
  m_compilerChanged = false;
  m_compilerSettings = java->GetCompilerSettings();
  Embed(m_compilerSettings);
}

void TOrvJavaCustFrame::CompilerChanged(const QString& compilerName) {
  DropPage();
  m_owned.reset(OrvJavaCompilerFactory().CreateSettings(compilerName));
  m_compilerSettings = m_owned.get();
  m_changedCompiler = compilerName;
  m_compilerChanged = true;
  Embed(m_compilerSettings);
}

void TOrvJavaCustFrame::ReReadSettings(TOrvAction* action) {
  DropPage();
  ReadActionData(action);
}

void TOrvJavaCustFrame::WriteActionData(TOrvAction* action) {
  auto* java = qobject_cast<TCustomJavaCompilerAction*>(action);
  if (!java) return;
  if (m_compilerSettings && m_settingsIntf) m_settingsIntf->WriteSettings(m_compilerSettings);
  // Releases only settings made here, before the action receives the pointer, so m_owned cannot
  // delete them later. Settings loaded from the action were never in m_owned.
  if (m_compilerSettings == m_owned.get()) m_owned.release();
  java->SetCompilerSettings(m_compilerSettings);
  // Recorded with the settings, or the next load would replace them with defaults.
  if (m_compilerChanged) java->SetCompilerType(m_changedCompiler);
  m_compilerChanged = false;
  // The settings are the action's now; a second write hands the same object again.
}
