#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvUnitTestResults.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class ORVCORE_EXPORT TOrvNUnitEnums {
  Q_GADGET
public:
  enum TNUnitVersion : int { Version26, Version30 };
  Q_ENUM(TNUnitVersion)
};
using TNUnitVersion = TOrvNUnitEnums::TNUnitVersion;

// "NUnit 2.6", "NUnit 3.0"; empty for any other value.
ORVCORE_EXPORT QString TNUnitVersionDesc(int version);

// A result file that loaded but cannot be read as results.
class ORVCORE_EXPORT ENUnitResultsError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Readers of NUnit result files into the host's records. A file that does not
// exist gives no results and no error; one that is not well formed XML (as the
// host's DOM judges it), or loads but cannot be read as results, raises
// ENUnitResultsError naming it. A null start time takes the one the file's root
// element gives (the current time when it gives none).
class ORVCORE_EXPORT TNUnitUtils {
public:
  static void LoadNUnitResultsFile(int version, const QString& fileName, const QDateTime& startTime,
                                   TOrvArrayOfNUnitTestResult& results);
  // The format from the root element: "test-results" 2.6, "test-run" 3.0.
  static void LoadNUnitResultsFile(const QString& fileName, TOrvArrayOfNUnitTestResult& results);
  static void LoadNUnitResultFile_Version26(const QString& fileName, const QDateTime& startTime,
                                            TOrvArrayOfNUnitTestResult& results);
  static void LoadNUnitResultFile_Version30(const QString& fileName, const QDateTime& startTime,
                                            TOrvArrayOfNUnitTestResult& results);
  // Bytes already read, named fileName in a refusal; version -1: from the root element. Large
  // files go to a faster reader where it reads as the DOM does; domOnly reads with the DOM
  // whatever the bytes, to hold the two to one answer.
  static void ReadNUnitResults(const QByteArray& bytes, const QString& fileName, int version,
                               const QDateTime& startTime, TOrvArrayOfNUnitTestResult& results, bool domOnly = false);
};
