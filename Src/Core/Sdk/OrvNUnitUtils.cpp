#include "Core/Sdk/OrvNUnitUtils.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvXmlDocument.h"

#include <cmath>

namespace {

TOrvXmlNode FirstChildElement(const TOrvXmlNode& parent, const QString& name) {
  for (const TOrvXmlNode& child : parent.Children())
    if (child.Kind() == TOrvXmlNode::TKind::Element && child.Name() == name) return child;
  return {};
}

QString ChildText(const TOrvXmlNode& parent, const QString& name) {
  const TOrvXmlNode child = FirstChildElement(parent, name);
  return child ? child.Text().trimmed() : QString();
}

bool ReadBool(const TOrvXmlNode& testCase, const QString& attribute) {
  const QString text = testCase.Attribute(attribute);
  const std::optional<bool> value = OrvParseBool(text);
  if (!value)
    throw ENUnitResultsError(QStringLiteral("'%1' is not a valid boolean value (attribute \"%2\" of test \"%3\")")
                                 .arg(text, attribute, testCase.Attribute(QStringLiteral("name"))));
  return *value;
}

// Seconds as a decimal number; what does not read gives 0.
qint64 ReadDurationMs(const TOrvXmlNode& testCase, const QString& attribute) {
  bool ok = false;
  const double seconds = testCase.Attribute(attribute).trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(seconds)) return 0;
  return qRound64(seconds * 1000.0);
}

// "yyyy/mm/dd hh:nn:ss" once every "-" is a "/"; the time of day is kept when it reads.
QDateTime ReadFileTime(QString text) {
  text = text.trimmed().replace(u'-', u'/');
  QDateTime time = QDateTime::fromString(text.left(19), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  if (!time.isValid()) {
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    if (date.isValid()) time = date.startOfDay();
  }
  return time.isValid() ? time : QDateTime::currentDateTime();
}

enum class TFormat { V26, V30 };

void ReadDocument(const TOrvXmlDocument& doc, TFormat format, QDateTime clock, TOrvArrayOfNUnitTestResult& results) {
  const TOrvXmlNode root = doc.DocumentElement();
  if (!clock.isValid()) {
    if (format == TFormat::V26) {
      const bool has = root.HasAttribute(QStringLiteral("date")) && root.HasAttribute(QStringLiteral("time"));
      clock = has ? ReadFileTime(root.Attribute(QStringLiteral("date")) + u' ' + root.Attribute(QStringLiteral("time")))
                  : QDateTime::currentDateTime();
    } else {
      clock = root.HasAttribute(QStringLiteral("start-time"))
                  ? ReadFileTime(root.Attribute(QStringLiteral("start-time")))
                  : QDateTime::currentDateTime();
    }
  }
  // In UTC: local-time arithmetic asks the time-zone files on every step, and a
  // UTC time needs no allocation of its own.
  clock = clock.toUTC();
  const QString name = QStringLiteral("name");
  const QString failure = QStringLiteral("failure");
  const QList<TOrvXmlNode> cases = doc.SelectNodes(QStringLiteral("//test-case"));
  results.reserve(cases.size());
  for (const TOrvXmlNode& testCase : cases) {
    TOrvUnitTestResult r;
    r.Name = testCase.Attribute(name);
    if (format == TFormat::V26) {
      r.Executed = ReadBool(testCase, QStringLiteral("executed"));
      if (r.Executed) {
        r.Success = ReadBool(testCase, QStringLiteral("success"));
        r.DurationMs = ReadDurationMs(testCase, QStringLiteral("time"));
      }
    } else {
      r.Executed = testCase.Attribute(QStringLiteral("runstate")) == QLatin1String("Runnable");
      if (r.Executed) {
        r.Success = testCase.Attribute(QStringLiteral("result")) == QLatin1String("Passed");
        r.DurationMs = ReadDurationMs(testCase, QStringLiteral("duration"));
      }
    }
    if (r.Executed) {
      r.StartTime = clock;
      r.EndTime = clock.addMSecs(r.DurationMs);
      clock = r.EndTime;
      if (!r.Success) {
        const TOrvXmlNode f = FirstChildElement(testCase, failure);
        if (f) {
          r.FailureMessage = ChildText(f, QStringLiteral("message"));
          r.StackTrace = ChildText(f, QStringLiteral("stack-trace"));
        }
      }
    }
    results.append(std::move(r));
  }
}

void ReadFile(const QString& fileName, TFormat format, const QDateTime& startTime,
              TOrvArrayOfNUnitTestResult& results) {
  results.clear();
  TOrvXmlDocument doc;
  doc.SetKeepLayout(false);  // only read
  if (!doc.LoadFromFile(fileName)) return;
  ReadDocument(doc, format, startTime, results);
}

}  // namespace

QString TNUnitVersionDesc(int version) {
  switch (version) {
    case TOrvNUnitEnums::Version26: return QStringLiteral("NUnit 2.6");
    case TOrvNUnitEnums::Version30: return QStringLiteral("NUnit 3.0");
    default: return {};
  }
}

void TNUnitUtils::LoadNUnitResultsFile(int version, const QString& fileName, const QDateTime& startTime,
                                       TOrvArrayOfNUnitTestResult& results) {
  switch (version) {
    case TOrvNUnitEnums::Version26: LoadNUnitResultFile_Version26(fileName, startTime, results); return;
    case TOrvNUnitEnums::Version30: LoadNUnitResultFile_Version30(fileName, startTime, results); return;
    default: throw ENUnitResultsError(QStringLiteral("Invalid NUnit version was passed to LoadNUnitResultsFile."));
  }
}

void TNUnitUtils::LoadNUnitResultsFile(const QString& fileName, TOrvArrayOfNUnitTestResult& results) {
  results.clear();
  TOrvXmlDocument doc;
  doc.SetKeepLayout(false);  // only read
  if (!doc.LoadFromFile(fileName)) return;
  const TOrvXmlNode root = doc.DocumentElement();
  TFormat format = TFormat::V26;
  if (root && root.Name() == QLatin1String("test-run"))
    format = TFormat::V30;
  else if (root && root.Name() != QLatin1String("test-results"))
    throw ENUnitResultsError(
        QStringLiteral("The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit "
                       "version 2.6 or 3.0 respectively."));
  ReadDocument(doc, format, QDateTime(), results);
}

void TNUnitUtils::LoadNUnitResultFile_Version26(const QString& fileName, const QDateTime& startTime,
                                                TOrvArrayOfNUnitTestResult& results) {
  ReadFile(fileName, TFormat::V26, startTime, results);
}

void TNUnitUtils::LoadNUnitResultFile_Version30(const QString& fileName, const QDateTime& startTime,
                                                TOrvArrayOfNUnitTestResult& results) {
  ReadFile(fileName, TFormat::V30, startTime, results);
}
