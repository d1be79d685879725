/*
 * Loads a project from XML text into variables, file sets, property sets and a tree of actions,
 * and writes the same content back. LoadFromText checks the raw bytes and markup first, then lets
 * pugixml parse, then has Loader check the tree against a closed set of rules before building
 * objects from it. The order matters: the raw scan bounds the nesting that the later recursive
 * steps rely on. The first error ends a load and leaves the project without content, while
 * warnings are collected. Saving builds a whole pugixml document in memory, and Save checks that
 * document before it replaces the file on disk.
 */
#include "Core/Host/OrvProject.h"

#include "Core/Host/OrvFileRead.h"
#include "Core/Host/OrvFileSetsXml.h"
#include "Core/Host/OrvPropertySetsXml.h"
#include "Core/Host/OrvPersistence.h"
#include "Core/Host/OrvSystemVariables.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <pugixml.hpp>

#include <sstream>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// pugixml is lenient: it drops text outside the root, keeps undefined entities
// as text, cuts a value at &#0;, keeps both of two equal attributes and
// accepts any bytes. These checks run on the raw text before it parses, and
// bound the nesting before anything recurses over the tree.

bool IsXmlChar(char32_t c) {
  // The gap from D800 to DFFF leaves out the surrogates, and zero fails every branch, which is how
  // Reference comes to refuse &#0;.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// XML's white space is these four characters; isspace would also accept a vertical tab and a form
// feed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The offset counts bytes from the start of the raw text, a byte order mark included, so that
// Loader::LineOf can turn it into a line.
struct TScanError {
  qsizetype offset = 0;
  QString message;
};

// Strict UTF-8 (no overlong forms, no surrogates) of characters XML allows.
bool CheckCharacters(std::string_view s, TScanError& error) {
  // Each pass decodes one character and steps over all its bytes, so i is at a lead byte whenever
  // the text so far is well formed.
  for (size_t i = 0; i < s.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    char32_t c = b;
    size_t length = 1;
    // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they get
    // length 0 like a stray continuation byte. The mask keeps the lead byte's payload: for C3 A9,
    // c starts as 3 and the next step makes it (3 << 6) | 0x29 = 0xE9.
    if (b >= 0xC2 && b <= 0xDF)
      length = 2, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF)
      length = 3, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4)
      length = 4, c = b & 0x07;
    else if (b >= 0x80)
      length = 0;
    // The length test comes before any continuation byte is read, so a character cut off by the
    // end of the text fails here without a read past the end.
    bool valid = length > 0 && i + length <= s.size();
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (byte(i + k) & 0xC0) == 0x80;
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The lead byte alone does not settle these: E0 80 80 decodes to 0, below 0x800, and is
    // overlong, while ED A0 80 decodes to the surrogate D800. Two-byte forms need no such test
    // because their lead bytes start at C2.
    if (valid)
      valid = !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
              !(c >= 0xD800 && c <= 0xDFFF);
    if (!valid) {
      error = {static_cast<qsizetype>(i), QStringLiteral("invalid UTF-8 at byte offset %1").arg(i)};
      return false;
    }
    // Well encoded but still not allowed, such as the byte 01, which is reported as U+0001.
    if (!IsXmlChar(c)) {
      const QString code = QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
      error = {static_cast<qsizetype>(i),
               QStringLiteral("the character U+%1 is not allowed in XML (byte offset %2)").arg(code).arg(i)};
      return false;
    }
    i += length;
  }
  return true;
}

// Walks the raw text once, keeping only the nesting state and building no tree. That state is not
// reset by Run, so an object serves for a single run. Faults that pugixml reports itself, such as
// a closing tag whose name does not match, are left to it.
class TMarkupScan {
public:
  // Only a view is kept, so the text must outlive the scan.
  explicit TMarkupScan(std::string_view s) : m_s(s) {}

