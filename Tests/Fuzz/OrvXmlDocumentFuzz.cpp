// The XML document service on arbitrary bytes: a load answers or fails with a
// reason; a loaded document saves to its own bytes untouched, and edited to
// bytes that load again with the edits in them.
#include "OrvFuzz.h"

#include "Core/Sdk/OrvXmlDocument.h"

#include <cstdint>

namespace {

const QString kNs = QStringLiteral("urn:orvanto:fuzz");
// Raw line breaks and tabs in an attribute are normalized to spaces by an XML parser, so this
// value comes back unchanged only if they are written as character references.
const QString kValue = QStringLiteral("a&<\"\r\n\t\u00e9");

// Edits a loaded document in place, saves it and looks for the edits in a reload. The input serves
// just for the fault report. Removal comes last and must spare the nodes edited before it.
void CheckEdits(TOrvXmlDocument& doc, const QByteArray& input) {
  QString error;
  QList<TOrvXmlNode> elements = doc.SelectNodes(QStringLiteral("//*"), &error);
  if (!error.isEmpty()) OrvFuzzFail("XPath over a loaded document", error, input);
  // Every string value, entities expanded: bounded by the load.
  for (const TOrvXmlNode& node : doc.SelectNodes(QStringLiteral("//node() | //@*"))) (void)node.Text();

  TOrvXmlNode root = doc.DocumentElement();
  if (!root.SetAttribute(QStringLiteral("fz"), kValue)) OrvFuzzFail("attribute refused", {}, input);
  // In document order the last element has no child elements, so setting its text cannot drop
  // another element chosen here. In a document with one element it is the root, whose text is left
  // alone.
  TOrvXmlNode last = elements.last();
  const bool lastIsRoot = last == root;
  if (!lastIsRoot) {
    if (!last.SetText(kValue)) OrvFuzzFail("text refused", {}, input);
  }
  TOrvXmlNode added = doc.CreateElement(kNs, QStringLiteral("f:added"));
  added.SetText(QStringLiteral("new"));
  // Of five elements this takes index 2. Of two it takes index 1, which is also the last element,
  // so the text is set before the child is appended.
  TOrvXmlNode host = elements.size() > 1 ? elements[elements.size() / 2] : root;
  if (host.AppendChild(added).IsNull()) OrvFuzzFail("append refused", {}, input);
  // With three elements the host is elements[1] itself and nothing is removed; with four the host
  // is index 2 and elements[1] can go.
  if (elements.size() > 2 && elements[1] != last && elements[1] != host) {
    bool containsHost = false;
    // Both walks start at the node itself and climb to the top. Despite its name the flag covers
    // the last element too: removing an ancestor of either would take an edit along with it.
    for (TOrvXmlNode up = host; up; up = up.Parent()) containsHost = containsHost || up == elements[1];
    for (TOrvXmlNode up = last; up; up = up.Parent()) containsHost = containsHost || up == elements[1];
    if (!containsHost) elements[1].Remove();
  }

  const QByteArray saved = doc.SaveToBytes();
  TOrvXmlDocument again;
  TOrvXmlError loadError;
  if (!again.LoadFromBytes(saved, &loadError))
    OrvFuzzFail("an edited document saved to bytes that do not load",
                loadError.Text() + QLatin1Char('\n') + QString::fromUtf8(saved), input);
  if (again.DocumentElement().Attribute(QStringLiteral("fz")) != kValue)
    OrvFuzzFail("the edited attribute did not come back", QString::fromUtf8(saved), input);
  // XPath matches the namespace and not the prefix, so g finds the element created as f:added.
  again.SetSelectionNamespaces({{QStringLiteral("g"), kNs}});
  const TOrvXmlNode found = again.SelectSingleNode(QStringLiteral("//g:added"));
  if (found.IsNull() || found.Text() != QStringLiteral("new"))
    OrvFuzzFail("the added element did not come back", QString::fromUtf8(saved), input);
  if (again.SaveToBytes() != saved) OrvFuzzFail("an untouched reload saves differently", {}, input);
}

}  // namespace

bool OrvFuzzOne(const QByteArray& input) {
  TOrvXmlDocument doc;
  TOrvXmlError error;
  if (!doc.LoadFromBytes(input, &error)) {
    if (error.reason.isEmpty()) OrvFuzzFail("a failed load without a reason", error.Text(), input);
    if (doc.IsLoaded()) OrvFuzzFail("a failed load kept a document", error.Text(), input);
    return false;
  }
  // Must come before CheckEdits, which changes the document.
  if (doc.SaveToBytes() != input) OrvFuzzFail("an untouched document saves differently", {}, input);
  CheckEdits(doc, input);

  // The same as text a program printed.
  const QString text = QString::fromUtf8(input);
  // Decoding replaces invalid UTF-8, so the text can differ from the input and is compared with
  // its own encoding. A refusal here is no fault, and the result stays true because the bytes
  // loaded.
  TOrvXmlDocument fromText;
  if (fromText.LoadFromText(text, &error)) {
    if (fromText.SaveToBytes() != text.toUtf8()) OrvFuzzFail("untouched text saves differently", {}, input);
    CheckEdits(fromText, input);
  }
  return true;
}

// The answer is dropped, since a fault has already aborted the process by then.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
