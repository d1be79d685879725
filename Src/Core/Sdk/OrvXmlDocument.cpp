/*
 * Loads XML into a libxml2 tree, lets handles query and edit it, and writes it back with the bytes
 * of unedited parts unchanged. Load parses and checks the tree, then maps its nodes to their byte
 * ranges in the source; edits mark a node and its ancestors dirty; Save copies clean ranges and
 * writes the rest anew. The document and its node handles share one TOrvXmlState, which owns the
 * tree, the source bytes and the nodes taken out of the tree. Handles point straight at libxml2
 * nodes, so they hold until the next load, new document element or destruction.
 */
#include "Core/Sdk/OrvXmlDocument.h"

#include <QFile>
#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The pointer is into the array's own buffer, so a temporary QByteArray passed here lasts just to
// the end of the full expression.
const xmlChar* X(const QByteArray& bytes) { return reinterpret_cast<const xmlChar*>(bytes.constData()); }
QString Q(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }
// Takes ownership: for strings libxml2 allocated and the caller must free.
QString Taken(xmlChar* text) {
  const QString result = Q(text);
  xmlFree(text);
  return result;
}

// The depth limit is a libxml2 global, so it is raised once for the whole process, and never
// lowered if someone has set it higher. Loading and creating a document both come through here
// first.
void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // libxml2's own nesting bound (256 without XML_PARSE_HUGE, which would lift
    // its amplification checks too) sits just above ours, so ours decides.
    if (xmlParserMaxDepth < TOrvXmlDocument::MaxElementDepth + 8)
      xmlParserMaxDepth = TOrvXmlDocument::MaxElementDepth + 8;
  });
}

// The characters XML 1.0 allows. U+0001 or U+FFFE cannot be written even as a character reference,
// so setters refuse such text instead of saving a file that would not load again.
bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsXmlText(const QString& text) {
  for (const char32_t c : text.toUcs4())
    if (!IsXmlChar(c)) return false;
  return true;
}

// The name as it stands in the markup, "prefix:local" or just "local". Edited attributes are
// matched to the loaded start tag by this spelling.
QByteArray QualifiedName(const xmlChar* name, const xmlNs* ns) {
  QByteArray result;
  if (ns && ns->prefix) result.append(reinterpret_cast<const char*>(ns->prefix)).append(':');
  return result.append(reinterpret_cast<const char*>(name));
}

QByteArray QualifiedName(const xmlNode* node) { return QualifiedName(node->name, node->ns); }

// Shared by all documents of the process, so a revision number is not handed out twice, not even
// to two different documents.
std::atomic<quint64> g_revisions{0};

// crlf: a line feed of text is written as CR LF, which reads back as the same line feed.
void AppendEscaped(QByteArray& out, const xmlChar* text, bool attribute, bool crlf = false) {
  if (!text) return;
  // Works byte by byte on UTF-8: the bytes of a multi-byte character are all 0x80 or above, so
  // none is mistaken for markup.
  for (const char* p = reinterpret_cast<const char*>(text); *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      // Escaped everywhere, so text can never contain a literal "]]>", which XML forbids in
      // content.
      case '>': out += "&gt;"; break;
      // A CR read back would become a line feed; in values tabs and line feeds would become blanks.
      case '\r': out += "&#13;"; break;
      // Values are written between double quotes, so that is the one quote to escape in them; an
      // apostrophe passes as it is.
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\n': out += attribute ? "&#10;" : crlf ? "\r\n" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default: out += *p;
    }
  }
}

// Where a node stands in the loaded bytes. A text run is the text between two
// pieces of markup, which the tree may hold as several text and entity
// reference nodes: the first carries the run's bytes, the others their place.
struct TSpan {
  // Offsets into the source bytes, with end just past the last byte.
  qsizetype begin = 0;
  qsizetype end = 0;
  qsizetype startEnd = 0;  // elements: just after the start tag
  qsizetype endBegin = 0;  // elements: the end tag's "</"
  bool selfClosing = false;
  // Index of the run's first span; it tells whether neighbouring nodes still come from the same
  // run.
  size_t run = 0;
  int runIndex = 0;
  // 0 for a node that is not part of a text run, which is how EmitChildren tells comments,
  // instructions and CDATA from text.
  int runSize = 0;
  bool dirty = false;  // the node or something inside it changed
  // Qualified names of attributes set or removed since the load; the others are copied from the
  // loaded start tag.
  QList<QByteArray> editedAttributes;
};

enum class TTokenKind { Text, Start, End, Comment, Pi, CData, Doctype, Eof, Bad };

struct TToken {
  TTokenKind kind = TTokenKind::Bad;
  qsizetype begin = 0;
  qsizetype end = 0;
  bool selfClosing = false;
};

// Markup of a document libxml2 found well-formed, in document order: what
// each node's bytes are, so a save can copy what was not edited.
class TScanner {
public:
  explicit TScanner(std::string_view s) : m_s(s) {}

  // Reads the one token that starts at `at`; callers continue from its end. It keeps no state, so
  // nesting is the caller's business, and Bad comes back for markup that does not close.
  TToken Next(qsizetype at) const {
    const size_t pos = static_cast<size_t>(at);
    if (pos >= m_s.size()) return {TTokenKind::Eof, at, at};
    if (m_s[pos] != '<') return Until(TTokenKind::Text, pos, m_s.find('<', pos), 0);
    const std::string_view rest = m_s.substr(pos);
    // Comments and CDATA are tested before the plain "<!" because they begin with it too. The tail
    // is the length of the terminator: "<!--a-->" at 0 finds "-->" at 5 and ends at 8.
    if (rest.starts_with("<!--")) return Until(TTokenKind::Comment, pos, m_s.find("-->", pos + 4), 3);
    if (rest.starts_with("<![CDATA[")) return Until(TTokenKind::CData, pos, m_s.find("]]>", pos + 9), 3);
    if (rest.starts_with("<?")) return Until(TTokenKind::Pi, pos, m_s.find("?>", pos + 2), 2);
    if (rest.starts_with("<!")) return Doctype(pos);
    if (rest.starts_with("</")) return Until(TTokenKind::End, pos, m_s.find('>', pos + 2), 1);
    for (size_t i = pos + 1; i < m_s.size(); ++i) {
      const char c = m_s[i];
      // Quoted values are jumped over, since a value may hold ">" itself, as in <a b=">">.
      if (c == '"' || c == '\'') {
        i = m_s.find(c, i + 1);
        if (i == std::string_view::npos) break;
      } else if (c == '>') {
        // A slash just before ">" marks an empty element. In <a b="/"> the character before ">" is
        // the quote, so that tag is not taken for one.
        return {TTokenKind::Start, at, static_cast<qsizetype>(i + 1), m_s[i - 1] == '/'};
      }
    }
    return {};
  }

private:
  TToken Until(TTokenKind kind, size_t begin, size_t found, size_t tail) const {
    if (found == std::string_view::npos) {
      // Text may run to the end of the bytes; anything else without its terminator is Bad.
      if (kind != TTokenKind::Text) return {};
      found = m_s.size();
    }
    return {kind, static_cast<qsizetype>(begin), static_cast<qsizetype>(found + tail)};
  }

  // The internal subset may hold ">" in literals, comments and instructions.
  TToken Doctype(size_t pos) const {
    bool subset = false;
    for (size_t i = pos + 2; i < m_s.size(); ++i) {
      const char c = m_s[i];
      if (c == '"' || c == '\'') {
        i = m_s.find(c, i + 1);
      } else if (subset && m_s.substr(i).starts_with("<!--")) {
        i = m_s.find("-->", i + 4);
        // Stops on the last character of "-->", as the loop's own step moves past it.
        if (i != std::string_view::npos) i += 2;
      } else if (subset && m_s.substr(i).starts_with("<?")) {
        i = m_s.find("?>", i + 2);
        if (i != std::string_view::npos) i += 1;
      } else if (c == '[') {
        subset = true;
      } else if (c == ']') {
        subset = false;
      } else if (c == '>' && !subset) {
        // A ">" closes the declaration only outside the brackets; inside them it ends an inner
        // declaration.
        return {TTokenKind::Doctype, static_cast<qsizetype>(pos), static_cast<qsizetype>(i + 1)};
      }
      // A failed find leaves npos in i; the loop's increment would wrap it to 0 and scan from the
      // start again.
      if (i == std::string_view::npos) break;
    }
    return {};
  }