  // False with Error() set at the first fault.
  bool Run() {
    // Skips a UTF-8 byte order mark; start then marks the one place where an XML declaration may
    // stand.
    size_t i = m_s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const size_t start = i;
    int depth = 0;
    bool rootClosed = false;
    while (i < m_s.size()) {
      const char c = m_s[i];
      if (c == '<') {
        const std::string_view rest = m_s.substr(i);
        if (rest.substr(0, 2) == "<?") {
          const size_t end = m_s.find("?>", i + 2);
          if (end == std::string_view::npos) return Fail(i, QStringLiteral("unterminated processing instruction"));
          const std::string_view body = m_s.substr(i + 2, end - i - 2);
          // The target runs to the first blank or to the end, so "<?xml-stylesheet ...?>" has the
          // target "xml-stylesheet" and passes as an ordinary instruction, while "XML" or "Xml" is
          // refused below.
          const std::string_view target =
              body.substr(0, static_cast<size_t>(std::find_if(body.begin(), body.end(), IsBlank) - body.begin()));
          if (target == "xml") {
            if (i != start) return Fail(i, QStringLiteral("the XML declaration is not at the start of the file"));
            if (!CheckDeclaration(body, i)) return false;
          } else if (target.size() == 3 &&
                     QLatin1String(target.data(), 3).compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
            return Fail(i, QStringLiteral("the processing instruction name \"%1\" is reserved")
                               .arg(QLatin1String(target.data(), 3)));
          }
          // Instructions, comments and CDATA sections are stepped over whole, so a "<" or "&"
          // inside them is not taken for markup.
          i = end + 2;
        } else if (rest.substr(0, 4) == "<!--") {
          const size_t end = m_s.find("-->", i + 4);
          if (end == std::string_view::npos) return Fail(i, QStringLiteral("unterminated comment"));
          i = end + 3;
        } else if (rest.substr(0, 9) == "<![CDATA[") {
          if (depth == 0) return Fail(i, QStringLiteral("CDATA outside the root element"));
          const size_t end = m_s.find("]]>", i + 9);
          if (end == std::string_view::npos) return Fail(i, QStringLiteral("unterminated CDATA section"));
          i = end + 3;
        } else if (rest.substr(0, 2) == "<!") {
          // No document type: it is the only way to define entities, internal or external.
          return Fail(i, QStringLiteral("a document type declaration is not allowed"));
        } else if (rest.substr(0, 2) == "</") {
          // This test also guards m_open.back(): m_open holds one entry per open element, so it is
          // empty exactly when depth is 0.
          if (depth == 0) return Fail(i, QStringLiteral("a closing tag without an open element"));
          const size_t end = m_s.find('>', i);
          if (end == std::string_view::npos) return Fail(i, QStringLiteral("unterminated tag"));
          if (m_open.back()) --m_actions;
          m_open.pop_back();
          if (--depth == 0) rootClosed = true;
          i = end + 1;
        } else {
          // Refuses a second root element. Comments and processing instructions may still follow
          // the root, since they take the branches above.
          if (rootClosed) return Fail(i, QStringLiteral("content after the root element"));
          const size_t tag = i;
          bool selfClosing = false;
          bool isAction = false;
          if (!StartTag(i, selfClosing, isAction)) return false;
          // Tested before the self-closing case, so an empty <action/> counts as a level too. With
          // MaxActionDepth actions already open, one more fails whichever way it is written.
          if (isAction && m_actions + 1 > TOrvProject::MaxActionDepth)
            return Fail(tag, QStringLiteral("actions nested deeper than %1 levels").arg(TOrvProject::MaxActionDepth));
          // A self-closing element is neither counted nor pushed, since no closing tag will come
          // to pop it.
          if (!selfClosing) {
            if (++depth > TOrvProject::MaxElementDepth)
              return Fail(tag,
                          QStringLiteral("elements nested deeper than %1 levels").arg(TOrvProject::MaxElementDepth));
            m_open.push_back(isAction);
            if (isAction) ++m_actions;
          }
          // A root such as <project/> opens and closes in one tag, so the closing branch never
          // sees it.
          if (selfClosing && depth == 0) rootClosed = true;
        }
        // The branches above have already moved i past the markup.
        continue;
      }
      if (depth == 0 && !IsBlank(c))
        return Fail(i, rootClosed ? QStringLiteral("content after the root element")
                                  : QStringLiteral("text before the root element"));
      // Reference moves i past the semicolon itself, so the step below must be skipped.
      if (c == '&') {
        if (!Reference(i)) return false;
        continue;
      }
      ++i;
    }
    return true;  // unclosed elements are pugixml's to report
  }

  const TScanError& Error() const { return m_error; }

private:
  // Keeps the first fault and returns false, so that a caller can report and leave in one
  // statement.
  bool Fail(size_t at, const QString& message) {
    if (m_error.message.isEmpty()) m_error = {static_cast<qsizetype>(at), message};
    return false;
  }

  // The XML declaration, as XML 1.0 has it: version, then optionally encoding
  // and standalone, in that order and each once; pugixml would skip any text here.
  bool CheckDeclaration(std::string_view body, size_t at) {
    // The order here is the required order, and an entry's index is what the sequence check
    // compares. With version and then standalone read, next is 3, so a following encoding, index
    // 1, is refused as out of order.
    static constexpr std::string_view kNames[] = {"version", "encoding", "standalone"};
    const auto shown = [](std::string_view text) { return QString::fromUtf8(text.data(), text.size()); };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    size_t next = 0;  // the first of kNames that may still come
    bool hasVersion = false;
    size_t j = 3;  // after "xml"
    for (;;) {
      const size_t blanks = j;
      while (j < body.size() && IsBlank(body[j])) ++j;
      if (j >= body.size()) break;
      // At least one blank must stand before each name, so version="1.0"encoding="UTF-8" is
      // malformed.
      const bool separated = j > blanks;
      const size_t nameStart = j;
      while (j < body.size() && isLetter(body[j])) ++j;
      const std::string_view name = body.substr(nameStart, j - nameStart);
      if (name.empty() || !separated)
        return Fail(at,
                    QStringLiteral("the XML declaration is malformed at \"%1\"").arg(shown(body.substr(nameStart))));
      const auto known = std::find(std::begin(kNames), std::end(kNames), name);
      if (known == std::end(kNames))
        return Fail(at, QStringLiteral("unknown pseudo-attribute \"%1\" in the XML declaration").arg(shown(name)));
      const size_t index = static_cast<size_t>(known - std::begin(kNames));
      if (index < next)
        return Fail(at, QStringLiteral("\"%1\" in the XML declaration is given twice or out of order "
                                       "(version, encoding, standalone)")
                            .arg(shown(name)));
      if (index > 0 && !hasVersion) return Fail(at, QStringLiteral("the XML declaration has no version"));
      next = index + 1;
      while (j < body.size() && IsBlank(body[j])) ++j;
      if (j >= body.size() || body[j] != '=')
        return Fail(at, QStringLiteral("\"%1\" in the XML declaration has no value").arg(shown(name)));
      ++j;
      while (j < body.size() && IsBlank(body[j])) ++j;
      if (j >= body.size() || (body[j] != '"' && body[j] != '\''))
        return Fail(at, QStringLiteral("the value of \"%1\" in the XML declaration is not quoted").arg(shown(name)));
      // Looks for the same kind of quote that opened the value, so the other kind may stand inside
      // it.
      const size_t close = body.find(body[j], j + 1);
      if (close == std::string_view::npos) return Fail(at, QStringLiteral("unbalanced quote in the XML declaration"));
      const std::string_view value = body.substr(j + 1, close - j - 1);
      j = close + 1;
      if (index == 0) {
        // XML 1.0 reads any 1.x document as 1.0; 2.0 and the like are not XML 1.
        const bool valid =
            value.size() > 2 && value.substr(0, 2) == "1." && std::all_of(value.begin() + 2, value.end(), isDigit);
        if (!valid)
          return Fail(at, QStringLiteral("the XML version \"%1\" is not supported (1.0 is)").arg(shown(value)));
        hasVersion = true;
      } else if (index == 1) {
        const bool valid = !value.empty() && isLetter(value[0]) && std::all_of(value.begin(), value.end(), [&](char c) {
          return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-';
        });
        if (!valid) return Fail(at, QStringLiteral("\"%1\" is not an encoding name").arg(shown(value)));
        const QString encoding = shown(value);
        // LoadFromText tells pugixml that the bytes are UTF-8 whatever is declared here, so a file
        // naming another encoding has to be refused rather than misread.
        if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0 &&
            encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
          return Fail(at,
                      QStringLiteral("the encoding \"%1\" is not supported: project files are UTF-8").arg(encoding));
      } else if (value != "yes" && value != "no") {
        return Fail(at, QStringLiteral("standalone=\"%1\" in the XML declaration is not yes or no").arg(shown(value)));
      }
    }
    // Reached without a version only when the declaration holds no pseudo-attributes at all, as in
    // <?xml?>; any other one coming first has failed in the loop.
    if (!hasVersion) return Fail(at, QStringLiteral("the XML declaration has no version"));
    return true;
  }

