#include "Core/Sdk/OrvNUnitUtils.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvXmlDocument.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The reader walks either tree through one of these two views. Result files of a hundred
// thousand cases are read with pugixml, which builds its tree several times faster than the
// host's DOM; the DOM stays for what pugixml would read differently (see ParseFast).
struct TDomView {
  using Node = TOrvXmlNode;
  static QString Attribute(const Node& n, const char* name) { return n.Attribute(QLatin1String(name)); }
  static bool HasAttribute(const Node& n, const char* name) { return n.HasAttribute(QLatin1String(name)); }
  static std::optional<double> Number(const Node& n, const char* name) {
    bool ok = false;
    const double value = Attribute(n, name).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
  }
  static Node FirstChildElement(const Node& parent, const char* name) {
    for (const TOrvXmlNode& child : parent.Children())
      if (child.Kind() == TOrvXmlNode::TKind::Element && child.Name() == QLatin1String(name)) return child;
    return {};
  }
  static QString Text(const Node& n) { return n.Text(); }
  static bool IsNull(const Node& n) { return !n; }
};

struct TPugiView {
  using Node = pugi::xml_node;
  static QString Attribute(const Node& n, const char* name) { return QString::fromUtf8(n.attribute(name).value()); }
  static bool HasAttribute(const Node& n, const char* name) { return !n.attribute(name).empty(); }
  // As QString::toDouble reads a trimmed text (C locale, an optional sign), without the copy.
  static std::optional<double> Number(const Node& n, const char* name) {
    std::string_view text = n.attribute(name).value();
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  static Node FirstChildElement(const Node& parent, const char* name) { return parent.child(name); }
  // All text below the node, as the DOM's text content gives it.
  static QString Text(const Node& n) {
    QByteArray text;
    for (pugi::xml_node d = n.first_child(); d && d != n;) {
      if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) text += d.value();
      if (d.first_child()) {
        d = d.first_child();
        continue;
      }
      while (d != n && !d.next_sibling()) d = d.parent();
      if (d != n) d = d.next_sibling();
    }
    return QString::fromUtf8(text);
  }
  static bool IsNull(const Node& n) { return !n; }
};

template <class View>
bool ReadBool(const typename View::Node& testCase, const char* attribute) {
  const QString text = View::Attribute(testCase, attribute);
  const std::optional<bool> value = OrvParseBool(text);
  if (!value)
    throw ENUnitResultsError(QStringLiteral("'%1' is not a valid boolean value (attribute \"%2\" of test \"%3\")")
                                 .arg(text, QLatin1String(attribute), View::Attribute(testCase, "name")));
  return *value;
}