  std::string_view m_s;
};

// Offsets count from the start of the scanned bytes; the name is kept as written, prefix included,
// and end is just past the closing quote.
struct TAttributeToken {
  qsizetype blankBegin;  // the blanks before the name belong to the attribute
  qsizetype nameBegin;
  qsizetype end;
  QByteArray name;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Attributes of a well-formed start tag [begin, end); *tail gets where "/>" or ">" and the blanks before it start.
QList<TAttributeToken> ScanAttributes(std::string_view s, qsizetype begin, qsizetype end, qsizetype* nameEnd,
                                      qsizetype* tail) {
  QList<TAttributeToken> result;
  // For <a x="1" /> at 0 the name ends at 2, the attribute has its blanks at 2, its name at 3 and
  // its end at 8, and the tail starts at 8, so the blank before "/>" belongs to the tail.
  qsizetype i = begin + 1;
  while (i < end && !IsBlank(s[i]) && s[i] != '/' && s[i] != '>') ++i;
  *nameEnd = i;
  while (i < end) {
    const qsizetype blank = i;
    while (i < end && IsBlank(s[i])) ++i;
    if (i >= end || s[i] == '/' || s[i] == '>') {
      *tail = blank;
      return result;
    }
    const qsizetype name = i;
    while (i < end && !IsBlank(s[i]) && s[i] != '=') ++i;
    TAttributeToken token{blank, name, 0, QByteArray(s.data() + name, i - name)};
    while (i < end && s[i] != '"' && s[i] != '\'') ++i;
    // The value ends at the same kind of quote that opened it; the other kind may stand inside.
    const char quote = i < end ? s[i] : '"';
    ++i;
    while (i < end && s[i] != quote) ++i;
    token.end = ++i;
    result.append(token);
  }
  *tail = end;
  return result;
}

// Filled by OnParseError during a parse. The first error is kept because later ones are often just
// its consequences.
struct TLoadErrors {
  bool have = false;
  TOrvXmlError first;
};

void OnParseError(void* data, xmlErrorPtr e) {
  auto* context = static_cast<xmlParserCtxtPtr>(data);
  // Load hangs its TLoadErrors on the parser context's _private, which is how this callback
  // reaches it.
  auto* errors = context ? static_cast<TLoadErrors*>(context->_private) : nullptr;
  // Warnings do not make a document malformed, so they must not take the place of the first real
  // error.
  if (!errors || errors->have || !e || e->level < XML_ERR_ERROR) return;
  errors->have = true;
  errors->first.reason = Q(reinterpret_cast<const xmlChar*>(e->message)).trimmed();
  errors->first.line = e->line;
  // libxml2 passes the column of a parser error in int2.
  errors->first.column = e->int2;
}

// Keeps the first message of an evaluation; Select passes the address of its own string as data.
void OnXPathError(void* data, xmlErrorPtr e) {
  auto* message = static_cast<QString*>(data);
  if (message && message->isEmpty() && e) *message = Q(reinterpret_cast<const xmlChar*>(e->message)).trimmed();
}

// Nothing outside the document is ever read: no external subset, no external entity.
xmlParserInputPtr RefuseEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
// Does nothing on purpose: libxml2's default handler would try to load the external DTD.
void IgnoreExternalSubset(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Tells by a byte order mark or a zero among the first four bytes, as in "<" 00 "a" 00. The byte
// offsets of such a file cannot be mapped to UTF-8 markup.
bool LooksLikeUtf16Or32(const QByteArray& bytes) {
  if (bytes.size() < 2) return false;
  // Positions past the end read as a blank, so a two- or three-byte document is not taken for
  // UTF-16 because of missing bytes.
  const auto b = [&](int i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x20; };
  return (b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF) || b(0) == 0 || b(1) == 0 || b(2) == 0 ||
         b(3) == 0;
}

// The text of a line, counted from 1, to show with an error; empty when the line is unknown or the
// bytes are not single-byte based.
QString SourceLine(const QByteArray& bytes, int line) {
  if (line <= 0 || LooksLikeUtf16Or32(bytes)) return {};
  qsizetype at = 0;
  // CR LF counts as one line end, at its LF, and a lone CR counts as one too. A line past the end
  // leaves at on the size and gives an empty text.
  for (int l = 1; l < line && at < bytes.size(); ++at)
    if (bytes[at] == '\n' || (bytes[at] == '\r' && (at + 1 >= bytes.size() || bytes[at + 1] != '\n'))) ++l;
  // Cut at 1000 bytes, since a document may be a single huge line.
  qsizetype end = at;
  while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r' && end - at < 1000) ++end;
  return QString::fromUtf8(bytes.mid(at, end - at));
}

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A FIFO or device is refused on the descriptor before anything is read from it.
bool ReadRegularFile(const QString& fileName, QByteArray& bytes, QString& reason) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
  // from becoming the controlling one; the type is checked right after.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = QStringLiteral("%1: %2").arg(fileName, SystemError(errno));
    return false;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks the open descriptor, not the path, so the answer is about the very file that is read.
  if (::fstat(fd, &st) != 0) {
    reason = QStringLiteral("%1: %2").arg(fileName, SystemError(errno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = QStringLiteral("%1: not a regular file").arg(fileName);
    return false;
  }
  const QString tooLarge = QStringLiteral("%1: larger than %2 MiB").arg(fileName).arg(TOrvXmlDocument::MaxSize >> 20);
  if (st.st_size > TOrvXmlDocument::MaxSize) {
    reason = tooLarge;
    return false;
  }
  // One byte more than the reported size: a file that has not grown then leaves room for the read
  // that returns 0, without enlarging the buffer.
  bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
  qsizetype have = 0;
  for (;;) {
    // Reached when the file holds more than fstat said. A reported size of 0 starts with 1 byte,
    // then grows to 4098. The buffer stops at MaxSize + 1, so filling it proves the file too
    // large.
    if (have == bytes.size()) {
      if (have > TOrvXmlDocument::MaxSize) {
        reason = tooLarge;
        return false;
      }
      bytes.resize(qMin<qint64>(have * 2 + 4096, TOrvXmlDocument::MaxSize + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + have, static_cast<size_t>(bytes.size() - have));
    // A signal interrupted the read before it got any data; it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = QStringLiteral("%1: %2").arg(fileName, SystemError(errno));
      return false;
    }
    if (n == 0) break;
    have += n;
  }
  bytes.truncate(have);
  return true;
}

}  // namespace

QString TOrvXmlError::Text() const {
  if (line <= 0) return reason;
  return QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(reason);
}

// Everything behind a document. Node handles keep a pointer to it beside their node, so edits made
// through any handle reach the same flags, spans and list of detached nodes.
struct TOrvXmlState {
  xmlDocPtr doc = nullptr;
  QByteArray source;
  bool hasSource = false;
  // True while spans describes the tree. When false, Span() answers null for each node and Save
  // leaves the writing to libxml2.
  bool mapped = false;
  bool modified = false;
  // The source was made from a QString, so it is UTF-8 whatever its declaration says.
  bool forcedUtf8 = false;
  // Read by Load, so a change counts from the next load on; Clear leaves it alone.
  bool keepLayout = true;
  // New text writes its line feeds as the loaded bytes break lines.
  bool crlf = false;
  quint64 revision = 0;
  // A node finds its span through its _private field, which holds the index plus one; 0 means the
  // node has none.
  std::vector<TSpan> spans;
  // Roots of the trees outside the document (new or removed); freed with it.
  std::unordered_set<xmlNodePtr> detached;
  // Prefix to URI for XPath. Clear does not touch it, so the prefixes stay registered across
  // loads.
  QMap<QString, QString> namespaces;

  TOrvXmlState() { Revise(); }
  ~TOrvXmlState() { Clear(); }

  void Clear() {
    // Before the document: detached nodes may share strings with its dictionary, which xmlFreeNode
    // consults through node->doc.
    for (xmlNodePtr node : detached) xmlFreeNode(node);
    detached.clear();
    if (doc) xmlFreeDoc(doc);
    doc = nullptr;
    source.clear();
    hasSource = mapped = modified = forcedUtf8 = crlf = false;
    spans.clear();
    // Emptying the document counts as a change, so a revision remembered from before no longer
    // matches.
    Revise();
  }

  void Revise() { revision = g_revisions.fetch_add(1, std::memory_order_relaxed) + 1; }

  // The mapped test also covers a map that was given up: nodes then still carry numbers in
  // _private, but spans is empty. The pointer is good until AddSpan grows the vector.
  TSpan* Span(const xmlNode* node) {
    const auto index = reinterpret_cast<quintptr>(node->_private);
    return mapped && index > 0 && index <= spans.size() ? &spans[index - 1] : nullptr;
  }

  size_t AddSpan(xmlNodePtr node, const TSpan& span) {
    spans.push_back(span);
    node->_private = reinterpret_cast<void*>(static_cast<quintptr>(spans.size()));
    return spans.size() - 1;
  }

  // Marks the whole path up to the root, because EmitElement copies a clean element in one piece
  // and would otherwise miss the change inside. Siblings off the path stay clean and keep their
  // bytes. Nodes without a span are passed over.
  void Touch(xmlNodePtr node) {
    modified = true;
    Revise();
    for (; node && node->type != XML_DOCUMENT_NODE; node = node->parent)
      if (TSpan* span = Span(node)) span->dirty = true;
  }

  // Remembers which attribute changed, so that EmitStartTag can leave the others as loaded. For an
  // element without a span just the Touch matters.
  void EditedAttribute(xmlNodePtr element, const QByteArray& name) {
    if (TSpan* span = Span(element))
      if (!span->editedAttributes.contains(name)) span->editedAttributes.append(name);
    Touch(element);
  }

  // The node is kept, not freed, because handles may still point to it and an element may be
  // inserted again. Clear frees it.
  void Detach(xmlNodePtr node) {
    xmlUnlinkNode(node);
    detached.insert(node);
  }

  bool Load(const QByteArray& bytes, bool fromText, TOrvXmlError* error);
  bool CheckTree(TOrvXmlError& error);
  bool MapSource();
  bool MapElement(const TScanner& scanner, xmlNodePtr element, const TToken& start);

  QByteArray Save();
  void EmitElement(QByteArray& out, xmlNodePtr element, const TSpan& span);
  void EmitChildren(QByteArray& out, xmlNodePtr parent);
  void EmitStartTag(QByteArray& out, xmlNodePtr element, const TSpan& span);
  void Serialize(QByteArray& out, xmlNodePtr node);

  QList<TOrvXmlNode> Select(xmlNodePtr context, const QString& xpath, QString* error);
  TOrvXmlNode Handle(xmlNodePtr node) { return TOrvXmlNode(this, node); }
  xmlNodePtr NewElement(const QString& namespaceUri, const QString& qualifiedName);
  void Reconcile(xmlNodePtr child);
};

// Replaces whatever was loaded. On failure the document is left empty and the error, if wanted,
// gets the reason, the place and the text of that line.
bool TOrvXmlState::Load(const QByteArray& bytes, bool fromText, TOrvXmlError* error) {
  InitLibrary();
  Clear();
  TLoadErrors errors;
  // The error is filled in before Clear; callers return its false directly.
  const auto fail = [&](const QString& reason, int line = 0, int column = 0) {
    if (error) *error = {reason, line, column, SourceLine(bytes, line)};
    Clear();
    return false;
  };
  if (bytes.size() > TOrvXmlDocument::MaxSize)
    return fail(QStringLiteral("the document is larger than %1 MiB").arg(TOrvXmlDocument::MaxSize >> 20));
  if (bytes.isEmpty()) return fail(QStringLiteral("the document is empty"));

  xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(bytes.constData(), static_cast<int>(bytes.size()));
  if (!context) return fail(QStringLiteral("out of memory"));
  // Never XML_PARSE_NOENT or XML_PARSE_DTDLOAD: entities stay references and no DTD is fetched.
  int options = XML_PARSE_NONET;
  // The text is already decoded and was turned into UTF-8 by the caller, so an encoding="UTF-16"
  // in its declaration must not be acted on.
  if (fromText) options |= XML_PARSE_IGNORE_ENC;
  xmlCtxtUseOptions(context, options);
  // The handlers have to be in place before xmlParseDocument, as they are called while it runs.
  context->_private = &errors;
  context->sax->serror = &OnParseError;
  context->sax->resolveEntity = &RefuseEntity;
  context->sax->externalSubset = &IgnoreExternalSubset;
  xmlParseDocument(context);
  // A declared "utf-8" may still get libxml2's UTF-8 handler: that is no conversion.
  const xmlCharEncodingHandler* encoder =
      context->input && context->input->buf ? context->input->buf->encoder : nullptr;
  const bool converted = encoder && (!encoder->name || xmlStrcasecmp(BAD_CAST encoder->name, BAD_CAST "UTF-8") != 0);
  xmlDocPtr parsed = context->myDoc;
  const bool wellFormed = context->wellFormed;
  // The tree now belongs to this function and must be freed here or handed to doc.
  context->myDoc = nullptr;
  xmlFreeParserCtxt(context);
  // libxml2 can leave a partial tree for malformed input, so a tree alone does not mean success.
  if (!wellFormed || !parsed || !xmlDocGetRootElement(parsed)) {
    if (parsed) xmlFreeDoc(parsed);
    TOrvXmlError first = errors.have ? errors.first : TOrvXmlError{QStringLiteral("the text is not XML"), 1, 1, {}};
    if (first.reason.startsWith(QLatin1String("Excessive depth in document")))
      first.reason = QStringLiteral("elements nested deeper than %1 levels").arg(TOrvXmlDocument::MaxElementDepth);
    return fail(first.reason, first.line, first.column);
  }
  // Set before the check, which looks up entities through doc; from here on, a failure frees the
  // tree through Clear.
  doc = parsed;
  TOrvXmlError treeError;
  if (!CheckTree(treeError)) return fail(treeError.reason, treeError.line, treeError.column);
  source = bytes;
  hasSource = true;
  forcedUtf8 = fromText;
  // The first line feed speaks for the whole file: "a\r\nb" has it at 2 with a CR at 1, so crlf is
  // set. One at position 0 has nothing before it.
  const qsizetype lineFeed = bytes.indexOf('\n');
  crlf = lineFeed > 0 && bytes[lineFeed - 1] == '\r';
  // Spans are offsets into UTF-8, and edited parts are written in UTF-8 among copied bytes, so a
  // source in another encoding cannot be mapped.
  const bool utf8 = fromText || (!converted && !LooksLikeUtf16Or32(bytes));
  mapped = utf8 && keepLayout;  // Span() answers while the map is made
  // A map that does not fit the tree is no load error: the document stays usable and just loses
  // its original layout when saved after a change.
  if (mapped && !MapSource()) mapped = false;
  if (!mapped) spans.clear();
  return true;
}

// Depth and entity expansion over the whole tree, without recursion: the
// bounds hold before anything walks the tree recursively.
bool TOrvXmlState::CheckTree(TOrvXmlError& error) {
  std::unordered_map<xmlEntityPtr, qint64> sizes;
  const qint64 limit = TOrvXmlDocument::MaxEntityExpansion;
  // The expanded size of an entity's text; nesting is bounded by libxml2 (40 levels) before this runs.
  const auto entitySize = [&](auto& self, xmlEntityPtr entity, int depth) -> qint64 {
    if (!entity) return 0;
    if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return 1;
    if (entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content) return 0;
    // Each entity is measured once, however often it is used. With a = "xx" and b = "&a;&a;", b
    // adds 2 twice and is remembered as 4.
    if (const auto known = sizes.find(entity); known != sizes.end()) return known->second;
    if (depth > 64) return limit + 1;
    sizes[entity] = 0;  // a loop adds nothing; libxml2 refuses one that is used
    qint64 size = 0;
    const std::string_view text(reinterpret_cast<const char*>(entity->content));
    // Stops once over the limit, as the exact size no longer matters then.
    for (size_t i = 0; i < text.size() && size <= limit; ++i) {
      const size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
      // A character reference or a lone "&" is counted as plain characters, which can only make
      // the size larger than it really is.
      if (semicolon == std::string_view::npos || (i + 1 < text.size() && text[i + 1] == '#')) {
        ++size;
        continue;
      }
      const QByteArray name(text.data() + i + 1, static_cast<qsizetype>(semicolon - i - 1));
      size += self(self, xmlGetDocEntity(doc, X(name)), depth + 1);
      // Goes on behind the reference, whose own characters do not count.
      i = semicolon;
    }
    return sizes[entity] = size;
  };
  // Summed over all references in text and attributes, so many small ones are refused just like
  // one large one.
  qint64 expansion = 0;
  const auto addReference = [&](xmlNodePtr ref) {
    expansion += entitySize(entitySize, xmlGetDocEntity(doc, ref->name), 0);
    if (expansion <= limit) return true;
    error = {QStringLiteral("entity references expand to more than %1 KiB").arg(limit >> 10),
             static_cast<int>(xmlGetLineNo(ref)),
             1,
             {}};
    return false;
  };
  // Depth of the node being looked at: the document element is at 1.
  int depth = 1;
  xmlNodePtr node = doc->children;
  while (node) {
    if (node->type == XML_ELEMENT_NODE) {
      if (depth > TOrvXmlDocument::MaxElementDepth) {
        error = {QStringLiteral("elements nested deeper than %1 levels").arg(TOrvXmlDocument::MaxElementDepth),
                 static_cast<int>(xmlGetLineNo(node)),
                 1,
                 {}};
        return false;
      }
      for (xmlAttrPtr a = node->properties; a; a = a->next)
        for (xmlNodePtr c = a->children; c; c = c->next)
          if (c->type == XML_ENTITY_REF_NODE && !addReference(c)) return false;
    } else if (node->type == XML_ENTITY_REF_NODE && !addReference(node)) {
      return false;
    }
    // Only elements are entered. The children of an entity reference belong to the entity's
    // declaration, and their parent links would lead out of this tree.
    if (node->type == XML_ELEMENT_NODE && node->children) {
      node = node->children;
      ++depth;
      continue;
    }
    // Climbs until there is a next sibling, giving back one level per step; reaching the document
    // ends the walk.
    while (node && !node->next) {
      node = node->parent;
      --depth;
      if (node == reinterpret_cast<xmlNodePtr>(doc)) node = nullptr;
    }
    if (node) node = node->next;
  }
  return true;
}

bool TOrvXmlState::MapSource() {
  const TScanner scanner(std::string_view(source.constData(), static_cast<size_t>(source.size())));
  // A UTF-8 byte order mark is not part of the markup, so scanning starts behind it.
  qsizetype at = source.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    const TToken token = scanner.Next(at);
    switch (token.kind) {
      // Whatever stands before the document element is stepped over without spans; the XML
      // declaration arrives as a Pi token. Save copies this part as one block.
      case TTokenKind::Text:
      case TTokenKind::Pi:
      case TTokenKind::Comment:
      case TTokenKind::Doctype: at = token.end; break;
      case TTokenKind::Start: return MapElement(scanner, xmlDocGetRootElement(doc), token);
      default: return false;
    }
  }
}

// Matches the element's tokens to its nodes; nesting is bounded by the load.
bool TOrvXmlState::MapElement(const TScanner& scanner, xmlNodePtr element, const TToken& start) {
  if (!element || element->type != XML_ELEMENT_NODE) return false;
  // The slot is taken first and filled by index at the end: spans added for the children may move
  // the vector, so no pointer or reference into it may be kept meanwhile.
  const size_t index = AddSpan(element, {});
  TSpan span;
  span.begin = start.begin;
  span.startEnd = start.end;
  span.selfClosing = start.selfClosing;
  if (start.selfClosing) {
    span.endBegin = span.end = start.end;
    spans[index] = span;
    // Tokens and tree must agree: an empty tag whose node has children means the map cannot be
    // trusted.
    return element->children == nullptr;
  }
  qsizetype at = start.end;
  xmlNodePtr child = element->children;
  for (;;) {
    const TToken token = scanner.Next(at);
    at = token.end;
    switch (token.kind) {
      case TTokenKind::Text: {
        std::vector<xmlNodePtr> run;
        // Markup such as "a&e;b" is one text token but may be three nodes, so all neighbouring
        // text and reference nodes are taken together.
        for (; child && (child->type == XML_TEXT_NODE || child->type == XML_ENTITY_REF_NODE); child = child->next)
          run.push_back(child);
        if (run.empty()) return false;
        TSpan head;
        head.begin = token.begin;
        head.end = token.end;
        // The first node's span is the next one to be added, so the current size is its index.
        head.run = spans.size();
        head.runSize = static_cast<int>(run.size());
        for (size_t k = 0; k < run.size(); ++k) {
          TSpan part = k == 0 ? head : TSpan{};
          part.run = head.run;
          part.runIndex = static_cast<int>(k);
          part.runSize = head.runSize;
          AddSpan(run[k], part);
        }
        break;
      }
      case TTokenKind::Start:
        if (!MapElement(scanner, child, token)) return false;
        // The nested call has consumed the child up to its end tag, so scanning resumes after
        // that.
        at = Span(child)->end;
        child = child->next;
        break;
      case TTokenKind::Comment:
      case TTokenKind::Pi:
      case TTokenKind::CData: {
        const xmlElementType expected = token.kind == TTokenKind::Comment ? XML_COMMENT_NODE
                                        : token.kind == TTokenKind::Pi    ? XML_PI_NODE
                                                                          : XML_CDATA_SECTION_NODE;
        if (!child || child->type != expected) return false;
        TSpan part;
        part.begin = token.begin;
        part.end = token.end;
        AddSpan(child, part);
        child = child->next;
        break;
      }
      case TTokenKind::End:
        // Nodes left over at the end tag mean that the tree holds something the scan did not see.
        if (child) return false;
        span.endBegin = token.begin;
        span.end = token.end;
        spans[index] = span;
        return true;
      default: return false;
    }
  }
}

QByteArray TOrvXmlState::Save() {
  if (!doc) return {};
  // Without an edit the loaded bytes go back exactly, whatever their encoding.
  if (hasSource && !modified) return source;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  const TSpan* rootSpan = root ? Span(root) : nullptr;
  if (rootSpan) {
    const TSpan span = *rootSpan;
    // The bytes before and after the document element are copied as loaded. That is right because
    // edits outside it are refused: Remove and InsertBefore need an element as parent, and SetText
    // does not take comments or instructions.
    QByteArray out = source.left(span.begin);
    EmitElement(out, root, span);
    out.append(source.constData() + span.end, source.size() - span.end);
    return out;
  }
  // A new document, or one whose bytes are not UTF-8: libxml2 writes it in its declared encoding.
  xmlChar* memory = nullptr;
  int size = 0;
  const char* encoding = forcedUtf8 || !doc->encoding ? "UTF-8" : reinterpret_cast<const char*>(doc->encoding);
  xmlDocDumpMemoryEnc(doc, &memory, &size, encoding);
  // libxml2 writes no UTF-8 byte order mark, so one that was loaded is put back.
  QByteArray out = source.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  out.append(reinterpret_cast<const char*>(memory), size);
  xmlFree(memory);
  return out;
}

void TOrvXmlState::EmitElement(QByteArray& out, xmlNodePtr element, const TSpan& span) {
  // The whole element with everything inside is one copy; Touch guarantees that a change deeper
  // down would have made it dirty.
  if (!span.dirty) {
    out.append(source.constData() + span.begin, span.end - span.begin);
    return;
  }
  EmitStartTag(out, element, span);
  if (span.selfClosing && !element->children) return;
  if (span.selfClosing) {
    // The start tag just written ends in "/>", so the last slash in the output is the one to drop.
    out.remove(out.lastIndexOf('/'), 1);  // "<a/>" gains children: "<a>...</a>"
    EmitChildren(out, element);
    out.append("</").append(QualifiedName(element)).append('>');
    return;
  }
  EmitChildren(out, element);
  // The loaded end tag is reused, so a blank inside it, as in "</a >", survives.
  out.append(source.constData() + span.endBegin, span.end - span.endBegin);
}

// The loaded start tag with only the edited attributes rewritten, dropped or added at its end.
void TOrvXmlState::EmitStartTag(QByteArray& out, xmlNodePtr element, const TSpan& span) {
  // Changed content alone does not alter the tag, so it can be copied.
  if (span.editedAttributes.isEmpty()) {
    out.append(source.constData() + span.begin, span.startEnd - span.begin);
    return;
  }
  const std::string_view s(source.constData(), static_cast<size_t>(source.size()));
  qsizetype nameEnd = 0;
  qsizetype tail = 0;
  const QList<TAttributeToken> tokens = ScanAttributes(s, span.begin, span.startEnd, &nameEnd, &tail);
  // Looks the attribute up in the tree as it is now; null means it was removed after the load.
  const auto current = [&](const QByteArray& name) -> xmlAttrPtr {
    for (xmlAttrPtr a = element->properties; a; a = a->next)
      if (QualifiedName(a->name, a->ns) == name) return a;
    return nullptr;
  };
  const auto appendValue = [&](xmlAttrPtr a) {
    // The last argument asks for entity references to be replaced by their text, so an edited
    // value is written expanded.
    xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
    out.append("=\"");
    AppendEscaped(out, value, true);
    out.append('"');
    xmlFree(value);
  };
  out.append(source.constData() + span.begin, nameEnd - span.begin);
  QList<QByteArray> written;
  // Loaded order is kept. With y set to 3, <a x='1'  y="2"> becomes <a x='1'  y="3">: x keeps its
  // quotes and y the blanks before it. A removed attribute vanishes together with its blanks.
  for (const TAttributeToken& token : tokens) {
    if (!span.editedAttributes.contains(token.name)) {
      out.append(source.constData() + token.blankBegin, token.end - token.blankBegin);
      continue;
    }
    written.append(token.name);
    if (xmlAttrPtr a = current(token.name)) {
      out.append(source.constData() + token.blankBegin, token.nameBegin - token.blankBegin).append(token.name);
      appendValue(a);
    }
  }
  // Edited names that the loaded tag did not have are new and go after the others; one that was
  // added and removed again is not found and writes nothing.
  for (const QByteArray& name : span.editedAttributes)
    if (!written.contains(name))
      if (xmlAttrPtr a = current(name)) {
        out.append(' ').append(name);
        appendValue(a);
      }
  out.append(source.constData() + tail, span.startEnd - tail);
}

void TOrvXmlState::EmitChildren(QByteArray& out, xmlNodePtr parent) {
  for (xmlNodePtr child = parent->children; child;) {
    const TSpan* span = Span(child);
    if (span && child->type == XML_ELEMENT_NODE) {
      EmitElement(out, child, *span);
    } else if (span && span->runSize > 0 && span->runIndex == 0) {
      bool intact = !span->dirty;
      xmlNodePtr last = child;
      for (int k = 1; intact && k < span->runSize; ++k) {
        last = last->next;
        const TSpan* part = last ? Span(last) : nullptr;
        intact = part && part->run == span->run && part->runIndex == k && !part->dirty;
      }
      if (!intact) {
        // With a broken run each node is written from the tree on its own; the later ones come to
        // the last branch, as their runIndex is not 0.
        Serialize(out, child);
      } else {
        out.append(source.constData() + span->begin, span->end - span->begin);
        // Skips the rest of the run, whose text the copied bytes already contain.
        child = last;
      }
    } else if (span && span->runSize == 0) {
      out.append(source.constData() + span->begin, span->end - span->begin);
    } else {
      Serialize(out, child);
    }
    child = child->next;
  }
}

// Nodes the load did not map (new, moved or edited) are written here, in UTF-8.
void TOrvXmlState::Serialize(QByteArray& out, xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      const QByteArray name = QualifiedName(node);
      out.append('<').append(name);
      // libxml2 keeps namespace declarations apart from the attributes, so they are written
      // separately.
      for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
        out.append(" xmlns");
        if (ns->prefix) out.append(':').append(reinterpret_cast<const char*>(ns->prefix));
        out.append("=\"");
        AppendEscaped(out, ns->href, true);
        out.append('"');
      }
      for (xmlAttrPtr a = node->properties; a; a = a->next) {
        out.append(' ').append(QualifiedName(a->name, a->ns)).append("=\"");
        xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
        AppendEscaped(out, value, true);
        xmlFree(value);
        out.append('"');
      }
      if (!node->children) {
        out.append("/>");
        return;
      }
      out.append('>');
      // Back through EmitChildren, so nesting is handled by the two functions calling each other.
      EmitChildren(out, node);
      out.append("</").append(name).append('>');
      return;
    }
    case XML_TEXT_NODE: {
      // Layout (blanks alone) breaks its lines as the file does; other text keeps its own.
      bool layout = crlf && node->content;
      // With CR LF files "\n  " is written as CR LF and two blanks, while "a\nb" keeps its bare
      // line feed.
      for (const xmlChar* c = node->content; layout && *c; ++c) layout = IsBlank(char(*c));
      AppendEscaped(out, node->content, false, layout);
      return;
    }
    case XML_CDATA_SECTION_NODE:
      // Written without escaping, as references mean nothing inside CDATA. SetText refuses this
      // kind of node, so the content is what was parsed.
      out.append("<![CDATA[").append(reinterpret_cast<const char*>(node->content)).append("]]>");
      return;
    case XML_COMMENT_NODE:
      out.append("<!--").append(reinterpret_cast<const char*>(node->content)).append("-->");
      return;
    case XML_PI_NODE:
      out.append("<?").append(reinterpret_cast<const char*>(node->name));
      if (node->content && *node->content) out.append(' ').append(reinterpret_cast<const char*>(node->content));
      out.append("?>");
      return;
    // The reference is kept by name instead of being replaced by the entity's text.
    case XML_ENTITY_REF_NODE: out.append('&').append(reinterpret_cast<const char*>(node->name)).append(';'); return;
    default: return;
  }
}