  // An entity reference at i: one of XML's five, or a character reference to
  // a character XML allows. Leaves i after it.
  bool Reference(size_t& i) {
    // The search for the semicolon is cut off after a name of 11 characters, room enough for
    // "#x10FFFF" and a few leading zeros. A bare "&" is thus reported where it stands instead of
    // being paired with some distant semicolon.
    size_t end = i + 1;
    while (end < m_s.size() && end < i + 12 && m_s[end] != ';') ++end;
    if (end >= m_s.size() || m_s[end] != ';')
      return Fail(i, QStringLiteral("\"&\" does not start an entity reference (write &amp;amp;)"));
    const std::string_view name = m_s.substr(i + 1, end - i - 1);
    const QString shown = QString::fromUtf8(name.data(), name.size());
    if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot") {
      i = end + 1;
      return true;
    }
    if (!name.empty() && name[0] == '#') {
      // Only a lower-case x marks a hexadecimal reference in XML, so &#X41; fails on its first
      // digit.
      const bool hex = name.size() > 1 && name[1] == 'x';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      bool ok = !digits.empty();
      char32_t value = 0;
      for (char d : digits) {
        const int v = d >= '0' && d <= '9'          ? d - '0'
                      : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                      : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                    : -1;
        // The bound is tested before each multiplication, so value is at most 0x10FFFF when it is
        // multiplied by 16 and cannot overflow 32 bits, however many digits follow.
        if (v < 0 || value > 0x10FFFF) {
          ok = false;
          break;
        }
        // For &#x41; this gives 4, then 4 * 16 + 1 = 65, the letter A.
        value = value * (hex ? 16 : 10) + v;
      }
      // Also catches a last digit that took value past 0x10FFFF, which the loop had no further
      // pass to notice.
      if (!ok || !IsXmlChar(value))
        return Fail(i, QStringLiteral("the character reference &%1; is not a character XML allows").arg(shown));
      i = end + 1;
      return true;
    }
    return Fail(i, QStringLiteral("undefined entity &%1;").arg(shown));
  }

  // A start tag at i: its attributes well quoted, none twice, references checked.
  bool StartTag(size_t& i, bool& selfClosing, bool& isAction) {
    // On success i is left just after the closing ">". selfClosing is only ever set to true here,
    // so the caller must pass it in as false.
    const size_t tag = i;
    size_t j = i + 1;
    while (j < m_s.size() && !IsBlank(m_s[j]) && m_s[j] != '/' && m_s[j] != '>') ++j;
    if (j == i + 1) return Fail(tag, QStringLiteral("a tag without a name"));
    isAction = m_s.substr(i + 1, j - i - 1) == "action";
    // A tag has a few attributes; past that the names go into a hash set, so a
    // hostile tag of a million attributes is not compared pair by pair.
    constexpr size_t kListed = 16;
    std::vector<std::string_view> names;
    std::unordered_set<std::string_view> hashed;
    for (;;) {
      while (j < m_s.size() && IsBlank(m_s[j])) ++j;
      if (j >= m_s.size()) return Fail(tag, QStringLiteral("unterminated tag"));
      // A ">" counts as the end only between attributes; one inside a quoted value is stepped over
      // with the value, which is why the tag is not cut at the first ">".
      if (m_s[j] == '>') {
        i = j + 1;
        return true;
      }
      if (m_s[j] == '/') {
        if (j + 1 >= m_s.size() || m_s[j + 1] != '>') return Fail(j, QStringLiteral("malformed tag"));
        selfClosing = true;
        i = j + 2;
        return true;
      }
      const size_t nameStart = j;
      while (j < m_s.size() && !IsBlank(m_s[j]) && m_s[j] != '=' && m_s[j] != '>' && m_s[j] != '/') ++j;
      const std::string_view name = m_s.substr(nameStart, j - nameStart);
      // An empty name means that "=" stands where a name should, as in <a ="x">.
      if (name.empty()) return Fail(j, QStringLiteral("malformed tag"));
      bool repeated = false;
      if (names.size() < kListed) {
        repeated = std::find(names.begin(), names.end(), name) != names.end();
        names.push_back(name);
      } else {
        // names stops growing at kListed entries. The 17th attribute copies those 16 into the set
        // once, and from then on the set alone knows every name seen so far.
        if (hashed.empty()) hashed.insert(names.begin(), names.end());
        repeated = !hashed.insert(name).second;
      }
      if (repeated)
        return Fail(
            nameStart,
            QStringLiteral("the attribute \"%1\" is given twice").arg(QString::fromUtf8(name.data(), name.size())));
      while (j < m_s.size() && IsBlank(m_s[j])) ++j;
      if (j >= m_s.size() || m_s[j] != '=') return Fail(nameStart, QStringLiteral("an attribute without a value"));
      ++j;
      while (j < m_s.size() && IsBlank(m_s[j])) ++j;
      if (j >= m_s.size() || (m_s[j] != '"' && m_s[j] != '\''))
        return Fail(nameStart, QStringLiteral("an attribute value without quotes"));
      const size_t close = m_s.find(m_s[j], j + 1);
      if (close == std::string_view::npos) return Fail(j, QStringLiteral("unterminated attribute value"));
      // An accepted reference contains no quote, so Reference cannot carry k beyond the closing
      // quote.
      for (size_t k = j + 1; k < close;) {
        if (m_s[k] == '<') return Fail(k, QStringLiteral("\"<\" in an attribute value"));
        if (m_s[k] == '&') {
          if (!Reference(k)) return false;
          continue;
        }
        ++k;
      }
      j = close + 1;
    }
  }

  std::string_view m_s;
  TScanError m_error;
  std::vector<bool> m_open;  // per open element: is it an <action>
  int m_actions = 0;         // open <action> elements
};

