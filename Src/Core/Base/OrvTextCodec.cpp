/*
 * Maps code pages and setting values to encoding names, and uses these to encode and decode text.
 * Whole files are decoded in one call, where a byte-order mark overrides the caller's encoding.
 * Streams go through the line decoder, which carries unfinished characters, an unfinished line and
 * a pending CR from one Feed to the next; Finish must follow the last Feed to deliver what is
 * left.
 */
#include "Core/Base/OrvTextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Asks Qt by building a decoder for the name and dropping it again.
bool IsKnown(const QByteArray& name) { return !name.isEmpty() && QStringDecoder(name.constData()).isValid(); }

// An unset, blank or unknown setting gives the fallback, so the result is not empty.
QByteArray EncodingFromSetting(const char* variable, const char* fallback) {
  const QByteArray value = qgetenv(variable).trimmed();
  if (value.isEmpty()) return fallback;
  bool isNumber = false;
  const int codePage = value.toInt(&isNumber);
  // A setting naming ANSI or OEM again would only point back here.
  if (isNumber && (codePage == kOrvCodePageAnsi || codePage == kOrvCodePageOem)) return fallback;
  const QByteArray name = OrvEncodingByName(value);
  return name.isEmpty() ? QByteArray(fallback) : name;
}

}  // namespace

QByteArray OrvCodePageEncoding(int codePage) {
  switch (codePage) {
    case kOrvCodePageAnsi: return EncodingFromSetting("ORV_ANSI_CODEPAGE", "windows-1252");
    case kOrvCodePageOem: return EncodingFromSetting("ORV_OEM_CODEPAGE", "IBM437");
    case kOrvCodePageUtf8: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "US-ASCII";
    default: break;
  }
  // Code page 28591 is ISO-8859-1 and 28605 is ISO-8859-15.
  if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + QByteArray::number(codePage - 28590);
  if (codePage <= 0) return QByteArray();
  // The same number may be known under different spellings; the first one that Qt accepts is
  // returned.
  for (const char* pattern : {"windows-%1", "cp%1", "ibm-%1"}) {
    const QByteArray name = QString::fromLatin1(pattern).arg(codePage).toLatin1();
    if (IsKnown(name)) return name;
  }
  return QByteArray();
}

QByteArray OrvEncodingByName(const QByteArray& numberOrName) {
  const QByteArray value = numberOrName.trimmed();
  bool isNumber = false;
  const int codePage = value.toInt(&isNumber);
  if (isNumber) return OrvCodePageEncoding(codePage);
  return IsKnown(value) ? value : QByteArray();
}

QByteArray OrvTextEncodingName(TOrvTextEncoding encoding) {
  switch (encoding) {
    case TOrvTextEncoding::Utf8: return "UTF-8";
    case TOrvTextEncoding::Utf16LE: return "UTF-16LE";
    case TOrvTextEncoding::Utf16BE: return "UTF-16BE";
    case TOrvTextEncoding::Ansi: break;
  }
  return OrvCodePageEncoding(kOrvCodePageAnsi);
}

QByteArray OrvByteOrderMark(TOrvTextEncoding encoding) {
  switch (encoding) {
    case TOrvTextEncoding::Utf8: return QByteArrayLiteral("\xEF\xBB\xBF");
    case TOrvTextEncoding::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
    case TOrvTextEncoding::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
    case TOrvTextEncoding::Ansi: break;
  }
  return QByteArray();
}

TOrvBomResult OrvDetectBom(QByteArrayView data) {
  for (TOrvTextEncoding e : {TOrvTextEncoding::Utf8, TOrvTextEncoding::Utf16LE, TOrvTextEncoding::Utf16BE}) {
    const QByteArray mark = OrvByteOrderMark(e);
    if (data.startsWith(mark)) return {e, true, static_cast<int>(mark.size())};
  }
  return {};
}

QByteArray OrvEncodeText(const QString& text, TOrvTextEncoding encoding, bool withBom) {
  QStringEncoder encoder(OrvTextEncodingName(encoding).constData());
  if (!encoder.isValid()) encoder = QStringEncoder(QStringConverter::Utf8);
  // The mark is put in by hand because the encoder writes none by default.
  QByteArray out = withBom ? OrvByteOrderMark(encoding) : QByteArray();
  out += encoder.encode(text);
  return out;
}

QString OrvDecodeText(QByteArrayView data, TOrvTextEncoding fallback, TOrvBomResult* found) {
  TOrvBomResult bom = OrvDetectBom(data);
  if (!bom.hasBom) bom.encoding = fallback;
  if (found) *found = bom;
  QStringDecoder decoder(OrvTextEncodingName(bom.encoding).constData());
  if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Utf8);
  // The length is 0 without a mark, so nothing is cut off then.
  return decoder.decode(data.sliced(bom.length));
}

// Tells whether a multi-byte sequence was left unfinished at the end.
class TOrvLineDecoder::TDecoder : public QStringDecoder {
public:
  explicit TDecoder(const QByteArray& encoding) : QStringDecoder(encoding.constData()) {}
  bool HasPendingBytes() const { return state.remainingChars != 0; }
};

TOrvLineDecoder::TOrvLineDecoder(const QByteArray& encoding, Sink sink, qsizetype maxLineLength)
    : m_sink(std::move(sink)), m_maxLineLength(maxLineLength) {
  m_decoder = std::make_unique<TDecoder>(encoding);
  if (!m_decoder->isValid()) {
    m_requestedValid = false;
    m_decoder = std::make_unique<TDecoder>(QByteArrayLiteral("UTF-8"));
  }
}

// Defined here because the header only declares TDecoder, and unique_ptr needs the complete type
// to delete it.
TOrvLineDecoder::~TOrvLineDecoder() = default;

void TOrvLineDecoder::Feed(QByteArrayView data) {
  const QString text = m_decoder->decode(data);
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = p[i];
    // After "a" CR in one chunk and LF "b" in the next, "a" was already delivered at the CR. The
    // LF is dropped here, or it would deliver an extra empty line.
    if (m_skipLineFeed) {
      // the LF of a CR LF, possibly in the next chunk
      m_skipLineFeed = false;
      if (c == u'\n') {
        start = i + 1;
        continue;
      }
    }
    if (c != u'\r' && c != u'\n') continue;
    m_partial.append(p + start, i - start);
    Emit();
    start = i + 1;
    m_skipLineFeed = (c == u'\r');
  }
  // The text after the last break waits for the next Feed or for Finish.
  m_partial.append(p + start, n - start);
  // With a limit of 4, a pending "abcdefghij" delivers "abcd" and "efgh" and keeps "ij".
  while (m_maxLineLength > 0 && m_partial.size() >= m_maxLineLength) {
    const QString rest = m_partial.mid(m_maxLineLength);
    m_partial.truncate(m_maxLineLength);
    Emit();
    m_partial = rest;
  }
}

void TOrvLineDecoder::Finish() {
  if (m_decoder->HasPendingBytes()) {
    // A character cut off by the end of the stream shows as one U+FFFD instead of vanishing.
    m_partial += QChar(QChar::ReplacementCharacter);
    m_decoder->resetState();
  }
  if (!m_partial.isEmpty()) Emit();
}

void TOrvLineDecoder::Emit() {
  // The sink gets a reference to the buffer that is cleared next, so it must copy text it wants to
  // keep.
  m_sink(m_partial);
  m_partial.clear();
}