// Evaluates the expression with the given node as context. No match gives an empty list and clears
// the error, so a caller tells failure from absence by the error text.
QList<TOrvXmlNode> TOrvXmlState::Select(xmlNodePtr context, const QString& xpath, QString* error) {
  QList<TOrvXmlNode> result;
  if (!doc || !context) {
    if (error) *error = QStringLiteral("no document is loaded");
    return result;
  }
  xmlXPathContextPtr xpc = xmlXPathNewContext(doc);
  QString message;
  xpc->node = context;
  // Prefixes in the expression are resolved through this map, so they need not be those used in
  // the document.
  for (auto it = namespaces.cbegin(); it != namespaces.cend(); ++it)
    xmlXPathRegisterNs(xpc, X(it.key().toUtf8()), X(it.value().toUtf8()));
  // XPath errors carry their text only on the way to the thread's handler, which would print them.
  const xmlStructuredErrorFunc oldHandler = xmlStructuredError;
  void* const oldContext = xmlStructuredErrorContext;
  xmlSetStructuredErrorFunc(&message, &OnXPathError);
  xmlXPathObjectPtr object = xmlXPathEvalExpression(X(xpath.toUtf8()), xpc);
  // Put back right after the evaluation: the handler holds the address of the local message, which
  // is gone once this function returns.
  xmlSetStructuredErrorFunc(oldContext, oldHandler);
  if (!object) {
    if (error)
      *error = QStringLiteral("XPath \"%1\": %2").arg(xpath, message.isEmpty() ? QStringLiteral("invalid") : message);
  } else if (object->type != XPATH_NODESET) {
    // For example count(//a), which gives a number.
    if (error) *error = QStringLiteral("XPath \"%1\" does not select nodes").arg(xpath);
  } else if (object->nodesetval) {
    if (error) error->clear();
    for (int i = 0; i < object->nodesetval->nodeNr; ++i) {
      xmlNodePtr node = object->nodesetval->nodeTab[i];
      // Namespace nodes are copies the result owns.
      if (node && node->type != XML_NAMESPACE_DECL) result.append(Handle(node));
    }
  } else if (error) {
    error->clear();
  }
  if (object) xmlXPathFreeObject(object);
  xmlXPathFreeContext(xpc);
  return result;
}

