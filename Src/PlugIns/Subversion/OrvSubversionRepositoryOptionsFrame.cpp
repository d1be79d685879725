/*
 * Edits the default repository and login kept in the global options, and shows the connect string
 * that the fields produce. ReadOptions fills the fields from the stored URL or, failing that, from
 * the stored parts; WriteOptions saves both forms. The controls hold the state: ConnectString
 * computes its text from them, while m_url serves only to take a URL apart or put one together.
 * The override page embeds this frame and uses FillFromStored, SetPlainHost and SetServerEnabled
 * instead of the read and write pair.
 */
#include "PlugIns/Subversion/OrvSubversionRepositoryOptionsFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order matters: a position in this list is compared with amFile and amSvn and cast to
// TSVNAccessMethod, so it has to agree with that enumeration.
const QStringList kMethods = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                              QStringLiteral("svn")};
// MethodSelected both writes this text and compares with it, slash included, to recognise a host
// that the file method filled in.
const QString kLocalHost = QStringLiteral("localhost/");

// The position a method word selects: "svn" and its tunnels, then https, http, file.
int PositionOfWord(const QString& word) {
  if (word.startsWith(QLatin1String("svn"))) return amSvn;
  // Has to be tested before http, which is also a prefix of https.
  if (word.startsWith(QLatin1String("https"))) return amHttps;
  if (word.startsWith(QLatin1String("http"))) return amHttp;
  if (word.startsWith(QLatin1String("file"))) return amFile;
  return -1;
}

}  // namespace

TSubversionRepositoryOptionsFrame::TSubversionRepositoryOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_url(CreateOrvSubversionURL()),
      m_cboMethod(Named(new QComboBox(this), "cboMethod")),
      m_txtHost(Named(new QLineEdit(this), "txtHostName")),
      m_spPort(Named(new QSpinBox(this), "spPort")),
      m_txtPath(BrowseEdit("txtPath", this, QStringLiteral("Select Repository Path"))),
      m_txtUser(Named(new QLineEdit(this), "txtUser")),
      m_txtPassword(Named(new TPasswordEdit(this), "txtPassword")),
      m_cxSSH(Named(new QCheckBox(QStringLiteral("Use SSH tunnel"), this), "cxSSHTunnel")),
      m_cxCustom(Named(new QCheckBox(QStringLiteral("Use custom tunnel"), this), "cxCustomTunnel")),
      m_txtCustom(Named(new QLineEdit(this), "txtCustomTunnel")),
      m_lblConnection(Named(new QLabel(this), "lblConnectionString")) {
  // The user can type a word that is not in the list; MethodPosition then gives -1.
  m_cboMethod->setEditable(true);
  m_cboMethod->addItems(kMethods);
  m_cboMethod->setCurrentIndex(-1);
  m_spPort->setRange(0, 1000000);
  m_spPort->setToolTip(QStringLiteral("0 = use default port"));
  m_spPort->setEnabled(false);
  m_cxSSH->setEnabled(false);
  m_cxCustom->setEnabled(false);
  m_txtCustom->setEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("Server settings"), this));
  auto* server = new QFormLayout;
  server->addRow(QStringLiteral("Method :"), m_cboMethod);
  server->addRow(QStringLiteral("Host name :"), m_txtHost);
  server->addRow(QStringLiteral("Port :"), m_spPort);
  server->addRow(QStringLiteral("Path :"), m_txtPath);
  layout->addLayout(server);
  layout->addWidget(SvnHeading(QStringLiteral("Security"), this));
  auto* security = new QFormLayout;
  security->addRow(QStringLiteral("User name :"), m_txtUser);
  security->addRow(QStringLiteral("Password :"), m_txtPassword);
  layout->addLayout(security);
  layout->addWidget(m_cxSSH);
  auto* custom = new QHBoxLayout;
  custom->addWidget(m_cxCustom);
  custom->addWidget(m_txtCustom);
  layout->addLayout(custom);
  auto* connectRow = new QFormLayout;
  connectRow->addRow(QStringLiteral("Connect string :"), m_lblConnection);
  layout->addLayout(connectRow);
  layout->addStretch();

  // setCurrentIndex does not raise activated, so code that fills the fields has to call
  // MethodSelected itself where the enabling rules should apply.
  connect(m_cboMethod, &QComboBox::activated, this, [this] { MethodSelected(); });
  connect(m_cxSSH, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) {
      m_cxCustom->setChecked(false);
      m_txtCustom->clear();
      m_txtCustom->setEnabled(false);
    }
    Refresh();
  });
  // Unticking clears the text because WriteOptions goes by the text and not by this box; a name
  // left behind would still be saved as the tunnel.
  connect(m_cxCustom, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked)
      m_cxSSH->setChecked(false);
    else
      m_txtCustom->clear();
    m_txtCustom->setEnabled(checked);
    Refresh();
  });
  // textChanged also fires for changes made by code, so the connect string keeps up while the
  // fields are being filled.
  for (QLineEdit* edit : {m_txtHost, m_txtPath->Edit(), m_txtCustom})
    connect(edit, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(m_spPort, &QSpinBox::valueChanged, this, [this] { Refresh(); });
}