// State of one load. LoadFromText fills it as an aggregate, by position, so the order of the
// fields matters when one is added. It refers to the caller's text, file name and service and must
// not outlive them.
struct Loader {
  const QByteArray& text;
  const QString& fileName;
  const TOrvActionService& actions;
  // Holds only the first error, since later ones tend to follow from it; every warning is kept, in
  // the order met.
  QString error;
  QStringList warnings;

  // Offsets of the line breaks, found once: a file with many warnings would
  // otherwise be counted through once per warning.
  mutable std::vector<qsizetype> breaks;
  mutable bool breaksFound = false;
  // Action ids met so far, canonical form.
  QSet<QString> ids = {};
  // Where each loaded action starts.
  QHash<const TOrvAction*, int>* lines = nullptr;

  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    if (!breaksFound) {
      for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == '\n') breaks.push_back(i);
      breaksFound = true;
    }
    return static_cast<int>(std::lower_bound(breaks.begin(), breaks.end(), offset) - breaks.begin()) + 1;
  }

  // The node's offset refers to the buffer that was parsed, so it matches the raw text only
  // because that text goes to pugixml as UTF-8, with no conversion.
  QString Where(const pugi::xml_node& node) const {
    return QStringLiteral("%1:%2").arg(fileName).arg(LineOf(node.offset_debug()));
  }

  void Report(const pugi::xml_node& at, const QString& message, bool isError) {
    const QString line = Where(at) + QLatin1String(": ") + message;
    if (!isError)
      warnings << line;
    else if (error.isEmpty())
      error = line;
  }

  // What one element may hold. Children and attributes not listed are refused, so anything new
  // that saving writes must be entered in the table as well, or the next load rejects the file.
  struct TRule {
    const char* element;
    std::vector<std::string_view> children;  // a leading '!' allows the child once
    std::vector<std::string_view> attributes;
    bool text;  // holds a value when it has no child elements
  };

  // The table is built on first use and never changes, so the returned pointers stay valid. Null
  // means that no rule exists for the name.
  static const TRule* RuleFor(std::string_view element) {
    static const std::vector<TRule> rules = {
        {"project", {"!variables", "!filesets", "!propertysets", "!actions"}, {}, false},
        {"variables", {"variable"}, {}, false},
        {"variable", {}, {"name", "type", "readonly"}, true},
        {"actions", {"action"}, {}, false},
        {"action", {"property", "script", "!actions"}, {"type", "enabled", "id"}, false},
        {"property", {"item", "!object"}, {"name", "encrypted"}, true},
        {"item", {}, {}, true},
        {"object", {"property"}, {"type"}, false},
        {"script", {}, {"event"}, true},
    };
    for (const TRule& rule : rules)
      if (element == rule.element) return &rule;
    return nullptr;
  }

  // The format is closed: an element holds the children and attributes its rule
  // names and nothing else, so a second <actions> or a stray element is an
  // error rather than silently unread. Recursion is bounded by the raw scan's
  // element depth.
  bool CheckTree(const pugi::xml_node& node) {
    const TRule* rule = RuleFor(node.name());
    // The same goes for <propertysets>. A misspelt element does not slip through here, because its
    // parent's rule refuses it before the recursion reaches it.
    if (!rule) return true;  // <filesets> checks its own content
    const QString element = QString::fromUtf8(node.name());
    for (const pugi::xml_attribute& a : node.attributes())
      if (std::find(rule->attributes.begin(), rule->attributes.end(), std::string_view(a.name())) ==
          rule->attributes.end()) {
        Report(node, QStringLiteral("unknown attribute \"%1\" of <%2>").arg(QString::fromUtf8(a.name()), element),
               true);
        return false;
      }
    std::vector<std::string_view> seenOnce;
    int elements = 0;
    int texts = 0;
    bool nonBlankText = false;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        // Counts pieces, blank ones included. Comments are not kept in the tree, so "a<!--x-->b"
        // shows up as two text nodes and is caught by the split check below.
        ++texts;
        const std::string_view value = child.value();
        nonBlankText = nonBlankText || std::any_of(value.begin(), value.end(), [](char c) { return !IsBlank(c); });
        continue;
      }
      if (child.type() != pugi::node_element) continue;
      ++elements;
      const std::string_view name = child.name();
      // An entry "!actions" matches the element "actions"; the mark is kept in the entry and
      // tested again below to limit it to one.
      const auto allowed = std::find_if(rule->children.begin(), rule->children.end(), [&](std::string_view c) {
        return c == name || (c.front() == '!' && c.substr(1) == name);
      });
      if (allowed == rule->children.end()) {
        Report(child, QStringLiteral("unknown element <%1> in <%2>").arg(QString::fromUtf8(child.name()), element),
               true);
        return false;
      }
      if (allowed->front() == '!') {
        if (std::find(seenOnce.begin(), seenOnce.end(), name) != seenOnce.end()) {
          Report(child, QStringLiteral("a second <%1> in <%2>").arg(QString::fromUtf8(child.name()), element), true);
          return false;
        }
        seenOnce.push_back(name);
      }
      if (!CheckTree(child)) return false;
    }
    // Even where a value is allowed, text beside child elements is refused: a <property> holds
    // either its text or its items or object, not both.
    if (nonBlankText && (!rule->text || elements > 0)) {
      Report(node, QStringLiteral("text is not allowed in <%1>").arg(element), true);
      return false;
    }
    // pugixml hands back the first piece only: "a<![CDATA[b]]>c" would read as "a".
    if (texts > 1) {
      Report(node, QStringLiteral("the value of <%1> is split by CDATA or comments").arg(element), true);
      return false;
    }
    return true;
  }

  // A null node, as when the file has no <variables>, has no children and loads as an empty list.
  // Variables defined before a fault stay in the store until LoadFromText clears the project.
  bool LoadVariables(const pugi::xml_node& node, TOrvVariableStore& store) {
    for (const pugi::xml_node& v : node.children("variable")) {
      const QString name = QString::fromUtf8(v.attribute("name").value()).trimmed();
      if (name.isEmpty()) {
        Report(v, QStringLiteral("a variable has no name"), true);
        return false;
      }
      if (store.IsDefined(name)) {
        Report(v, QStringLiteral("the variable \"%1\" is defined twice").arg(name), true);
        return false;
      }
      if (OrvIsHostSystemVariable(name)) {
        Report(v, QStringLiteral("the variable \"%1\" is a read-only system variable of the host").arg(name), true);
        return false;
      }
      const QString type = QString::fromUtf8(v.attribute("type").value()).toLower();
      const QString text = QString::fromUtf8(v.text().get());
      // Strings, and variables with no type, keep their text exactly as written, blanks included;
      // the other types are trimmed before conversion.
      QVariant value = text;
      bool ok = true;
      // toLongLong clears ok for an empty text, for trailing characters such as "12x" and for a
      // number beyond 64 bits.
      if (type == QLatin1String("integer"))
        value = text.trimmed().toLongLong(&ok);
      else if (type == QLatin1String("boolean")) {
        ok = text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
             text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        // Both spellings were tested above, so anything but "true" is either a valid false or
        // already marked as a fault.
        value = text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
      } else if (type == QLatin1String("datetime")) {
        // ISO 8601, so the file reads the same under any locale.
        const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        ok = dt.isValid();
        value = dt;
      } else if (!type.isEmpty() && type != QLatin1String("string")) {
        Report(v, QStringLiteral("variable \"%1\" has the unknown type \"%2\"").arg(name, type), true);
        return false;
      }
      if (!ok) {
        Report(v, QStringLiteral("variable \"%1\": \"%2\" is not a valid %3").arg(name, text, type), true);
        return false;
      }
      store.Define(name, value, v.attribute("readonly").as_bool());
    }
    return true;
  }

  // Builds one action with its whole subtree and hands ownership to the caller. On failure the
  // error has been reported, the half-built action is deleted and null is returned. The recursion
  // is as deep as the nested actions, which the raw scan has limited.
  TOrvAction* LoadAction(const pugi::xml_node& node) {
    const QString type = QString::fromUtf8(node.attribute("type").value());
    TOrvClass cls = actions.FindByTypeId(type);
    if (!cls) {
      Report(node, QStringLiteral("unknown action type \"%1\"").arg(type), true);
      return nullptr;
    }
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(cls));
    if (!action) {
      Report(node, QStringLiteral("action type \"%1\" cannot be created").arg(type), true);
      return nullptr;
    }
    // Recorded before the action is complete. If a later step fails, the map keeps the address of
    // a deleted action until LoadFromText calls Clear, so it must not be used in between.
    if (lines) lines->insert(action.get(), LineOf(node.offset_debug()));
    // Without the attribute the action keeps the state it was created with.
    const pugi::xml_attribute enabled = node.attribute("enabled");
    if (enabled) {
      const QString text = QString::fromUtf8(enabled.value()).trimmed();
      if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
          text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0) {
        Report(node, QStringLiteral("enabled=\"%1\" is not True or False").arg(text), true);
        return nullptr;
      }
      action->SetEnabled(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }
    // The id keys the action's values in the project's state file, so it must be a UUID and one action's own.
    if (const pugi::xml_attribute id = node.attribute("id")) {
      const QString text = QString::fromUtf8(id.value()).trimmed();
      const QUuid uuid = QUuid::fromString(text);
      if (uuid.isNull()) {
        Report(node, QStringLiteral("id=\"%1\" is not a UUID").arg(text), true);
        return nullptr;
      }
      // Comparing the canonical form makes ids that differ only in braces or letter case count as
      // the same one.
      const QString canonical = uuid.toString(QUuid::WithoutBraces);
      if (ids.contains(canonical)) {
        Report(node, QStringLiteral("the action id \"%1\" is given twice").arg(text), true);
        return nullptr;
      }
      ids.insert(canonical);
      action->SetObjectId(canonical);
    } else if (cls->indexOfClassInfo("KeepsObjectValues") >= 0) {
      // Without an id its values are keyed by its place in the tree.
      const int name = cls->indexOfClassInfo("DisplayName");
      // Only a warning: the action loads without an id, and the generated one is merely a
      // suggestion for the user to paste.
      Report(node,
             QStringLiteral("the %1 action has no id: the values it keeps between runs follow its place in the tree, "
                            "so inserting actions above it resets them; give it one, such as id=\"%2\"")
                 .arg(name >= 0 ? QString::fromUtf8(cls->classInfo(name).value()) : type,
                      QUuid::createUuid().toString(QUuid::WithoutBraces)),
             false);
    }
    // Captures this, so it must not be kept beyond the Load call it is passed to.
    const auto report = [this](const pugi::xml_node& at, const QString& message, bool isError) {
      Report(at, message, isError);
    };
    if (!TOrvPropertyStreamer::Load(*action, node, report)) return nullptr;
    QSet<QString> events;  // case-folded, as the scripts compare their names
    for (const pugi::xml_node& script : node.children("script")) {
      const QString event = QString::fromUtf8(script.attribute("event").value());
      // "OnStart" and "onstart" are therefore duplicates, though the script is stored under the
      // spelling in the file.
      if (events.contains(event.toCaseFolded())) {
        Report(script, QStringLiteral("the script of the event \"%1\" is given twice").arg(event), true);
        return nullptr;
      }
      events.insert(event.toCaseFolded());
      action->Scripts().SetScriptText(event, QString::fromUtf8(script.text().get()));
    }
    for (const pugi::xml_node& child : node.child("actions").children("action")) {
      TOrvAction* loaded = LoadAction(child);
      if (!loaded) return nullptr;
      // The raw pointer passes from the recursive call straight to the parent, with nothing in
      // between that could return early and leak it.
      action->AddChildAction(loaded);
    }
    // Called last, when the action's own properties, scripts and children are in place. Each child
    // had its own Loaded call inside the recursion, before it was attached here.
    action->Loaded();
    return action.release();
  }
};

