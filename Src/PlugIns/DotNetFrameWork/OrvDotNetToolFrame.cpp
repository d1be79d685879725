/*
 * Shows the version and 64-bit choices of a managed tool action and carries them between the
 * widgets and the action. ReadActionData stores the tool kind, lets DoInitPage reset the captions
 * for it, then fills the buttons and the version list; WriteActionData puts the choices back. The
 * kind is shared state and has to be set before DoInitPage runs. Two free functions help pages to
 * expand expressions and browse for files.
 */
#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Without an action the text comes back unexpanded. Only EFailAction is turned into onFailure;
// other exceptions pass through.
QString OrvExpandForPage(TOrvAction* action, const QString& text, const QString& onFailure) {
  if (!action) return text;
  try {
    return action->ExpandExpression(text, true);
  } catch (const EFailAction&) {
    return onFailure;
  }
}

bool GetFile(TOrvAction* action, QLineEdit* edit, const QString& filter) {
  // Text that cannot be expanded gives an empty start, so a bad expression does not stop the user
  // from browsing.
  QString start = OrvExpandForPage(action, edit->text(), QString());
  if (!ActionBrowseForFile(edit, QStringLiteral("Select File"), filter, QString(), start)) return false;
  edit->setText(start);
  return true;
}

TDotNetToolBaseFrame::TDotNetToolBaseFrame(QWidget* parent)
    : QWidget(parent),
      m_lblMain(Named(new QLabel(this), "lblMain")),
      m_bevel(Named(new QFrame(this), "bvlMain")),
      m_imgLeft(Named(new QLabel(this), "imgLeft")),
      m_imgRight(Named(new QLabel(this), "imgRight")),
      m_pnlSDKVersion(Named(new QWidget(this), "pnlSDKVersion")),
      m_lblVersion(Named(new QLabel(QStringLiteral("SDK version"), m_pnlSDKVersion), "lblSDKVersion")),
      m_rbDefault(Named(new QRadioButton(QStringLiteral("Use default SDK version"), m_pnlSDKVersion), "rbDefault")),
      m_rbUse(Named(new QRadioButton(QStringLiteral("Use"), m_pnlSDKVersion), "rbUse")),
      m_cbSDKs(Named(new QComboBox(m_pnlSDKVersion), "cbSDKs")),
      m_chk64(Named(new QCheckBox(QStringLiteral("Use 64-bit tools"), m_pnlSDKVersion), "chk64Bit")) {
  m_bevel->setFrameShape(QFrame::HLine);
  auto* heading = new QHBoxLayout;
  heading->addWidget(m_imgLeft);
  heading->addWidget(m_lblMain, 1);
  heading->addWidget(m_imgRight);
  auto* use = new QHBoxLayout;
  use->addWidget(m_rbUse);
  use->addWidget(m_cbSDKs, 1);
  auto* panel = new QVBoxLayout(m_pnlSDKVersion);
  panel->addWidget(m_lblVersion);
  panel->addWidget(m_rbDefault);
  panel->addLayout(use);
  panel->addWidget(m_chk64);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(heading);
  layout->addWidget(m_bevel);
  layout->addWidget(m_pnlSDKVersion);
  layout->addStretch(1);
  // Choosing a version means using it.
  connect(m_cbSDKs, &QComboBox::activated, this, [this] { m_rbUse->setChecked(true); });
}

void TDotNetToolBaseFrame::DoInitPage() {
  m_pnlSDKVersion->setVisible(m_kind != dtkPlain);
  const bool framework = m_kind == dtkFramework;
  m_lblVersion->setText(framework ? QStringLiteral("Framework Version") : QStringLiteral("SDK version"));
  m_rbDefault->setText(framework ? QStringLiteral("Use default Framework version")
                                 : QStringLiteral("Use default SDK version"));
}

void TDotNetToolBaseFrame::ReadActionData(TOrvAction* action) {
  m_action = qobject_cast<TOrvDotNetAction*>(action);
  if (!m_action) return;
  m_kind = m_action->GetDotNetToolType();
  DoInitPage();
  if (m_kind == dtkPlain) return;
  (m_action->OverrideSDKDefault() ? m_rbUse : m_rbDefault)->setChecked(true);
  const QString def = m_kind == dtkFramework ? GetDefaultFrameworkVersion() : GetDefaultSDKVersion();
  m_chk64->setChecked(m_action->Architecture() == TOrvDotNetAction::dnaX64);
  // DoInitPage has just reset this text, so suffixes from an earlier read do not pile up. A
  // default of v2.0 gives \"Use default SDK version (v2.0)\".
  QString caption = m_rbDefault->text();
  m_rbDefault->setEnabled(true);
  if (def != QLatin1String("None")) {
    caption += QStringLiteral(" (") + def + u')';
    if (!m_action->IsValidSDKVersion(def)) {
      caption += QStringLiteral(" (Not a supported version for this action)");
      m_rbDefault->setEnabled(false);
      // The default cannot be used, so the choice moves to \"Use\" even if the action had no
      // override; the next write then turns the override on.
      m_rbUse->setChecked(true);
    }
  } else {
    caption += QStringLiteral(" (No SDKs were found)");
  }
  m_rbDefault->setText(caption);

  m_cbSDKs->clear();
  const auto service = DotNetFrameWorkInfoService();
  for (int i = 0; i < service->GetVersionCount(); ++i) {
    const auto* entry = service->GetVersionItem(i);
    // An SDK tool needs a 32-bit SDK folder, so versions without one are left out; framework tools
    // list them all the same.
    if (m_kind == dtkSDK && entry->GetSDKPath32().isEmpty()) continue;
    const QString name = entry->GetVersionName();
    if (m_cbSDKs->findText(name) < 0 && m_action->IsValidSDKVersion(name)) m_cbSDKs->addItem(name);
  }
  const int index = m_cbSDKs->findText(m_action->GetSDKVersion());
  // Falls back to the first entry, or to none when the list is empty. Setting the index in code
  // does not emit activated, so the radio buttons keep their state.
  m_cbSDKs->setCurrentIndex(index >= 0 ? index : (m_cbSDKs->count() ? 0 : -1));
}

void TDotNetToolBaseFrame::WriteActionData(TOrvAction* action) {
  auto* tool = qobject_cast<TOrvDotNetAction*>(action);
  if (!tool || tool->GetDotNetToolType() == dtkPlain) return;
  // Has to come before the version, because the action's setter keeps a version only while the
  // override is on.
  tool->SetOverrideSDKDefault(m_rbUse->isChecked());
  if (m_cbSDKs->currentIndex() >= 0) tool->SetSDKVersion(m_cbSDKs->currentText());
  tool->SetArchitecture(m_chk64->isChecked() ? TOrvDotNetAction::dnaX64 : TOrvDotNetAction::dnaX86);
}

TDotNetToolGenericVersionFrame::TDotNetToolGenericVersionFrame(QWidget* parent) : TDotNetToolBaseFrame(parent) {
  m_lblMain->hide();
  m_bevel->hide();
  m_imgLeft->hide();
  m_imgRight->hide();
}

void TDotNetToolGenericVersionFrame::ReadActionData(TOrvAction* action) {
  // The base read goes first because it determines the kind that the page name depends on.
  TDotNetToolBaseFrame::ReadActionData(action);
  m_pageName = Kind() == dtkFramework ? QStringLiteral("Framework Version") : QStringLiteral("SDK Version");
}
