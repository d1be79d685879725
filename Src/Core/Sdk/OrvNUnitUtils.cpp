#include "Core/Sdk/OrvNUnitUtils.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Sdk/OrvXmlDocument.h"

#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>

namespace {

// The reader walks either tree through one of these two views. Result files of a hundred
// thousand cases are read with pugixml, which builds its tree several times faster than the
// host's DOM; the DOM stays for what pugixml would read differently (see ParseFast). Whether a
// file reads at all is always the DOM's parser's verdict: pugixml takes much the DOM refuses.

// Seconds and the like, as both views read a number: trimmed, C locale.
std::optional<double> ReadNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}
struct TDomView {
  using Node = TOrvXmlNode;
  static QString Attribute(const Node& n, const char* name) { return n.Attribute(QLatin1String(name)); }
  static bool HasAttribute(const Node& n, const char* name) { return n.HasAttribute(QLatin1String(name)); }
  static std::optional<double> Number(const Node& n, const char* name) { return ReadNumber(Attribute(n, name)); }
  static std::optional<bool> Bool(const Node& n, const char* name) { return OrvParseBool(Attribute(n, name)); }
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
  // The DOM's own reading of the text (a reader of its own differed on signs and Unicode blanks),
  // but for plain decimals such as "0.012", which every reader reads alike, without the copy.
  static std::optional<double> Number(const Node& n, const char* name) {
    const std::string_view text = n.attribute(name).value();
    int digits = 0, points = 0;
    for (const char c : text) {
      if (c >= '0' && c <= '9') ++digits;
      else if (c == '.') ++points;
      else return ReadNumber(Attribute(n, name));
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits == 0 || points > 1 || !digit(text.front()) || !digit(text.back())) return ReadNumber(Attribute(n, name));
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return ReadNumber(Attribute(n, name));
    return value;
  }
  // The two texts NUnit writes, without the copy; anything else as the DOM reads it.
  static std::optional<bool> Bool(const Node& n, const char* name) {
    const char* text = n.attribute(name).value();
    if (std::strcmp(text, "True") == 0) return true;
    if (std::strcmp(text, "False") == 0) return false;
    return OrvParseBool(Attribute(n, name));
  }
  // An element only: a processing instruction has a name too.
  static Node FirstChildElement(const Node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) return child;
    return {};
  }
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
  const std::optional<bool> value = View::Bool(testCase, attribute);
  if (!value)
    throw ENUnitResultsError(QStringLiteral("'%1' is not a valid boolean value (attribute \"%2\" of test \"%3\")")
                                 .arg(View::Attribute(testCase, attribute), QLatin1String(attribute),
                                      View::Attribute(testCase, "name")));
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

void InitParser() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // As the DOM sets it: libxml2's own nesting bound just above the DOM's.
    if (xmlParserMaxDepth < TOrvXmlDocument::MaxElementDepth + 8)
      xmlParserMaxDepth = TOrvXmlDocument::MaxElementDepth + 8;
  });
}

struct TVerdict {
  int depth = 0;
  bool root = false;
  bool tooDeep = false;
  bool haveError = false;
  TOrvXmlError error;
};

TVerdict& VerdictOf(void* context) { return *static_cast<TVerdict*>(static_cast<xmlParserCtxtPtr>(context)->_private); }

void OnVerdictStart(void* context, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                    const xmlChar**) {
  TVerdict& v = VerdictOf(context);
  v.root = true;
  if (++v.depth > TOrvXmlDocument::MaxElementDepth && !v.tooDeep) {
    v.tooDeep = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
  }
}

void OnVerdictEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) { --VerdictOf(context).depth; }

void OnVerdictError(void* context, xmlErrorPtr e) {
  TVerdict& v = VerdictOf(context);
  if (v.haveError || !e || e->level < XML_ERR_ERROR) return;
  v.haveError = true;
  v.error = {QString::fromUtf8(e->message).trimmed(), e->line, e->int2, {}};
}

