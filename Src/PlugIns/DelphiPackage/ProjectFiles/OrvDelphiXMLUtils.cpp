/*
 * Reads and edits values in XML documents through XPath queries, and loads and writes the
 * documents themselves. A query template becomes a query in GetXPath, the Select functions run it
 * and keep elements alone, and the Get and Update functions convert between node text and typed
 * values. An empty query means "nothing selected" all along this path, so a refused name ends as a
 * default value or an unchanged document. Queries the engine refuses, files that fail to load or
 * save and text XML cannot hold are raised as EOrvDelphiXmlError instead.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

// Texts beyond the "%s" places are dropped, and places beyond the texts keep their "%s". The first
// surplus text is still checked for unsafe characters before the loop ends, so it can empty the
// query too.
QString GetXPath(const QString& xpathTemplate, const QStringList& texts) {
  static const QString kUnsafe = QStringLiteral("'\"[]");
  QString result;
  qsizetype from = 0;
  for (const QString& text : texts) {
    for (QChar c : text)
      if (kUnsafe.contains(c)) return QString();
    // The search runs over the template and resumes behind the place just filled, so a "%s" inside
    // an inserted text stays literal.
    const qsizetype at = xpathTemplate.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    result += xpathTemplate.mid(from, at - from) + text;
    from = at + 2;
  }
  return result + xpathTemplate.mid(from);
}

namespace {

// An XPath query can also select attributes or text nodes; these are passed over, and a null node
// comes back when no element is left.
TOrvXmlNode FirstElement(const QList<TOrvXmlNode>& nodes) {
  for (const TOrvXmlNode& node : nodes)
    if (node.Kind() == TOrvXmlNode::TKind::Element) return node;
  return {};
}

void Raise(const QString& error) { throw EOrvDelphiXmlError(error); }

}  // namespace

TOrvXmlNode SelectFirstElement(const TOrvXmlDocument& doc, const QString& xpath) {
  // GetXPath answers an unsafe text with an empty query; it stops here and does not reach the
  // engine, where a refusal would raise.
  if (xpath.isEmpty()) return {};
  QString error;
  const QList<TOrvXmlNode> nodes = doc.SelectNodes(xpath, &error);
  if (!error.isEmpty()) Raise(error);
  return FirstElement(nodes);
}

TOrvXmlNode SelectFirstElement(const TOrvXmlNode& from, const QString& xpath) {
  if (xpath.isEmpty() || from.IsNull()) return {};
  QString error;
  const QList<TOrvXmlNode> nodes = from.SelectNodes(xpath, &error);
  if (!error.isEmpty()) Raise(error);
  return FirstElement(nodes);
}

QList<TOrvXmlNode> SelectElements(const TOrvXmlDocument& doc, const QString& xpath) {
  QList<TOrvXmlNode> elements;
  if (xpath.isEmpty()) return elements;
  QString error;
  const QList<TOrvXmlNode> nodes = doc.SelectNodes(xpath, &error);
  if (!error.isEmpty()) Raise(error);
  for (const TOrvXmlNode& node : nodes)
    if (node.Kind() == TOrvXmlNode::TKind::Element) elements << node;
  return elements;
}

// Case is ignored but blanks are not trimmed: "TRUE" is true, while " true", "yes" and "-1" are
// all false.
bool XmlTextToBool(const QString& text) {
  const QString lower = text.toLower();
  return lower == QLatin1String("1") || lower == QLatin1String("true");
}

// The sign is taken off first, then the base prefix, so "-$10" gives -16. `ok` is written on every
// path and must not be null.
int XmlTextToInt(const QString& text, bool* ok) {
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('-'))) {
    negative = true;
    t.remove(0, 1);
  }
  int base = 10;
  if (t.startsWith(QLatin1Char('$'))) {
    base = 16;
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t.remove(0, 2);
  }
  // Signs and blanks inside the digits are not numbers.
  if (t.isEmpty() || !t[0].isLetterOrNumber()) {
    *ok = false;
    return 0;
  }
  // Parsed in 64 bits so that values outside int can be seen and refused instead of wrapping:
  // "$FFFFFFFF" is 4294967295 and fails.
  const qlonglong value = t.toLongLong(ok, base);
  // The digits carry no sign here, and the negative range reaches one further: "-2147483648"
  // passes, "2147483648" does not.
  if (!*ok || value > qlonglong(INT_MAX) + (negative ? 1 : 0)) {
    *ok = false;
    return 0;
  }
  return int(negative ? -value : value);
}

QString BooleanToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The default stands in both for a missing element and for text that is not a number.
int GetIntNodeValue(const TOrvXmlDocument& doc, const QString& xpath, int defaultValue) {
  const TOrvXmlNode node = SelectFirstElement(doc, xpath);
  if (!node) return defaultValue;
  bool ok = false;
  const int value = XmlTextToInt(node.Text(), &ok);
  return ok ? value : defaultValue;
}

// The default covers a missing element alone; one with unrecognised text reads as false, unlike in
// GetIntNodeValue.
bool GetBooleanNodeValue(const TOrvXmlDocument& doc, const QString& xpath, bool defaultValue) {
  const TOrvXmlNode node = SelectFirstElement(doc, xpath);
  return node ? XmlTextToBool(node.Text()) : defaultValue;
}

QString GetStringNodeValue(const TOrvXmlDocument& doc, const QString& xpath, const QString& defaultValue) {
  const TOrvXmlNode node = SelectFirstElement(doc, xpath);
  return node ? node.Text() : defaultValue;
}

void GetStringListNodeValue(const TOrvXmlDocument& doc, const QString& xpath, QStringList& list) {
  for (const TOrvXmlNode& node : SelectElements(doc, xpath))
    list << node.Attribute(QStringLiteral("Name")) + QLatin1Char('=') + node.Text();
}

// A missing element, or an `a` or `b` that GetXPath refuses, leaves the document unchanged without
// an error; only text the node rejects raises.
void UpdateStringNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b,
                      const QString& value) {
  TOrvXmlNode node = SelectFirstElement(doc, GetXPath(xpathTemplate, a, b));
  if (node && !node.SetText(value)) Raise(QStringLiteral("The text \"%1\" cannot be held in XML").arg(value));
}

void UpdateIntNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b, int value) {
  UpdateStringNode(doc, xpathTemplate, a, b, QString::number(value));
}

// The caller picks the spelling the file uses, 1/0 or True/False; XmlTextToBool reads both back.
void UpdateBoolNode(TOrvXmlDocument& doc, const QString& xpathTemplate, const QString& a, const QString& b, bool value,
                    bool numeric) {
  UpdateStringNode(doc, xpathTemplate, a, b,
                   numeric ? QString(value ? QLatin1Char('1') : QLatin1Char('0')) : BooleanToText(value));
}

std::unique_ptr<TOrvXmlDocument> LoadXmlDocument(const QString& fileName, const QString& errorPrefix,
                                                 bool bindMsBuild) {
  auto doc = NewXMLDocument();
  TOrvXmlError error;
  if (!doc->LoadFromFile(fileName, &error)) Raise(errorPrefix + error.Text());
  if (bindMsBuild) doc->SetSelectionNamespaces({{QStringLiteral("def"), kMsBuildNamespace}});
  return doc;
}

void WriteDocumentToFile(const TOrvXmlDocument& doc, const QString& fileName) {
  static const QByteArray kBom("\xEF\xBB\xBF");
  QByteArray bytes = doc.SaveToBytes();
  // A document loaded with its mark keeps it; never write two.
  if (!bytes.startsWith(kBom)) bytes.prepend(kBom);
  // QSaveFile writes to a temporary file until commit(), so a failure before that leaves the
  // existing file as it was.
  QSaveFile file(fileName);
  // commit() renames even after a failed flush (a full disc): check the flush first.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
    Raise(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
}

// `ext` brings its own dot, and an empty one strips the extension. A dot counts only behind the
// last separator: in "C:\a.b\file" the dot is at 4 and the separator at 6, so `ext` is appended.
QString ChangeFileExt(const QString& fileName, const QString& ext) {
  const qsizetype folder = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return (dot > folder ? fileName.left(dot) : fileName) + ext;
}

std::unique_ptr<TOrvXmlDocument> LoadSettingsDocument(const QString& fileName, bool bindMsBuild) {
  if (!QFileInfo::exists(fileName)) return nullptr;
  return LoadXmlDocument(fileName, QStringLiteral("Error loading settings file : "), bindMsBuild);
}
