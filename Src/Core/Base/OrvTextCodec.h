#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

// Code pages with a meaning of their own.
constexpr int kOrvCodePageAnsi = 0;
constexpr int kOrvCodePageOem = 1;
constexpr int kOrvCodePageUtf8 = 65001;

// The encoding name for a code page: 0 (ANSI) and 1 (OEM) follow
// $ORV_ANSI_CODEPAGE and $ORV_OEM_CODEPAGE (a number or an encoding name),
// Windows-1252 and IBM437 otherwise. Empty when the code page is unknown.
ORVBASE_EXPORT QByteArray OrvCodePageEncoding(int codePage);
// A code page number or an encoding name, as a setting holds it, to an
// encoding name the platform knows. Empty when unknown.
ORVBASE_EXPORT QByteArray OrvEncodingByName(const QByteArray& numberOrName);

// Encodings of text files, in the order the file actions store them.
enum class TOrvTextEncoding : int { Ansi = 0, Utf8 = 1, Utf16LE = 2, Utf16BE = 3 };

// The encoding name used for a file encoding; Ansi follows OrvCodePageEncoding(0).
ORVBASE_EXPORT QByteArray OrvTextEncodingName(TOrvTextEncoding encoding);
// The byte-order mark of an encoding; empty for Ansi.
ORVBASE_EXPORT QByteArray OrvByteOrderMark(TOrvTextEncoding encoding);

struct TOrvBomResult {
  TOrvTextEncoding encoding = TOrvTextEncoding::Ansi;
  bool hasBom = false;
  int length = 0;  // bytes of the mark
};

// Looks at the first bytes: a UTF-8, UTF-16 LE or UTF-16 BE mark selects that
// encoding; anything else is Ansi without a mark.
ORVBASE_EXPORT TOrvBomResult OrvDetectBom(QByteArrayView data);

// The text in the encoding, preceded by its mark when withBom (Ansi has none).
ORVBASE_EXPORT QByteArray OrvEncodeText(const QString& text, TOrvTextEncoding encoding, bool withBom);
// Decodes a whole file's bytes: a mark decides the encoding and is dropped;
// without one, fallback is used. found (optional) tells what was seen.
ORVBASE_EXPORT QString OrvDecodeText(QByteArrayView data, TOrvTextEncoding fallback = TOrvTextEncoding::Ansi,
                                     TOrvBomResult* found = nullptr);

// Decodes a byte stream that arrives in chunks and cuts it into lines at
// CR LF, CR or LF; a character or a CR LF split across two chunks is still
// one. Each line reaches the sink once, without its break. Invalid bytes
// become U+FFFD; an unknown encoding is read as UTF-8.
class ORVBASE_EXPORT TOrvLineDecoder {
public:
  using Sink = std::function<void(const QString&)>;

  // maxLineLength > 0 cuts a longer unbroken line, to bound memory.
  TOrvLineDecoder(const QByteArray& encoding, Sink sink, qsizetype maxLineLength = 0);
  ~TOrvLineDecoder();
  TOrvLineDecoder(const TOrvLineDecoder&) = delete;
  TOrvLineDecoder& operator=(const TOrvLineDecoder&) = delete;

  // False when the encoding was unknown and UTF-8 is used instead.
  bool UsesRequestedEncoding() const { return m_requestedValid; }
  void Feed(QByteArrayView data);
  // Delivers the last line when the stream ended without a break.
  void Finish();

private:
  void Emit();

  class TDecoder;
  std::unique_ptr<TDecoder> m_decoder;
  Sink m_sink;
  QString m_partial;
  qsizetype m_maxLineLength = 0;
  bool m_skipLineFeed = false;
  bool m_requestedValid = true;
};