// Makes an element that belongs to doc but stands in no tree; the caller must place it or add it
// to detached, or nothing frees it. Null for an invalid name.
xmlNodePtr TOrvXmlState::NewElement(const QString& namespaceUri, const QString& qualifiedName) {
  const QByteArray name = qualifiedName.toUtf8();
  if (!doc || xmlValidateQName(X(name), 0) != 0) return nullptr;
  const qsizetype colon = name.indexOf(':');
  const QByteArray prefix = colon < 0 ? QByteArray() : name.left(colon);
  const QByteArray local = colon < 0 ? name : name.mid(colon + 1);
  // A prefix needs a URI to stand for, and "xml" and "xmlns" are reserved by the namespace rules.
  if (!prefix.isEmpty() && (namespaceUri.isEmpty() || prefix == "xml" || prefix == "xmlns")) return nullptr;
  if (!IsXmlText(namespaceUri)) return nullptr;
  xmlNodePtr node = xmlNewDocNode(doc, nullptr, X(local), nullptr);
  if (!node) return nullptr;
  if (!namespaceUri.isEmpty())
    xmlSetNs(node, xmlNewNs(node, X(namespaceUri.toUtf8()), prefix.isEmpty() ? nullptr : X(prefix)));
  return node;
}

// A placed element drops the declaration its new place already makes, and an
// element in no namespace under a default one says xmlns="".
void TOrvXmlState::Reconcile(xmlNodePtr child) {
  xmlNsPtr own = child->nsDef;
  // Handles the simple case that NewElement produces: a single declaration, used by the element
  // itself. Others are left as they are.
  if (own && !own->next && child->ns == own && child->parent) {
    xmlNsPtr inScope = xmlSearchNs(doc, child->parent, own->prefix);
    // The prefix must lead to the same URI at the new place; if it means something else there, the
    // element keeps its own declaration.
    if (inScope && xmlStrEqual(inScope->href, own->href)) {
      // Nodes below point at the declaration too, so they are redirected before it is freed;
      // otherwise their ns would dangle.
      for (xmlNodePtr node = child; node;) {
        if (node->ns == own) node->ns = inScope;
        for (xmlAttrPtr a = node->type == XML_ELEMENT_NODE ? node->properties : nullptr; a; a = a->next)
          if (a->ns == own) a->ns = inScope;
        if (node->type == XML_ELEMENT_NODE && node->children) {
          node = node->children;
          continue;
        }
        while (node && node != child && !node->next) node = node->parent;
        node = node == child || !node ? nullptr : node->next;
      }
      child->nsDef = nullptr;
      xmlFreeNs(own);
    }
  }
  if (!child->ns && child->parent) {
    for (xmlNsPtr ns = child->nsDef; ns; ns = ns->next)
      if (!ns->prefix) return;
    xmlNsPtr inScope = xmlSearchNs(doc, child->parent, nullptr);
    // Without this the saved element would be read back into the default namespace of its
    // surroundings.
    if (inScope && inScope->href && *inScope->href) xmlNewNs(child, BAD_CAST "", nullptr);
  }
}