// Writes the form that LoadAction reads: attributes, properties, scripts, then child actions. The
// action is not const because saving may give it an id.
void SaveAction(TOrvAction& action, pugi::xml_node& parent) {
  pugi::xml_node node = parent.append_child("action");
  node.append_attribute("type") = action.TypeId().toUtf8().constData();
  node.append_attribute("enabled") = action.Enabled() ? "true" : "false";
  // An action saved for the first time gets its id here, so that its kept values follow it when it moves.
  if (action.ObjectId().isEmpty()) action.SetObjectId(QUuid::createUuid().toString(QUuid::WithoutBraces));
  node.append_attribute("id") = action.ObjectId().toUtf8().constData();
  TOrvPropertyStreamer::Save(action, node);
  TOrvActionScripts& scripts = action.Scripts();
  for (const QString& event : scripts.ScriptNames()) {
    pugi::xml_node s = node.append_child("script");
    s.append_attribute("event") = event.toUtf8().constData();
    s.text().set(scripts.ScriptText(event).toUtf8().constData());
  }
  // An action without children gets no <actions> element, which LoadAction reads as an empty list.
  if (!action.ChildActions().isEmpty()) {
    pugi::xml_node children = node.append_child("actions");
    for (TOrvAction* child : action.ChildActions()) SaveAction(*child, children);
  }
}


