#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>

// Receives each block of a file in order; the data is valid only during the call.
using TOrvFileBlockConsumer = std::function<void(const unsigned char* data, qsizetype size)>;

// Reads a regular file from its start to its end in large blocks, with one
// buffer whatever the file's size. The cancel flag (may be null) is checked
// between blocks. Answers 0, or the errno of the failure: EISDIR for a folder,
// ECANCELED when cancelled, EINVAL for anything else that is not a regular
// file (a FIFO would wait for a writer forever). A failure's words, naming
// the file, go to error when given.
ORVCORE_EXPORT int OrvReadFileBlocks(const QString& fileName, const TOrvFileBlockConsumer& consume,
                                     const std::atomic<bool>* cancel = nullptr, QString* error = nullptr);

// "Unable to read file "NAME": a FIFO, not a regular file", for what mode says is not one.
ORVCORE_EXPORT QString OrvNotRegularFileText(const QString& fileName, unsigned mode);

// Raised by the CRC functions when the file cannot be read to its end; the
// message names the file and the system's reason.
class ORVCORE_EXPORT EOrvFileReadError : public EFailAction {
public:
  EOrvFileReadError(QString message, int errorCode) : EFailAction(std::move(message)), m_errorCode(errorCode) {}
  int ErrorCode() const { return m_errorCode; }

private:
  int m_errorCode;
};

// The file's CRC-32 as zip and zlib compute it (IEEE polynomial, reflected,
// initial and final value 0xFFFFFFFF). Raises EOrvFileReadError.
ORVCORE_EXPORT quint32 OrvFileCRC32(const QString& fileName, const std::atomic<bool>* cancel = nullptr);

// The same as eight upper-case hexadecimal digits ("CBF43926").
ORVCORE_EXPORT QString GetFileCRC(const QString& fileName, const std::atomic<bool>* cancel = nullptr);