// Nodes ----------------------------------------------------------------------

namespace {
// Handles hold their node as an untyped pointer; this gives it its libxml2 type back.
xmlNodePtr N(void* node) { return static_cast<xmlNodePtr>(node); }
}  // namespace

TOrvXmlNode::TKind TOrvXmlNode::Kind() const {
  if (!m_node) return TKind::Null;
  switch (N(m_node)->type) {
    case XML_ELEMENT_NODE: return TKind::Element;
    case XML_ATTRIBUTE_NODE: return TKind::Attribute;
    case XML_TEXT_NODE: return TKind::Text;
    case XML_CDATA_SECTION_NODE: return TKind::CData;
    case XML_COMMENT_NODE: return TKind::Comment;
    case XML_PI_NODE: return TKind::ProcessingInstruction;
    case XML_ENTITY_REF_NODE: return TKind::EntityReference;
    // The document node also ends up here, although Name() calls it "#document".
    default: return TKind::Other;
  }
}

QString TOrvXmlNode::Name() const {
  if (!m_node) return {};
  const xmlNodePtr node = N(m_node);
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: return QString::fromUtf8(QualifiedName(node));
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE: return QStringLiteral("#document");
    // The target of an instruction or the name of the entity a reference stands for.
    default: return Q(node->name);
  }
}