// Starts the page with a fresh URL object, so nothing from an earlier use carries over.
void TSubversionRepositoryOptionsFrame::InitPage(IOrvOptionPageOwner*) { m_url = CreateOrvSubversionURL(); }

int TSubversionRepositoryOptionsFrame::MethodPosition() const {
  return static_cast<int>(kMethods.indexOf(m_cboMethod->currentText()));
}

// Position -1 counts as not file: host and port become editable, and both tunnel boxes are
// unticked and disabled.
void TSubversionRepositoryOptionsFrame::MethodSelected() {
  const int position = MethodPosition();
  if (position != amFile) {
    m_txtHost->setEnabled(true);
    if (m_txtHost->text() == kLocalHost) m_txtHost->clear();
    m_spPort->setEnabled(true);
    m_txtPath->Button()->setEnabled(false);
  } else {
    m_txtHost->setText(kLocalHost);
    m_txtHost->setEnabled(false);
    m_spPort->setValue(0);
    m_spPort->setEnabled(false);
    m_txtPath->Button()->setEnabled(true);
  }
  Refresh();
  const bool svn = position == amSvn;
  m_cxSSH->setEnabled(svn);
  m_cxCustom->setEnabled(svn);
  if (!svn) {
    m_cxSSH->setChecked(false);
    m_cxCustom->setChecked(false);
    m_txtCustom->setEnabled(false);
    m_txtCustom->clear();
  }
}

// The host field may hold a whole URL. Unless m_plainHost is set, its scheme supplies a missing
// method and is then cut from the host; with m_plainHost the text is used as typed.
QString TSubversionRepositoryOptionsFrame::ConnectString() const {
  auto parsed = CreateOrvSubversionURL();
  parsed->SetURL(m_txtHost->text());
  int method = MethodPosition();
  QString host = m_txtHost->text();
  if (!m_plainHost) {
    // A method chosen in the list wins over the scheme in the host field.
    if (method < 0 && !parsed->GetAccessProtocol().isEmpty()) method = PositionOfWord(parsed->GetAccessProtocol());
    const qsizetype scheme = host.indexOf(QLatin1String("://"));
    if (scheme >= 0) host = host.mid(scheme + 3);
  }
  return OrvSVNBuildConnectionString(static_cast<TSVNAccessMethod>(method), m_cxSSH->isChecked(), m_txtCustom->text(),
                                     host, m_spPort->value(), m_txtPath->text());
}

void TSubversionRepositoryOptionsFrame::Refresh() { m_lblConnection->setText(ConnectString()); }

// With svn+rsh the list shows svn, and rsh, the text after the first four characters, goes into
// the custom field with its box ticked. With svn+ssh only the SSH box is ticked and the custom
// field is emptied.
void TSubversionRepositoryOptionsFrame::SetMethodFromWord(const QString& word) {
  m_cboMethod->setCurrentIndex(PositionOfWord(word));
  m_cxSSH->setChecked(word.startsWith(QLatin1String("svn+ssh")));
  const bool custom = word.startsWith(QLatin1String("svn+")) && word != QLatin1String("svn+ssh");
  m_txtCustom->setText(custom ? word.mid(4) : QString());
  m_cxCustom->setChecked(custom);
}