// XML 1.0 has no way to hold these, not even as character references, so a
// file carrying one would be refused by every reader, ours included.
bool XmlCannotHold(char32_t c) {
  // Surrogates are not listed, unlike in IsXmlChar, because text decoded from UTF-8 holds no lone
  // ones.
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF;
}

// The first such character in a value, as U+XXXX, or empty.
QString UnholdableIn(const char* utf8) {
  // Going through UCS-4 joins surrogate pairs, so each value tested is a whole character. A
  // vertical tab is 0xB and is shown as U+000B.
  for (const char32_t c : QString::fromUtf8(utf8).toUcs4())
    if (XmlCannotHold(c)) return QStringLiteral("U+") + QString::number(uint(c), 16).rightJustified(4, '0').toUpper();
  return {};
}

// Where a node sits, in the user's terms: action "type", property "name", ...
QString PlaceOf(pugi::xml_node node) {
  // Climbs from the node to the root and puts each step in front, so the outermost comes first:
  // action "A", property "B". Elements without the key attribute, such as <actions> and <project>,
  // are left out, and the document node ends the loop because it is not an element.
  QStringList steps;
  for (; node && node.type() == pugi::node_element; node = node.parent()) {
    const QString element = QString::fromUtf8(node.name());
    const char* key = element == "action" ? "type" : element == "script" ? "event" : "name";
    const pugi::xml_attribute attribute = node.attribute(key);
    if (attribute) steps.prepend(QStringLiteral("%1 \"%2\"").arg(element, QString::fromUtf8(attribute.value())));
  }
  return steps.join(QStringLiteral(", "));
}