QString TOrvXmlNode::LocalName() const {
  if (!m_node) return {};
  const xmlNodePtr node = N(m_node);
  return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE ? Q(node->name) : Name();
}

QString TOrvXmlNode::NamespaceUri() const {
  if (!m_node) return {};
  const xmlNodePtr node = N(m_node);
  if ((node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) && node->ns) return Q(node->ns->href);
  return {};
}

QString TOrvXmlNode::Text() const {
  if (!m_node) return {};
  // For an element this joins the text of all its descendants with entity references expanded, one
  // reason why CheckTree limits the expansion at load.
  return Taken(xmlNodeGetContent(N(m_node)));
}

bool TOrvXmlNode::SetText(const QString& text) {
  if (!m_node || !IsXmlText(text)) return false;
  const xmlNodePtr node = N(m_node);
  const QByteArray value = text.toUtf8();
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      // Replaced children are kept aside: handles to them stay valid.
      while (node->children) m_state->Detach(node->children);
      // Empty text leaves the element without children. The new text node has no span, so Save
      // writes it from the tree.
      if (!value.isEmpty()) xmlAddChild(node, xmlNewDocTextLen(m_state->doc, X(value), static_cast<int>(value.size())));
      m_state->Touch(node);
      return true;
    }
    case XML_ATTRIBUTE_NODE: {
      const xmlNodePtr owner = node->parent;
      // A removed attribute has no element any more, so there is nowhere to set its value.
      if (!owner) return false;
      xmlSetNsProp(owner, node->ns, node->name, X(value));
      m_state->EditedAttribute(owner, QualifiedName(node));
      return true;
    }
    case XML_TEXT_NODE:
      // libxml2 takes the content of a text node literally, so "&" needs no escaping here; that is
      // done on saving.
      xmlNodeSetContent(node, X(value));
      m_state->Touch(node);
      return true;
    // CDATA, comments, instructions and references keep their loaded content, which lets Serialize
    // write them without escaping.
    default: return false;
  }
}