// Seconds as a decimal number; what does not read gives 0.
template <class View>
qint64 ReadDurationMs(const typename View::Node& testCase, const char* attribute) {
  const std::optional<double> seconds = View::Number(testCase, attribute);
  if (!seconds || !std::isfinite(*seconds)) return 0;
  return qRound64(*seconds * 1000.0);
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

template <class View>
void ReadCases(const typename View::Node& root, const QList<typename View::Node>& cases, TFormat format,
               QDateTime clock, TOrvArrayOfNUnitTestResult& results) {
  if (!clock.isValid()) {
    if (format == TFormat::V26) {
      const bool has = View::HasAttribute(root, "date") && View::HasAttribute(root, "time");
      clock = has ? ReadFileTime(View::Attribute(root, "date") + u' ' +
                                 View::Attribute(root, "time"))
                  : QDateTime::currentDateTime();
    } else {
      clock = View::HasAttribute(root, "start-time")
                  ? ReadFileTime(View::Attribute(root, "start-time"))
                  : QDateTime::currentDateTime();
    }
  }
  // In UTC: local-time arithmetic asks the time-zone files on every step, and a
  // UTC time needs no allocation of its own.
  clock = clock.toUTC();
  const char* const name = "name";
  const char* const failure = "failure";
  results.reserve(cases.size());
  for (const typename View::Node& testCase : cases) {
    TOrvUnitTestResult r;
    r.Name = View::Attribute(testCase, name);
    if (format == TFormat::V26) {
      r.Executed = ReadBool<View>(testCase, "executed");
      if (r.Executed) {
        r.Success = ReadBool<View>(testCase, "success");
        r.DurationMs = ReadDurationMs<View>(testCase, "time");
      }
    } else {
      r.Executed = View::Attribute(testCase, "runstate") == QLatin1String("Runnable");
      if (r.Executed) {
        r.Success = View::Attribute(testCase, "result") == QLatin1String("Passed");
        r.DurationMs = ReadDurationMs<View>(testCase, "duration");
      }
    }
    if (r.Executed) {
      r.StartTime = clock;
      r.EndTime = clock.addMSecs(r.DurationMs);
      clock = r.EndTime;
      if (!r.Success) {
        const typename View::Node f = View::FirstChildElement(testCase, failure);
        if (!View::IsNull(f)) {
          const typename View::Node message = View::FirstChildElement(f, "message");
          const typename View::Node trace = View::FirstChildElement(f, "stack-trace");
          if (!View::IsNull(message)) r.FailureMessage = View::Text(message).trimmed();
          if (!View::IsNull(trace)) r.StackTrace = View::Text(trace).trimmed();
        }
      }
    }
    results.append(std::move(r));
  }
}

// Whether a document type declaration comes before the root element.
bool HasDocumentType(QByteArrayView bytes) {
  for (qsizetype at = 0;;) {
    at = bytes.indexOf('<', at);
    if (at < 0 || at + 1 >= bytes.size()) return false;
    const QByteArrayView rest = bytes.sliced(at);
    const char* close = rest.startsWith("<?") ? "?>" : rest.startsWith("<!--") ? "-->" : nullptr;
    if (!close) return rest.startsWith("<!DOCTYPE");
    at = bytes.indexOf(close, at);
    if (at < 0) return false;
  }
}

// pugixml reads what the DOM reads the same way: UTF-8 without a document type, without
// namespaces (XPath "//test-case" matches only unqualified names) and within the DOM's depth
// limit. Anything else goes to the DOM, whose verdict holds; false also when pugixml refused
// the bytes, which it may then have changed.
bool ParseFast(QByteArray& bytes, pugi::xml_document& doc) {
  const QByteArrayView all(bytes);
  if (all.startsWith("\xFE\xFF") || all.startsWith("\xFF\xFE") || all.first(qMin<qsizetype>(all.size(), 4)).contains('\0'))
    return false;
  const QByteArrayView head = all.first(qMin<qsizetype>(all.size(), 512));
  if (head.startsWith("<?xml")) {
    const qsizetype close = head.indexOf("?>");
    const QByteArray declaration = head.first(close < 0 ? head.size() : close).toByteArray().toLower();
    const qsizetype at = declaration.indexOf("encoding");
    if (at >= 0 && !declaration.mid(at).contains("utf-8")) return false;
  }
  if (HasDocumentType(all) || all.contains("xmlns")) return false;
  if (!doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
    return false;
  int depth = 0;
  for (pugi::xml_node n = doc.first_child(); n;) {
    if (n.first_child()) {
      n = n.first_child();
      if (++depth > TOrvXmlDocument::MaxElementDepth) return false;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n) n = n.next_sibling();
  }
  return true;
}

QList<pugi::xml_node> TestCases(const pugi::xml_document& doc) {
  QList<pugi::xml_node> cases;
  struct Collect : pugi::xml_tree_walker {
    QList<pugi::xml_node>* out;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && std::strcmp(node.name(), "test-case") == 0) out->append(node);
      return true;
    }
  } walker;
  walker.out = &cases;
  const_cast<pugi::xml_document&>(doc).traverse(walker);
  return cases;
}

// Reads the file; `format` empty: from its root element's name. A file that does not load gives
// no results.
void ReadFile(const QString& fileName, std::optional<TFormat> format, const QDateTime& startTime,
              TOrvArrayOfNUnitTestResult& results) {
  results.clear();
  const auto formatOf = [&](const QString& rootName) {
    if (format) return *format;
    if (rootName == QLatin1String("test-run")) return TFormat::V30;
    if (!rootName.isEmpty() && rootName != QLatin1String("test-results"))
      throw ENUnitResultsError(
          QStringLiteral("The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit "
                         "version 2.6 or 3.0 respectively."));
    return TFormat::V26;
  };
  QByteArray bytes;
  QString reason;
  if (!TOrvXmlDocument::ReadFileBytes(fileName, bytes, reason)) return;
  pugi::xml_document fast;
  if (ParseFast(bytes, fast)) {
    const pugi::xml_node root = fast.document_element();
    ReadCases<TPugiView>(root, TestCases(fast), formatOf(QString::fromUtf8(root.name())), startTime, results);
    return;
  }
  TOrvXmlDocument doc;
  doc.SetKeepLayout(false);  // only read
  if (!doc.LoadFromFile(fileName)) return;
  const TOrvXmlNode root = doc.DocumentElement();
  ReadCases<TDomView>(root, doc.SelectNodes(QStringLiteral("//test-case")), formatOf(root ? root.Name() : QString()),
                      startTime, results);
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
  ReadFile(fileName, std::nullopt, QDateTime(), results);
}

void TNUnitUtils::LoadNUnitResultFile_Version26(const QString& fileName, const QDateTime& startTime,
                                                TOrvArrayOfNUnitTestResult& results) {
  ReadFile(fileName, TFormat::V26, startTime, results);
}

void TNUnitUtils::LoadNUnitResultFile_Version30(const QString& fileName, const QDateTime& startTime,
                                                TOrvArrayOfNUnitTestResult& results) {
  ReadFile(fileName, TFormat::V30, startTime, results);
}
