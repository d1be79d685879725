#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include "Core/Sdk/OrvCommandLine.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

int DefaultPort(const QString& protocol) {
  if (protocol == QLatin1String("http")) return 80;
  if (protocol == QLatin1String("https")) return 443;
  if (protocol == QLatin1String("svn")) return 3690;
  if (protocol == QLatin1String("svn+ssh")) return 22;
  return 0;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

class TSubversionURL : public IOrvSubversionURL {
public:
  QString GetPlainURL() const override { return IsValid() ? Compose(m_path) : QString(); }

  QString GetURL() const override {
    if (!IsValid()) return QString();
    const bool ssh = m_accessProtocol == QLatin1String("svn+ssh");
    QString url = Compose(ssh ? m_path : HTTPEncode(m_path, true));
    if (ssh && url.contains(QLatin1Char(' '))) url = QLatin1Char('"') + url + QLatin1Char('"');
    static const QRegularExpression share(QStringLiteral("^file:/{5}(\\w+)/(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = share.match(url);
    if (m.hasMatch())
      url = QStringLiteral("file://") + m.captured(1) + QLatin1Char('\\') + m.captured(2) + url.mid(m.capturedEnd());
    return url;
  }

  // Parsed by hand for the same reasons: a "server\share" file URL, a quoted text and a
  // port that is no number all have to come apart as typed.
  void SetURL(const QString& text) override {
    static const QRegularExpression share(QStringLiteral("^file://(\\w+\\\\\\w+/?.*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = share.match(text);
    if (m.hasMatch()) {
      m_accessProtocol = QStringLiteral("file");
      m_host.clear();
      m_port = 0;
      m_path = QStringLiteral("\\\\") + HTTPDecode(m.captured(1));
      return;
    }
    QString rest = StripQuotes(text.trimmed()).trimmed();
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    SetAccessProtocol(scheme < 0 ? QString() : rest.left(scheme));
    if (scheme >= 0) rest.remove(0, scheme + 3);
    // After a scheme, a host alone ("svn://server") names that host with no path.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const qsizetype hostEnd = slash >= 0 ? slash : (scheme >= 0 ? rest.size() : 0);
    QString host = rest.left(hostEnd);
    const bool keepsHost =
        m_accessProtocol != QLatin1String("file") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
    if (keepsHost)
      rest.remove(0, slash >= 0 ? slash + 1 : hostEnd);
    else
      host.clear();
    // What GetURL escaped comes back as typed, so composing again gives the same text.
    m_path = m_accessProtocol == QLatin1String("svn+ssh") ? rest : HTTPDecode(rest);
    m_port = 0;
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
      m_port = host.mid(colon + 1).toInt();
      host.truncate(colon);
    }
    m_host = host.trimmed();
  }

  QString GetAccessProtocol() const override { return m_accessProtocol; }
  void SetAccessProtocol(const QString& text) override { m_accessProtocol = text.trimmed().toLower(); }
  QString GetHost() const override { return m_host; }
  void SetHost(const QString& text) override { m_host = text.trimmed(); }
  int GetPort() const override { return m_port; }
  void SetPort(int value) override { m_port = value; }
  QString GetPath() const override { return m_path; }
  void SetPath(const QString& text) override { m_path = text; }

  bool IsValid() const override {
    const QString& p = m_accessProtocol;
    const bool known = p == QLatin1String("http") || p == QLatin1String("https") || p == QLatin1String("file") ||
                       p == QLatin1String("svn") || p.startsWith(QLatin1String("svn+"));
    return known && (!m_host.isEmpty() || p == QLatin1String("file")) && m_port < 65536;
  }

private:
  // Written out rather than through QUrl: QUrl lower-cases the host, refuses a "%NAME%" host
  // reference and a blank in an svn+ssh path, and would escape the path a second time.
  QString Compose(const QString& path) const {
    if (m_accessProtocol == QLatin1String("file")) {
      // A Linux path brings its own leading slash; a share ("//server/share") or
      // drive path gets the third one, as the share rewriting expects.
      const bool rooted = path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//"));
      return (rooted ? QStringLiteral("file://") : QStringLiteral("file:///")) + path;
    }
    if (m_port != 0 && m_port != DefaultPort(m_accessProtocol))
      return QStringLiteral("%1://%2:%3/%4").arg(m_accessProtocol, m_host).arg(m_port).arg(path);
    if (!path.isEmpty()) return QStringLiteral("%1://%2/%3").arg(m_accessProtocol, m_host, path);
    return QStringLiteral("%1://%2").arg(m_accessProtocol, m_host);
  }

  QString m_accessProtocol;
  QString m_host;
  int m_port = 0;
  QString m_path;
};

}  // namespace

std::shared_ptr<IOrvSubversionURL> CreateOrvSubversionURL() { return std::make_shared<TSubversionURL>(); }

QString OrvSVNBuildConnectionString(TSVNAccessMethod accessMethod, bool useSSHTunnel, const QString& customTunnel,
                                    const QString& host, int port, const QString& path) {
  static const char* const kProtocols[] = {"file", "http", "https", "svn"};
  QString protocol =
      accessMethod >= amFile && accessMethod <= amSvn ? QString::fromLatin1(kProtocols[accessMethod]) : QString();
  if (useSSHTunnel) protocol = QStringLiteral("svn+ssh");
  if (!customTunnel.isEmpty()) protocol = QStringLiteral("svn+") + customTunnel;
  auto url = CreateOrvSubversionURL();
  url->SetAccessProtocol(protocol);
  url->SetHost(host);
  url->SetPort(port);
  url->SetPath(path);
  return url->GetURL();
}

bool OrvStringContainsVariable(const QString& text) {
  static const QRegularExpression reference(QStringLiteral("%[^%]+%"), QRegularExpression::CaseInsensitiveOption);
  return reference.match(text).hasMatch();
}

QString HTTPEncode(const QString& text, bool slashesForward) {
  // QUrl leaves "~" alone and escapes "*", "/", "@" and "\"; the property text keeps the
  // latter four and escapes the former. Its single "%" become the doubled ones the action expands.
  QString out = QString::fromLatin1(QUrl::toPercentEncoding(text, "*/@\\", "~")).replace(u'%', QStringLiteral("%%"));
  if (slashesForward) out.replace(u'\\', u'/');
  return out;
}

QString HTTPDecode(const QString& text) {
  // Only a doubled "%" with two hex digits is an escape; a single "%" is text, so it is
  // escaped itself before QUrl decodes. UTF-8 never puts "%" inside a multi-byte character.
  const QByteArray utf8 = text.toUtf8();
  QByteArray escaped;
  escaped.reserve(utf8.size());
  for (qsizetype i = 0; i < utf8.size();) {
    if (utf8[i] != '%') {
      escaped += utf8[i++];
    } else if (i + 3 < utf8.size() && utf8[i + 1] == '%' && IsHexDigit(utf8[i + 2]) && IsHexDigit(utf8[i + 3])) {
      escaped += utf8.mid(i + 1, 3);
      i += 4;
    } else {
      escaped += "%25";
      ++i;
    }
  }
  return QUrl::fromPercentEncoding(escaped);
}