bool TOrvXmlNode::HasAttribute(const QString& name) const {
  return m_node && N(m_node)->type == XML_ELEMENT_NODE && xmlHasNsProp(N(m_node), X(name.toUtf8()), nullptr);
}

QString TOrvXmlNode::Attribute(const QString& name, const QString& fallback) const {
  if (!m_node || N(m_node)->type != XML_ELEMENT_NODE) return fallback;
  xmlChar* value = xmlGetNoNsProp(N(m_node), X(name.toUtf8()));
  // The fallback is for a missing attribute; one that is present but empty gives "".
  return value ? Taken(value) : fallback;
}

bool TOrvXmlNode::SetAttribute(const QString& name, const QString& value) {
  const QByteArray key = name.toUtf8();
  // The name must have no colon, so prefixed attributes cannot be set here. Names starting with
  // "xmlns" are refused because declarations are not attributes in the tree.
  if (!m_node || N(m_node)->type != XML_ELEMENT_NODE || xmlValidateNCName(X(key), 0) != 0 || key.startsWith("xmlns") ||
      !IsXmlText(value))
    return false;
  if (!xmlSetNsProp(N(m_node), nullptr, X(key), X(value.toUtf8()))) return false;
  m_state->EditedAttribute(N(m_node), key);
  return true;
}

bool TOrvXmlNode::RemoveAttribute(const QString& name) {
  if (!m_node || N(m_node)->type != XML_ELEMENT_NODE) return false;
  xmlAttrPtr attribute = xmlHasNsProp(N(m_node), X(name.toUtf8()), nullptr);
  // With a DTD libxml2 may answer with the declaration of a default value, which is not an
  // attribute of this element and must not be unlinked.
  if (!attribute || attribute->type != XML_ATTRIBUTE_NODE) return false;
  m_state->Detach(reinterpret_cast<xmlNodePtr>(attribute));
  m_state->EditedAttribute(N(m_node), name.toUtf8());
  return true;
}

TOrvXmlNode TOrvXmlNode::Parent() const {
  if (!m_node) return {};
  xmlNodePtr parent = N(m_node)->parent;
  // The document itself is not offered as a parent, so climbing ends with a null handle above the
  // document element.
  if (!parent || parent->type == XML_DOCUMENT_NODE) return {};
  return TOrvXmlNode(m_state, parent);
}

QList<TOrvXmlNode> TOrvXmlNode::Children() const {
  QList<TOrvXmlNode> result;
  // An entity reference's children are the entity's, shared by every reference.
  if (!m_node || N(m_node)->type != XML_ELEMENT_NODE) return result;
  for (xmlNodePtr child = N(m_node)->children; child; child = child->next) result.append(TOrvXmlNode(m_state, child));
  return result;
}

TOrvXmlNode TOrvXmlNode::AppendChild(const TOrvXmlNode& child) { return InsertBefore(child, {}); }

// Moves the node itself, so the returned handle is the one passed in. It must be an element root
// from detached: new from CreateElement, or taken out with Remove first. A null `before` appends;
// otherwise it must be a child of this element.
TOrvXmlNode TOrvXmlNode::InsertBefore(const TOrvXmlNode& child, const TOrvXmlNode& before) {
  if (!m_node || !child.m_node || child.m_state != m_state || N(m_node)->type != XML_ELEMENT_NODE) return {};
  const xmlNodePtr parent = N(m_node);
  const xmlNodePtr node = N(child.m_node);
  if (node->type != XML_ELEMENT_NODE || node->parent || !m_state->detached.count(node)) return {};
  if (before.m_node && N(before.m_node)->parent != parent) return {};
  for (xmlNodePtr up = parent; up; up = up->parent)
    if (up == node) return {};  // into its own subtree
  // From here on the tree owns the node; left in the set, it would be freed twice by Clear.
  m_state->detached.erase(node);
  // A node that comes back is written anew: its old bytes may rely on declarations of its old place.
  for (xmlNodePtr n = node; n;) {
    n->_private = nullptr;
    if (n->children && n->type == XML_ELEMENT_NODE) {
      n = n->children;
      continue;
    }
    while (n && n != node && !n->next) n = n->parent;
    n = n == node || !n ? nullptr : n->next;
  }
  if (before.m_node)
    xmlAddPrevSibling(N(before.m_node), node);
  else
    xmlAddChild(parent, node);
  // After linking, as it looks up the namespaces in scope through the new parent.
  m_state->Reconcile(node);
  m_state->Touch(parent);
  return child;
}

namespace {

// The blanks that open the last line of a text node's run of white space, or
// nullopt when the node is no such run (an element on the same line as its neighbour).
std::optional<QByteArray> LineIndent(const xmlNode* text) {
  if (!text || text->type != XML_TEXT_NODE || !text->content) return std::nullopt;
  const QByteArray content(reinterpret_cast<const char*>(text->content));
  const qsizetype lineFeed = content.lastIndexOf('\n');
  // No line feed means that the blanks merely separate two things on one line. For "\n\n    " the
  // part after the last line feed, four blanks, is the answer.
  if (lineFeed < 0) return std::nullopt;
  for (char c : content)
    if (!IsBlank(c)) return std::nullopt;
  return content.mid(lineFeed + 1);
}

// The indentation of an element: the blanks on its line before it; "" for the document element.
std::optional<QByteArray> ElementIndent(const xmlNode* element) {
  if (!element->parent || element->parent->type == XML_DOCUMENT_NODE) return QByteArray();
  return LineIndent(element->prev);
}

// Links without merging neighbouring texts as libxml2's own calls do: a loaded
// text node must keep the content its bytes say.
void LinkLast(xmlNodePtr parent, xmlNodePtr node) {
  // Sets the links by hand; the caller must pass a node that stands in no tree, and the parent's
  // last pointer has to follow or later appends would lose it.
  node->parent = parent;
  node->doc = parent->doc;
  node->next = nullptr;
  node->prev = parent->last;
  if (parent->last) parent->last->next = node;
  else parent->children = node;
  parent->last = node;
}

// `next` must already have a parent, as the new node takes its place in that parent's list.
void LinkBefore(xmlNodePtr next, xmlNodePtr node) {
  node->parent = next->parent;
  node->doc = next->doc;
  node->next = next;
  node->prev = next->prev;
  if (next->prev) next->prev->next = node;
  else next->parent->children = node;
  next->prev = node;
}

}  // namespace

