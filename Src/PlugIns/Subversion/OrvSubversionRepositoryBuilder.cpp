/*
 * Lets the user compose a repository URL from method, host, port, path and tunnel. The URL object
 * in m_url holds the state: each control's handler writes its part there, and Refresh then shows
 * the resulting text. GetSubversionURL gives the order of calls: SetRepository loads the URL,
 * FormShow copies its parts into the controls, and Repository and Valid read the result after OK.
 * While m_loading is set, from construction to the end of FormShow, changes to the controls do not
 * reach the URL.
 */
#include "PlugIns/Subversion/OrvSubversionRepositoryBuilder.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TSubversionRepositoryBuilder::TSubversionRepositoryBuilder(QWidget* owner)
    : QDialog(owner),
      m_url(CreateOrvSubversionURL()),
      m_lblConnection(Named(new QLabel(this), "lblConnectionString")),
      m_cboMethod(Named(new QComboBox(this), "cboMethod")),
      m_txtHost(Named(new QLineEdit(this), "txtHostName")),
      m_spPort(Named(new QSpinBox(this), "spPort")),
      m_txtPath(new TSvnButtonEdit("txtPath", this)),
      m_cxSSH(Named(new QCheckBox(QStringLiteral("Use SSH tunnel"), this), "cxSSHTunnel")),
      m_cxCustom(Named(new QCheckBox(QStringLiteral("Use custom tunnel"), this), "cxCustomTunnel")),
      m_txtCustom(Named(new QLineEdit(this), "txtCustomTunnel")) {
  setWindowTitle(QStringLiteral(" Subversion URL Builder"));
  m_cboMethod->addItems(
      {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("svn")});
  // Adding items to an empty combo box selects the first one; -1 undoes that, so no method shows
  // until one is loaded or picked.
  m_cboMethod->setCurrentIndex(-1);
  m_spPort->setRange(0, 1000000);
  m_spPort->setToolTip(QStringLiteral("0 = use default port"));
  m_spPort->setEnabled(false);
  m_cxSSH->setEnabled(false);
  m_cxCustom->setEnabled(false);
  m_txtCustom->setEnabled(false);

  auto* connectGroup = new QGroupBox(QStringLiteral(" Connect string "), this);
  (new QVBoxLayout(connectGroup))->addWidget(m_lblConnection);
  auto* builderGroup = new QGroupBox(QStringLiteral(" URL builder "), this);
  auto* form = new QFormLayout(builderGroup);
  form->addRow(QStringLiteral("Method :"), m_cboMethod);
  form->addRow(QStringLiteral("Host name :"), m_txtHost);
  form->addRow(QStringLiteral("Port :"), m_spPort);
  form->addRow(QStringLiteral("Path :"), m_txtPath);
  form->addRow(m_cxSSH);
  auto* custom = new QHBoxLayout;
  custom->addWidget(m_cxCustom);
  custom->addWidget(m_txtCustom);
  form->addRow(custom);
  QPushButton* ok = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(connectGroup);
  layout->addWidget(builderGroup);
  layout->addLayout(OkCancelRow(this, ok));

  // This signal also fires when code changes the index, which is why MethodChanged checks
  // m_loading. The check boxes use clicked, which setChecked does not raise, so ticking them from
  // code does not run their handlers.
  connect(m_cboMethod, &QComboBox::currentIndexChanged, this, [this] { MethodChanged(); });
  connect(m_cxSSH, &QCheckBox::clicked, this, [this] { SSHTunnelClicked(); });
  connect(m_cxCustom, &QCheckBox::clicked, this, [this] { CustomTunnelClicked(); });
  // The text names the tunnel: rsh gives svn+rsh. Clearing a filled field from code lands here too
  // and leaves svn+, so the methods that clear it set the protocol again afterwards.
  connect(m_txtCustom, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetAccessProtocol(QStringLiteral("svn+") + text);
    Refresh();
  });
  connect(m_txtHost, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetHost(text);
    Refresh();
  });
  connect(m_txtPath->Edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    if (m_loading) return;
    m_url->SetPath(text);
    Refresh();
  });
  connect(m_spPort, &QSpinBox::valueChanged, this, [this](int value) {
    if (m_loading) return;
    m_url->SetPort(value);
    Refresh();
  });
  connect(m_txtPath->Button(), &QToolButton::clicked, this, [this] { BrowsePath(); });
}

// True for svn+ssh as well; CustomTunnel sorts that case out.
bool TSubversionRepositoryBuilder::UseTunnel() const {
  return m_url->IsValid() && m_url->GetAccessProtocol().startsWith(QLatin1String("svn+"));
}

bool TSubversionRepositoryBuilder::UseSSHTunnel() const {
  return m_url->GetAccessProtocol().startsWith(QLatin1String("svn+ssh"));
}