// The first value the document cannot carry, described, or empty.
QString FindUnholdable(const pugi::xml_document& doc) {
  // A depth-first walk with its own stack instead of recursion. For each node the attributes are
  // tested first, then its direct text, while its child elements wait on the stack.
  std::vector<pugi::xml_node> pending{doc.document_element()};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const QString found = UnholdableIn(attribute.value());
      if (!found.isEmpty())
        return QStringLiteral("%1 (attribute %2) holds the character %3").arg(PlaceOf(node), attribute.name(), found);
    }
    // Children pushed in reverse, so the first offending value in file order is the one named.
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
      if (child.type() == pugi::node_element) {
        pending.push_back(child);
      } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        const QString found = UnholdableIn(child.value());
        if (!found.isEmpty()) return QStringLiteral("%1 holds the character %2").arg(PlaceOf(node), found);
      }
    }
  }
  return {};
}

}  // namespace

TOrvProject::TOrvProject() = default;

// Clear deletes the actions, which the list holds as plain pointers.
TOrvProject::~TOrvProject() { Clear(); }

// The project takes ownership: Clear and the destructor delete the action, so it must be on the
// heap and belong to nobody else.
void TOrvProject::AddAction(TOrvAction* action) { m_actions.append(action); }

QStringList TOrvProject::SecretTexts() const { return SecretTexts(m_actions); }

// Goes through each action and, by recursion, its children. Values that several actions share
// appear once in the result.
QStringList TOrvProject::SecretTexts(const QList<TOrvAction*>& actions) {
  QStringList texts;
  for (const TOrvAction* action : actions) {
    texts << TOrvPropertyStreamer::SecretTexts(*action);
    texts << SecretTexts(action->ChildActions());
  }
  texts.removeDuplicates();
  return texts;
}

// Gives "file:line", or an empty string when LineOf has no line above 0 for the action.
QString TOrvProject::Where(const TOrvAction& action) const {
  const int line = LineOf(action);
  return line > 0 ? QStringLiteral("%1:%2").arg(m_fileName).arg(line) : QString();
}

// m_lines must be emptied together with the actions, since its keys are their addresses. The file
// name is kept.
void TOrvProject::Clear() {
  qDeleteAll(m_actions);
  m_actions.clear();
  m_lines.clear();
  m_variables.Clear();
  m_fileSets.Clear();
  m_propertySets.Clear();
}

// The project is emptied before the file is read, so even an unreadable file leaves nothing of the
// former project. Warnings are cleared here because a failed read returns before LoadFromText
// could replace them. Both output pointers may be null.
bool TOrvProject::Load(const QString& fileName, const TOrvActionService& actions, QString* error,
                       QStringList* warnings) {
  Clear();
  m_fileName = fileName;
  if (warnings) warnings->clear();
  QByteArray text;
  QString why;
  if (!OrvReadRegularFile(fileName, kOrvMaxProjectFileSize, text, &why)) {
    if (error) *error = QStringLiteral("%1: cannot be read: %2").arg(fileName, why);
    return false;
  }
  return LoadFromText(text, fileName, actions, error, warnings);
}