// Whether the DOM would load the bytes, by its parser with its options and limits, without
// building a tree. Only for bytes ParseFast takes: UTF-8 and no document type, so no entity
// can expand.
bool WellFormed(const QByteArray& bytes, TOrvXmlError& error) {
  if (bytes.size() > TOrvXmlDocument::MaxSize) {
    error = {QStringLiteral("the document is larger than %1 MiB").arg(TOrvXmlDocument::MaxSize >> 20), 0, 0, {}};
    return false;
  }
  if (bytes.isEmpty()) {
    error = {QStringLiteral("the document is empty"), 0, 0, {}};
    return false;
  }
  InitParser();
  xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(bytes.constData(), static_cast<int>(bytes.size()));
  if (!context) {
    error = {QStringLiteral("out of memory"), 0, 0, {}};
    return false;
  }
  TVerdict verdict;
  std::memset(context->sax, 0, sizeof(xmlSAXHandler));
  context->sax->initialized = XML_SAX2_MAGIC;
  context->sax->startElementNs = &OnVerdictStart;
  context->sax->endElementNs = &OnVerdictEnd;
  context->sax->serror = &OnVerdictError;
  context->_private = &verdict;
  xmlCtxtUseOptions(context, XML_PARSE_NONET);
  xmlParseDocument(context);
  const bool wellFormed = context->wellFormed;
  xmlFreeParserCtxt(context);
  if (verdict.tooDeep) {
    error = {QStringLiteral("elements nested deeper than %1 levels").arg(TOrvXmlDocument::MaxElementDepth), 0, 0, {}};
    return false;
  }
  if (!wellFormed || !verdict.root) {
    error = verdict.haveError ? verdict.error : TOrvXmlError{QStringLiteral("the text is not XML"), 1, 1, {}};
    if (error.reason.startsWith(QLatin1String("Excessive depth in document")))
      error.reason = QStringLiteral("elements nested deeper than %1 levels").arg(TOrvXmlDocument::MaxElementDepth);
    return false;
  }
  return true;
}

// pugixml reads what the DOM reads the same way: UTF-8 without a document type, without
// namespaces (XPath "//test-case" matches only unqualified names) and within the DOM's depth
// limit. Anything else goes to the DOM.
bool FastReadable(const QByteArray& bytes) {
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
  return !HasDocumentType(all) && !all.contains("xmlns");
}

// False when pugixml refused the bytes, which it may then have changed. Blank texts are kept:
// the DOM keeps them, and a message's text joins its pieces.
bool ParseFast(QByteArray& bytes, pugi::xml_document& doc) {
  if (!doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata,
                               pugi::encoding_utf8))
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

[[noreturn]] void Refuse(const QString& fileName, const TOrvXmlError& error) {
  throw ENUnitResultsError(QStringLiteral("The NUnit results file %1 is not well formed: %2").arg(fileName, error.Text()));
}

// `format` empty: from the root element's name. What the DOM would not load is refused, naming the file.
void ReadBytes(QByteArray bytes, const QString& fileName, std::optional<TFormat> format, const QDateTime& startTime,
               TOrvArrayOfNUnitTestResult& results, bool domOnly) {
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
  if (!domOnly && FastReadable(bytes)) {
    // The verdict runs beside the fast read, which it then confirms or overrules: the pair take
    // about as long as the read alone.
    TOrvXmlError error;
    std::future<bool> verdict = std::async(std::launch::async, [&] { return WellFormed(bytes, error); });
    QByteArray parsed(bytes.constData(), bytes.size());  // pugixml parses in place
    pugi::xml_document fast;
    bool read = false;
    std::optional<ENUnitResultsError> failure;
    try {
      if (ParseFast(parsed, fast)) {
        const pugi::xml_node root = fast.document_element();
        ReadCases<TPugiView>(root, TestCases(fast), formatOf(QString::fromUtf8(root.name())), startTime, results);
        read = true;
      }
    } catch (const ENUnitResultsError& e) {
      failure = e;
    }
    if (!verdict.get()) {
      results.clear();
      Refuse(fileName, error);
    }
    if (failure) throw *failure;
    if (read) return;
    results.clear();
  }
  TOrvXmlDocument doc;
  doc.SetKeepLayout(false);  // only read
  TOrvXmlError error;
  if (!doc.LoadFromBytes(bytes, &error)) Refuse(fileName, error);
  const TOrvXmlNode root = doc.DocumentElement();
  ReadCases<TDomView>(root, doc.SelectNodes(QStringLiteral("//test-case")), formatOf(root ? root.Name() : QString()),
                      startTime, results);
}

// A file that does not exist gives no results; one that exists and cannot be read is refused.
void ReadFile(const QString& fileName, std::optional<TFormat> format, const QDateTime& startTime,
              TOrvArrayOfNUnitTestResult& results) {
  results.clear();
  if (!QFileInfo::exists(fileName)) return;
  QByteArray bytes;
  QString reason;
  if (!TOrvXmlDocument::ReadFileBytes(fileName, bytes, reason))
    throw ENUnitResultsError(QStringLiteral("The NUnit results file %1 could not be read: %2").arg(fileName, reason));
  ReadBytes(std::move(bytes), fileName, format, startTime, results, false);
}

}  // namespace

void TNUnitUtils::ReadNUnitResults(const QByteArray& bytes, const QString& fileName, int version,
                                   const QDateTime& startTime, TOrvArrayOfNUnitTestResult& results, bool domOnly) {
  std::optional<TFormat> format;
  if (version == TOrvNUnitEnums::Version26) format = TFormat::V26;
  if (version == TOrvNUnitEnums::Version30) format = TFormat::V30;
  ReadBytes(bytes, fileName, format, startTime, results, domOnly);
}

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