// Drops the four characters of svn+, so svn+rsh gives rsh. Empty for svn+ssh, for a method without
// a tunnel and for a URL that is not valid.
QString TSubversionRepositoryBuilder::CustomTunnel() const {
  return UseTunnel() && !UseSSHTunnel() ? m_url->GetAccessProtocol().mid(4) : QString();
}

// Needs SetRepository first, since the values come from m_url. Without m_loading, filling the
// first controls would write back into the URL before the others had been read from it.
void TSubversionRepositoryBuilder::FormShow() {
  m_loading = true;
  // Any tunnel selects position 3, the svn entry, because the list has no entries for tunnels. For
  // a protocol that is not in the list findText gives -1, which leaves nothing selected.
  const bool tunnel = UseTunnel();
  // Selecting here runs none of the method rules: the port stays disabled until the user picks one.
  m_cboMethod->setCurrentIndex(tunnel ? 3 : m_cboMethod->findText(m_url->GetAccessProtocol()));
  if (UseSSHTunnel()) {
    m_cxSSH->setChecked(true);
    m_url->SetAccessProtocol(QStringLiteral("svn+ssh"));
  } else {
    const QString custom = CustomTunnel();
    m_txtCustom->setText(custom);
    if (!custom.isEmpty()) {
      m_cxCustom->setChecked(true);
      m_url->SetAccessProtocol(QStringLiteral("svn+") + custom);
    }
  }
  if (tunnel || m_url->GetAccessProtocol() == QLatin1String("svn")) {
    m_cxSSH->setEnabled(true);
    m_cxCustom->setEnabled(true);
  }
  m_txtHost->setText(m_url->GetHost());
  m_spPort->setValue(m_url->GetPort());
  m_txtPath->setText(m_url->GetPath());
  // Has to come before Refresh, which does nothing while loading.
  m_loading = false;
  Refresh();
}

void TSubversionRepositoryBuilder::MethodChanged() {
  if (m_loading) return;
  const QString method = m_cboMethod->currentText();
  m_url->SetAccessProtocol(method);
  const bool file = method == QLatin1String("file");
  if (!file) {
    m_txtHost->setEnabled(true);
    // Removes the host that the file branch fills in; any other host survives a change of method.
    if (m_txtHost->text() == QLatin1String("localhost")) m_txtHost->clear();
    m_spPort->setEnabled(true);
    m_txtPath->Button()->setEnabled(false);
  } else {
    // A file URL takes no remote host or port, so both are fixed and locked. The setters raise the
    // change signals, so m_url follows the controls.
    m_txtHost->setText(QStringLiteral("localhost"));
    m_txtHost->setEnabled(false);
    m_spPort->setValue(0);
    m_spPort->setEnabled(false);
    m_txtPath->Button()->setEnabled(true);
  }
  const bool svn = method.startsWith(QLatin1String("svn"));
  m_cxSSH->setEnabled(svn);
  m_cxCustom->setEnabled(svn);
  if (!svn) {
    m_cxSSH->setChecked(false);
    m_cxCustom->setChecked(false);
    m_txtCustom->setEnabled(false);
    m_txtCustom->clear();
  }
  // Clearing the tunnel field rewrote the method.
  m_url->SetAccessProtocol(method);
  Refresh();
}

void TSubversionRepositoryBuilder::SSHTunnelClicked() {
  if (m_cxSSH->isChecked()) {
    m_cxCustom->setChecked(false);
    // Clear first, set the protocol afterwards: clearing a filled field turns the protocol into
    // svn+.
    m_txtCustom->clear();
    m_txtCustom->setEnabled(false);
    m_url->SetAccessProtocol(QStringLiteral("svn+ssh"));
  } else {
    m_url->SetAccessProtocol(QStringLiteral("svn"));
  }
  Refresh();
}

// Ticking leaves the protocol at plain svn until a tunnel name is typed; the text handler then
// appends it. Unticking clears the field, which can leave svn+, so the assignment at the end is
// needed in both cases.
void TSubversionRepositoryBuilder::CustomTunnelClicked() {
  if (m_cxCustom->isChecked()) {
    m_cxSSH->setChecked(false);
    m_txtCustom->setEnabled(true);
  } else {
    m_txtCustom->clear();
    m_txtCustom->setEnabled(false);
  }
  m_url->SetAccessProtocol(QStringLiteral("svn"));
  Refresh();
}

void TSubversionRepositoryBuilder::BrowsePath() {
  QString folder = m_txtPath->text();
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Repository Path"), folder)) m_txtPath->setText(folder);
}

void TSubversionRepositoryBuilder::Refresh() {
  if (!m_loading) m_lblConnection->setText(m_url->GetURL());
}

// After OK the result is true only for a valid URL. With an invalid one the text is still handed
// back, so callers have to test the result and not the string.
bool GetSubversionURL(QWidget* owner, TOrvAction* action, QString& url) {
  TSubversionRepositoryBuilder dialog(owner);
  dialog.SetRepository(url);
  dialog.SetAction(action);
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    url.clear();
    return false;
  }
  url = dialog.Repository();
  return dialog.Valid();
}