// Appends so that the child gets a line of its own, indented like its siblings. Given an <a>
// holding "\n  ", <b/> and "\n", a new <c/> lands between <b/> and the last "\n", with "\n  " put
// in front of it.
TOrvXmlNode TOrvXmlNode::AppendChildIndented(const TOrvXmlNode& child) {
  if (!m_node || N(m_node)->type != XML_ELEMENT_NODE) return {};
  const xmlNodePtr parent = N(m_node);
  // Null when this element shares its line with something before it; its end tag then has no
  // indentation to copy.
  const std::optional<QByteArray> own = ElementIndent(parent);
  std::optional<QByteArray> indent;
  // The last element child sets the pattern; comments and text behind it are passed over.
  for (xmlNodePtr c = parent->last; c && !indent; c = c->prev)
    if (c->type == XML_ELEMENT_NODE) {
      indent = LineIndent(c->prev);
      if (!indent) return AppendChild(child);  // its children share a line: so does the new one
    }
  if (!indent) {
    if (!own) return AppendChild(child);
    // No element child to copy: one step deeper than this element, the step its own parent took.
    QByteArray step("  ");
    // With this element at two tabs and its parent at one, the step is one tab. The default of two
    // blanks stays when the parent's indentation is unknown or not the start of this one's.
    if (parent->parent && parent->parent->type == XML_ELEMENT_NODE)
      if (const std::optional<QByteArray> outer = ElementIndent(parent->parent);
          outer && own->startsWith(*outer) && own->size() > outer->size())
        step = own->mid(outer->size());
    indent = *own + step;
  }
  // The white space before the end tag, if it is on a line of its own. The child goes in front of
  // it, so the end tag keeps its place.
  const xmlNodePtr closing = parent->last && LineIndent(parent->last) ? parent->last : nullptr;
  if (!closing && !own) return AppendChild(child);
  // Does all the checks, and marks the parent dirty, so the line breaks linked below need no Touch
  // of their own.
  if (!InsertBefore(child, closing ? TOrvXmlNode(m_state, closing) : TOrvXmlNode())) return {};
  const xmlNodePtr node = N(child.m_node);
  const QByteArray lineBreak = "\n" + *indent;
  LinkBefore(node, xmlNewDocTextLen(m_state->doc, X(lineBreak), static_cast<int>(lineBreak.size())));
  // Nothing separated the last child from the end tag yet: <a/> at the margin becomes <a>, "\n  ",
  // the child, "\n", </a>.
  if (!closing) {
    const QByteArray end = "\n" + *own;
    LinkLast(parent, xmlNewDocTextLen(m_state->doc, X(end), static_cast<int>(end.size())));
  }
  // A new element's own children go on lines of their own below it.
  QList<xmlNodePtr> grandChildren;
  for (xmlNodePtr c = node->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) return child;  // text inside: the element is a value, left as it is
    grandChildren.append(c);
  }
  for (xmlNodePtr c : grandChildren) {
    xmlUnlinkNode(c);
    m_state->detached.insert(c);
    TOrvXmlNode(m_state, node).AppendChildIndented(TOrvXmlNode(m_state, c));
  }
  return child;
}

bool TOrvXmlNode::Remove() {
  if (!m_node) return false;
  const xmlNodePtr node = N(m_node);
  const xmlNodePtr parent = node->parent;
  // The document element and nodes already taken out cannot be removed.
  if (!parent || parent->type != XML_ELEMENT_NODE) return false;
  if (node->type == XML_ATTRIBUTE_NODE) {
    const QByteArray name = QualifiedName(node);
    m_state->Detach(node);
    m_state->EditedAttribute(parent, name);
    return true;
  }
  // The node and its subtree stay alive, so the handle can be read on or, for an element, passed
  // to InsertBefore. White space around its old place remains.
  m_state->Detach(node);
  m_state->Touch(parent);
  return true;
}

QList<TOrvXmlNode> TOrvXmlNode::SelectNodes(const QString& xpath, QString* error) const {
  if (!m_state) {
    if (error) *error = QStringLiteral("no node");
    return {};
  }
  return m_state->Select(N(m_node), xpath, error);
}

TOrvXmlNode TOrvXmlNode::SelectSingleNode(const QString& xpath, QString* error) const {
  const QList<TOrvXmlNode> nodes = SelectNodes(xpath, error);
  // An empty result and a failed expression both give a null handle; the error tells them apart.
  return nodes.isEmpty() ? TOrvXmlNode() : nodes.first();
}

// Documents ------------------------------------------------------------------

TOrvXmlDocument::TOrvXmlDocument() : m_state(std::make_unique<TOrvXmlState>()) {}
// Defined here, where TOrvXmlState is a complete type, as its unique_ptr requires. It frees all
// nodes, so handles must not outlive the document.
TOrvXmlDocument::~TOrvXmlDocument() = default;

bool TOrvXmlDocument::LoadFromBytes(const QByteArray& bytes, TOrvXmlError* error) {
  // The parser works out the encoding from the byte order mark or the declaration.
  return m_state->Load(bytes, false, error);
}

bool TOrvXmlDocument::LoadFromText(const QString& text, TOrvXmlError* error) {
  return m_state->Load(text.toUtf8(), true, error);
}

bool TOrvXmlDocument::LoadFromFile(const QString& fileName, TOrvXmlError* error) {
  QByteArray bytes;
  QString reason;
  if (!ReadRegularFile(fileName, bytes, reason)) {
    // An unreadable file empties the document just as a malformed one does, so an old tree is
    // never mistaken for the new file.
    m_state->Clear();
    if (error) *error = {reason, 0, 0, {}};
    return false;
  }
  return m_state->Load(bytes, false, error);
}

bool TOrvXmlDocument::ReadFileBytes(const QString& fileName, QByteArray& bytes, QString& reason) {
  return ReadRegularFile(fileName, bytes, reason);
}

bool TOrvXmlDocument::IsLoaded() const { return m_state->doc != nullptr; }

void TOrvXmlDocument::SetKeepLayout(bool keep) { m_state->keepLayout = keep; }

void TOrvXmlDocument::SetSelectionNamespaces(const QMap<QString, QString>& prefixToUri) {
  m_state->namespaces = prefixToUri;
}

const QMap<QString, QString>& TOrvXmlDocument::SelectionNamespaces() const { return m_state->namespaces; }

TOrvXmlNode TOrvXmlDocument::DocumentElement() const {
  return m_state->doc ? m_state->Handle(xmlDocGetRootElement(m_state->doc)) : TOrvXmlNode();
}

// Starts a new document in place of the current one and returns its root. An invalid name leaves
// the document empty.
TOrvXmlNode TOrvXmlDocument::CreateDocumentElement(const QString& namespaceUri, const QString& qualifiedName) {
  InitLibrary();
  const QMap<QString, QString> namespaces = m_state->namespaces;
  m_state->Clear();
  m_state->namespaces = namespaces;
  m_state->doc = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr root = m_state->NewElement(namespaceUri, qualifiedName);
  if (!root) {
    m_state->Clear();
    return {};
  }
  xmlDocSetRootElement(m_state->doc, root);
  // There are no source bytes, so saving goes through libxml2.
  m_state->modified = true;
  return m_state->Handle(root);
}

TOrvXmlNode TOrvXmlDocument::CreateElement(const QString& namespaceUri, const QString& qualifiedName) {
  xmlNodePtr node = m_state->NewElement(namespaceUri, qualifiedName);
  if (!node) return {};
  // Owned by the detached set until InsertBefore places it, so an element that is never used is
  // still freed.
  m_state->detached.insert(node);
  return m_state->Handle(node);
}

QList<TOrvXmlNode> TOrvXmlDocument::SelectNodes(const QString& xpath, QString* error) const {
  // The document node is the context. With nothing loaded it is null, which Select reports as an
  // error.
  return m_state->Select(reinterpret_cast<xmlNodePtr>(m_state->doc), xpath, error);
}

TOrvXmlNode TOrvXmlDocument::SelectSingleNode(const QString& xpath, QString* error) const {
  const QList<TOrvXmlNode> nodes = SelectNodes(xpath, error);
  return nodes.isEmpty() ? TOrvXmlNode() : nodes.first();
}

// Stays true after a save; a load, not SaveToBytes or SaveToFile, resets it.
bool TOrvXmlDocument::IsModified() const { return m_state->modified; }

// Changes with each edit, load or clearing, so a caller can compare it with a remembered value to
// see whether cached results still apply.
quint64 TOrvXmlDocument::Revision() const { return m_state->revision; }

QByteArray TOrvXmlDocument::SaveToBytes() const { return m_state->Save(); }

bool TOrvXmlDocument::SaveToFile(const QString& fileName, QString* error) const {
  if (!m_state->doc) {
    if (error) *error = QStringLiteral("%1: no document to save").arg(fileName);
    return false;
  }
  // Writes to a temporary file that replaces the target at commit, so a failure before that leaves
  // the old file as it was.
  QSaveFile file(fileName);
  const QByteArray bytes = SaveToBytes();
  // commit() renames even after a failed flush (a full disc): check the flush first.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
    if (error) *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
    return false;
  }
  return true;
}

std::unique_ptr<TOrvXmlDocument> NewXMLDocument() { return std::make_unique<TOrvXmlDocument>(); }