// Can be called directly with text from elsewhere; fileName then serves only for the messages and
// for Where. On any failure it returns false with the project emptied, and *error, if given, holds
// one message.
bool TOrvProject::LoadFromText(const QByteArray& text, const QString& fileName, const TOrvActionService& actions,
                               QString* error, QStringList* warnings) {
  Clear();
  m_fileName = fileName;
  Loader loader{text, fileName, actions, {}, {}, {}, false};
  loader.lines = &m_lines;
  const std::string_view raw(text.constData(), static_cast<size_t>(text.size()));
  TScanError scanError;
  // Runs before the markup scan, so that the scan and the messages quoting the text deal with
  // valid UTF-8.
  bool clean = CheckCharacters(raw, scanError);
  if (clean) {
    TMarkupScan scan(raw);
    clean = scan.Run();
    if (!clean) scanError = scan.Error();
  }
  if (!clean) {
    if (error)
      *error = QStringLiteral("%1:%2: %3").arg(fileName).arg(loader.LineOf(scanError.offset)).arg(scanError.message);
    return false;
  }
  pugi::xml_document doc;
  // Keep CR in texts (multi-line values) and blank-only texts.
  const unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
  // The encoding is stated, not detected, to agree with the checks above. load_buffer parses a
  // copy, so text stays unchanged for counting lines.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.constData(), text.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    if (error)
      *error = QStringLiteral("%1:%2: %3")
                   .arg(fileName)
                   .arg(loader.LineOf(parsed.offset))
                   .arg(QLatin1String(parsed.description()));
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  // Must come before CheckTree: an unknown root has no rule there and would pass with its content
  // unchecked.
  if (QLatin1String(root.name()) != QLatin1String("project")) {
    if (error) *error = QStringLiteral("%1:1: the document is not a project (no <project> element)").arg(fileName);
    return false;
  }
  // A section missing from the file gives a null node, which loads as empty. CheckTree comes
  // first, so the loaders can take known names and single sections for granted.
  bool ok = loader.CheckTree(root) && loader.LoadVariables(root.child("variables"), m_variables);
  if (ok) {
    QString why;
    const pugi::xml_node filesets = root.child("filesets");
    // Starts at the section itself; the call gets its address and can point it at a more exact
    // node for the reported line.
    pugi::xml_node at = filesets;
    if (!OrvLoadFileSetsXml(m_fileSets, filesets, why, &at)) {
      loader.Report(at, why, true);
      ok = false;
    }
  }
  if (ok) {
    QString why;
    const pugi::xml_node propertysets = root.child("propertysets");
    pugi::xml_node at = propertysets;
    if (!OrvLoadPropertySetsXml(m_propertySets, propertysets, why, &at)) {
      loader.Report(at, why, true);
      ok = false;
    }
  }
  // Comes last, after everything else in the file has loaded. The loop stops at the first action
  // that fails; those already appended are deleted by the Clear below.
  if (ok) {
    for (const pugi::xml_node& node : root.child("actions").children("action")) {
      TOrvAction* action = loader.LoadAction(node);
      if (!action) {
        ok = false;
        break;
      }
      m_actions.append(action);
    }
  }
  // Passed on even when the load fails, so warnings found before the error are not lost.
  if (warnings) *warnings = loader.warnings;
  if (!ok) {
    if (error) *error = loader.error;
    Clear();
  }
  return ok;
}

// Const for the project but not for its actions: SaveAction gives an id to each one that lacks it.
// A second save therefore writes the same ids as the first.
void TOrvProject::BuildDocument(pugi::xml_document& doc) const {
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("project");
  pugi::xml_node vars = root.append_child("variables");
  for (const TOrvVariableStore::Entry& e : m_variables.Entries()) {
    pugi::xml_node v = vars.append_child("variable");
    v.append_attribute("name") = e.name.toUtf8().constData();
    // Values of other kinds get no type attribute, and LoadVariables reads a variable without one
    // as a string.
    if (e.value.typeId() == QMetaType::Bool)
      v.append_attribute("type") = "boolean";
    else if (e.value.typeId() == QMetaType::Int || e.value.typeId() == QMetaType::LongLong ||
             e.value.typeId() == QMetaType::UInt || e.value.typeId() == QMetaType::ULongLong)
      v.append_attribute("type") = "integer";
    else if (e.value.typeId() == QMetaType::QDateTime)
      v.append_attribute("type") = "datetime";
    if (e.readOnly) v.append_attribute("readonly") = "true";
    // The same ISO form that LoadVariables parses, with milliseconds, so that a date and time
    // survives a round trip.
    const QString text = e.value.typeId() == QMetaType::QDateTime ? e.value.toDateTime().toString(Qt::ISODateWithMs)
                                                                  : TOrvVariableStore::ToText(e.value);
    v.text().set(text.toUtf8().constData());
  }
  // File sets and property sets are written only when there are some, whereas <variables> and
  // <actions> appear even when empty.
  if (m_fileSets.Count() > 0) {
    pugi::xml_node filesets = root.append_child("filesets");
    OrvSaveFileSetsXml(m_fileSets, filesets);
  }
  if (m_propertySets.Count() > 0) {
    pugi::xml_node propertysets = root.append_child("propertysets");
    OrvSavePropertySetsXml(m_propertySets, propertysets);
  }
  pugi::xml_node actions = root.append_child("actions");
  for (TOrvAction* action : m_actions) SaveAction(*action, actions);
}

namespace {

QByteArray DocumentText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

}  // namespace

// Like Save, this may give ids to actions that have none, so the text already carries the ids that
// a later save will write.
QByteArray TOrvProject::SaveToText() const {
  pugi::xml_document doc;
  BuildDocument(doc);
  return DocumentText(doc);
}

// Both the document and its check are finished before the file is opened, and *error is set only
// on failure.
bool TOrvProject::Save(const QString& fileName, QString* error) const {
  pugi::xml_document doc;
  BuildDocument(doc);
  // Checked before the file is touched, so the last good copy stays on disk.
  const QString unholdable = FindUnholdable(doc);
  if (!unholdable.isEmpty()) {
    if (error) *error = QStringLiteral("%1: cannot be saved: %2, which a project file cannot hold").arg(fileName, unholdable);
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place of the target only on commit. If a
  // step before that fails, the destructor discards the temporary and the old file remains.
  QSaveFile file(fileName);
  // The chain stops at the first step that fails, so commit runs only after all the data was
  // written and flushed, and errorString describes that step.
  if (!file.open(QIODevice::WriteOnly) || file.write(DocumentText(doc)) < 0 || !file.flush() || !file.commit()) {
    if (error) *error = QStringLiteral("%1: cannot be written: %2").arg(fileName, file.errorString());
    return false;
  }
  return true;
}
