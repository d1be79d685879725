/*
 * Resolves slash-separated paths against a stored base, in both directions. Text is split into
 * items, Normalise settles "." and "..", and Join makes text again; the base is kept as such a
 * list, so a relative path simply continues it. Bad input makes SetBasePath throw, while
 * AbsolutePath and RelativePath return false and leave their output untouched.
 */
#include "PlugIns/Subversion/XPPath.h"

#include "PlugIns/Subversion/XPTokens.h"

namespace {

const QChar kDelimiter = QLatin1Char('/');

class TXPPath : public IXPPath {
public:
  // Set this before a base that starts with it, since SetBasePath tests the root against the
  // current value.
  void SetMetaCharacter(const QString& text) override { m_metaCharacter = text; }
  QString GetMetaCharacter() const override { return m_metaCharacter; }

  void SetBasePath(const QString& path) override {
    QString base = path.trimmed();
    // A lone "/" becomes empty here and takes the root branch below.
    if (base.endsWith(kDelimiter)) base.chop(1);
    if (base.isEmpty()) {
      m_base = {QString()};
      return;
    }
    if (!IsRooted(base)) throw EXPPath(QStringLiteral("TXPPath.SetBasePath(%1): non-root path").arg(path));
    // Built aside, so that a throw leaves the former base in place.
    QStringList items;
    if (!Normalise(Split(base), items))
      throw EXPPath(QStringLiteral("TXPPath.SetBasePath(%1): invalid argument").arg(path));
    m_base = items;
  }

  QString GetBasePath() const override {
    const QString joined = Join(m_base);
    return joined.endsWith(kDelimiter) ? joined : joined + kDelimiter;
  }

  bool AbsolutePath(const QString& path, QString& absolute) const override {
    if (path.isEmpty()) {
      absolute = Join(m_base);
      return true;
    }
    // A relative path starts from a copy of the base: with base /a/b, "../x" gives /a/x.
    QStringList items = IsRooted(path) ? QStringList() : m_base;
    if (!Normalise(Split(path), items)) return false;
    absolute = Join(items);
    return true;
  }

  bool RelativePath(const QString& path, QString& relative) const override {
    QString text = path.trimmed();
    if (!IsRooted(text)) return false;
    if (text.size() > 1 && text.endsWith(kDelimiter)) text.chop(1);
    QStringList items;
    if (!Normalise(Split(text), items)) return false;
    qsizetype matched = 0;
    while (matched < items.size() && matched < m_base.size() && items[matched] == m_base[matched]) ++matched;
    // With base /a/b, /a/b/c gives "c", /a gives ".." and /a/c gives "../c". The base itself gives
    // an empty text, which AbsolutePath turns back into the base. Without a common root the whole
    // path is returned.
    QStringList out;
    if (matched == m_base.size()) {
      out = items.mid(matched);
    } else if (matched == items.size()) {
      for (qsizetype i = matched; i < m_base.size(); ++i) out << QStringLiteral("..");
    } else if (matched > 0) {
      for (qsizetype i = matched; i < m_base.size(); ++i) out << QStringLiteral("..");
      out += items.mid(matched);
    } else {
      out = items;
    }
    relative = Join(out);
    return true;
  }

private:
  bool IsRooted(const QString& path) const {
    return path.startsWith(kDelimiter) || (!m_metaCharacter.isEmpty() && path.startsWith(m_metaCharacter));
  }

  static QStringList Split(const QString& path) {
    TXPTokenList tokens(path, kDelimiter);
    return tokens.Items();
  }

  // The first item of a rooted result is its root ("" for "/", or the meta
  // reference); ".." never climbs above it. Empty items inside ("a//b") are dropped.
  bool Normalise(const QStringList& tokens, QStringList& result) const {
    for (qsizetype i = 0; i < tokens.size(); ++i) {
      const QString& token = tokens[i];
      // The root token of "/a" is empty, so the slash is put back before testing.
      if (result.isEmpty() && i == 0 && IsRooted(token + kDelimiter)) {
        result << token;
        continue;
      }
      if (token == QLatin1String(".") || token.isEmpty()) continue;
      if (token == QLatin1String("..")) {
        if (result.isEmpty() || (result.size() == 1 && IsRooted(result[0] + kDelimiter))) return false;
        result.removeLast();
        continue;
      }
      result << token;
    }
    return true;
  }

  static QString Join(const QStringList& items) {
    // The root alone would otherwise join to an empty text.
    if (items == QStringList{QString()}) return QStringLiteral("/");
    return items.join(kDelimiter);
  }

  QStringList m_base{QString()};
  QString m_metaCharacter;
};

}  // namespace

std::unique_ptr<IXPPath> CreateXPPath() { return std::make_unique<TXPPath>(); }
