#pragma once

#include "Core/Base/OrvTextCodec.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// A text file that cannot be opened, decoded or written; the message names the file.
class ORVCORE_EXPORT EOrvTextFileError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// The most a text file may hold to be read whole: the text stays in memory,
// decoded, beside its bytes.
constexpr qint64 kOrvMaxTextFileSize = 2LL * 1024 * 1024 * 1024;

// While one lives, reads of text files on this thread end when the flag is
// raised (the run loop sets the run's stop signal around each action).
// Scopes nest; the innermost flag counts.
class ORVCORE_EXPORT TOrvReadStopScope {
public:
  explicit TOrvReadStopScope(const std::atomic<bool>* flag);
  ~TOrvReadStopScope();
  TOrvReadStopScope(const TOrvReadStopScope&) = delete;
  TOrvReadStopScope& operator=(const TOrvReadStopScope&) = delete;
  static const std::atomic<bool>* Current();

private:
  const std::atomic<bool>* m_previous;
};

// A read ended by its stop flag (TOrvReadStopScope).
class ORVCORE_EXPORT EOrvReadStopped : public EOrvTextFileError {
public:
  using EOrvTextFileError::EOrvTextFileError;
};

// Share modes as the file actions pass them. Linux has no mandatory sharing:
// see docs/platform.md for what each one does here.
enum TOrvShareMode : int {
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
};

// Splits at CR LF, CR or LF; a final line break adds no empty line.
ORVCORE_EXPORT QStringList OrvSplitTextLines(const QString& text);
// The length in UTF-16 units of the text that valid UTF-8 decodes to.
ORVCORE_EXPORT qsizetype OrvUtf16Length(QByteArrayView utf8);
// Asks for huge pages under a large buffer not yet written to; a hint only.
ORVCORE_EXPORT void OrvAdviseHugePages(char* data, qsizetype size);

// A text file's bytes as read, with what the reader found in them.
struct TOrvRawTextFile {
  QByteArray bytes;  // the whole file, mark included
  TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
  bool hadBom = false;
  int bomLength = 0;
  // Each character is read from and written back to bytes of its own: UTF-8,
  // or an ANSI code page of one byte per character that reads back as written.
  // Then searching the bytes of a literal finds what searching the decoded
  // text finds, and the bytes are checked as decoding them would check them.
  // Otherwise nothing is checked yet: decode them with Decode.
  bool byteTransparent = false;
  qsizetype utf16Length = 0;  // of the decoded text, when byteTransparent

  QByteArrayView Body() const { return QByteArrayView(bytes).sliced(bomLength); }
};

class ORVCORE_EXPORT TFileReader {
public:
  // The file's whole text. A byte-order mark decides the encoding; without
  // one, fallback does, and no fallback means UTF-8 when the bytes are valid
  // UTF-8, else ANSI. Bytes the encoding cannot decode raise with the byte offset.
  // Every read here takes regular files only (a FIFO, a device or a folder is
  // refused at once, never waited on) of at most kOrvMaxTextFileSize bytes,
  // and ends with an error when the read's stop flag is raised.
  static QString LoadFromFile(const QString& path, int shareMode = fmShareCompat);
  static QString LoadFromFile(const QString& path, int shareMode, TOrvTextEncoding& encoding);
  static QString LoadFromFile(const QString& path, TOrvTextEncoding& encoding, bool& hadBom,
                              int shareMode = fmShareCompat, std::optional<TOrvTextEncoding> fallback = std::nullopt);
  // The same decoding over bytes in memory; name appears in error messages.
  static QString Decode(QByteArrayView bytes, const QString& name, TOrvTextEncoding& encoding, bool& hadBom,
                        std::optional<TOrvTextEncoding> fallback = std::nullopt);
  // The file's bytes as they stand, read as above.
  static QByteArray LoadBytes(const QString& path, int shareMode = fmShareCompat);
  // The file's bytes without decoding them when its encoding lets callers
  // work on the bytes; raises what LoadFromFile raises for those encodings.
  static TOrvRawTextFile LoadRaw(const QString& path, int shareMode = fmShareCompat);
  // The text of bytes that LoadRaw found transparent, or where it found
  // them not to be; the text LoadFromFile gives for the same bytes.
  static QString Decode(const TOrvRawTextFile& file, const QString& name);
  // The mark of the file's first four bytes (missing bytes count as zero).
  static TOrvBomResult DetectFileEncoding(const QString& path);
};

enum TOrvFileWriteMode : int { fwmCreate, fwmAppend };

class ORVCORE_EXPORT TFileWriter {
public:
  // fwmCreate replaces the file through a temporary file in its folder, so a
  // failure leaves the old one whole; the mark comes first when writeBom.
  // fwmAppend adds the text at the end (creating the file, and only then
  // writing a mark). Errors raise EOrvTextFileError.
  static void SaveToFile(const QString& path, const QString& text, TOrvFileWriteMode mode, bool writeBom,
                         TOrvTextEncoding encoding);
  static void SaveToFile(const QString& path, const QString& text, bool writeBom, TOrvTextEncoding encoding) {
    SaveToFile(path, text, fwmCreate, writeBom, encoding);
  }
  // Bytes as they stand, replacing the file the same way.
  static void SaveBytes(const QString& path, QByteArrayView bytes);
};

// Lines of a text file that remember the file's encoding and mark, so that
// saving writes the file back as it was found.
class ORVCORE_EXPORT TPelmarkStringList : public QStringList {
public:
  void LoadFromFile(const QString& path, int shareMode = fmShareCompat);
  // Each line followed by CR LF, in Encoding() with a mark when WriteBOM().
  void SaveToFile(const QString& path) const;
  QString Text() const;
  void SetText(const QString& text);

  TOrvTextEncoding Encoding() const { return m_encoding; }
  void SetEncoding(TOrvTextEncoding encoding) { m_encoding = encoding; }
  bool WriteBOM() const { return m_writeBom; }
  void SetWriteBOM(bool writeBom) { m_writeBom = writeBom; }

private:
  TOrvTextEncoding m_encoding = TOrvTextEncoding::Utf8;
  bool m_writeBom = false;
};