// A valid default URL takes precedence; the separately stored parts are used only when it does not
// parse. Options of another class are ignored.
void TSubversionRepositoryOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  auto* svn = qobject_cast<TSubversionOptions*>(options);
  if (!svn) return;
  m_url->SetURL(svn->GetDefaultRepository());
  if (m_url->IsValid()) {
    SetMethodFromWord(m_url->GetAccessProtocol());
    m_txtHost->setText(m_url->GetHost());
    m_spPort->setValue(m_url->GetPort());
    m_txtPath->setText(m_url->GetPath());
  } else {
    FillFromStored(*svn);
  }
  m_txtUser->setText(svn->GetDefaultUser());
  m_txtPassword->setText(svn->GetDefaultPassword());
  // Comes last because the rules depend on the method just set, which raised no signal. For file
  // it also replaces the host with localhost/ and the port with 0, whatever was read.
  MethodSelected();
}

// Copies the server parts but not the user name or password. It leaves the enabled state alone,
// because on the override page SetServerEnabled governs that.
void TSubversionRepositoryOptionsFrame::FillFromStored(const TSubversionOptions& options) {
  const int method = options.GetAccessMethod();
  // A stored method outside 0 to 3 selects nothing.
  m_cboMethod->setCurrentIndex(method >= 0 && method < kMethods.size() ? method : -1);
  m_cxSSH->setChecked(options.GetUseSSHTunnel());
  m_txtCustom->setText(options.GetCustomTunnel());
  m_cxCustom->setChecked(!options.GetCustomTunnel().isEmpty());
  m_txtHost->setText(options.GetHost());
  m_spPort->setValue(options.GetPort());
  m_txtPath->setText(options.GetPath());
}

void TSubversionRepositoryOptionsFrame::SetServerEnabled(bool enabled) {
  // The element type is spelled out because the pointers have different classes, from which a bare
  // braced list cannot be deduced. The tunnel controls are not listed and keep their state.
  for (QWidget* field :
       std::initializer_list<QWidget*>{m_cboMethod, m_txtHost, m_spPort, m_txtPath, m_txtUser, m_txtPassword})
    field->setEnabled(enabled);
}

void TSubversionRepositoryOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  auto* svn = qobject_cast<TSubversionOptions*>(options);
  if (!svn) return;
  const int position = MethodPosition();
  QString word = position >= 0 ? kMethods[position] : QString();
  if (m_cxSSH->isChecked()) word = QStringLiteral("svn+ssh");
  // Comes after the SSH line, so a custom name wins if both are set: rsh in the field gives
  // svn+rsh.
  if (!m_txtCustom->text().isEmpty()) word = QStringLiteral("svn+") + m_txtCustom->text();
  m_url->SetAccessProtocol(word);
  m_url->SetHost(m_txtHost->text());
  m_url->SetPort(m_spPort->value());
  m_url->SetPath(m_txtPath->text());
  // Second attempt through the connect string, which can cope with a whole URL typed as the host.
  // If that is not valid either, an empty repository is stored.
  if (!m_url->IsValid()) m_url->SetURL(ConnectString());
  svn->SetDefaultRepository(m_url->IsValid() ? m_url->GetPlainURL() : QString());
  // No method selected is no access method: the stored one stays.
  if (position >= 0) svn->SetAccessMethod(static_cast<TSVNAccessMethod>(position));
  // The parts are saved beside the URL, so ReadOptions can still restore the fields when no valid
  // URL was stored.
  svn->SetUseSSHTunnel(m_cxSSH->isChecked());
  svn->SetCustomTunnel(m_txtCustom->text());
  svn->SetHost(m_txtHost->text());
  svn->SetPort(m_spPort->value());
  svn->SetPath(m_txtPath->text());
  svn->SetDefaultUser(m_txtUser->text());
  svn->SetDefaultPassword(m_txtPassword->text());
}
