#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

// The host's XML document service: load, query with XPath 1.0, edit, save.
// A save writes the loaded bytes back unchanged except where they were
// edited: comments, attribute order and quotes, white space, line breaks and
// redundant declarations such as xmlns="" stay as they stood. No external
// entity or DTD is ever read, and internal entities, size and nesting are
// bounded (see docs/xml.md).

struct TOrvXmlState;

// Why a text did not load. line and column count from 1 (0 when the file
// itself could not be read); sourceLine is that line of the input.
struct ORVCORE_EXPORT TOrvXmlError {
  QString reason;
  int line = 0;
  int column = 0;
  QString sourceLine;

  // "line 3, column 7: reason", or the reason alone without a line.
  QString Text() const;
};

// A node of a document: a small handle, valid while its document lives and
// holds the node (a node removed from the tree stays valid until the
// document is freed or loads again). A default handle is null.
class ORVCORE_EXPORT TOrvXmlNode {
public:
  enum class TKind { Null, Element, Attribute, Text, CData, Comment, ProcessingInstruction, EntityReference, Other };

  TOrvXmlNode() = default;
  bool IsNull() const { return m_node == nullptr; }
  explicit operator bool() const { return m_node != nullptr; }
  bool operator==(const TOrvXmlNode& other) const { return m_node == other.m_node; }
  TKind Kind() const;

  // "def:Key" as written; LocalName "Key"; the namespace of the element or attribute.
  QString Name() const;
  QString LocalName() const;
  QString NamespaceUri() const;

  // The XPath string value: an element's text with all its descendants', an attribute's value.
  QString Text() const;
  // An element's children become this one text; an attribute takes it as its value.
  // False for other nodes and for characters XML cannot hold.
  bool SetText(const QString& text);

  // Attributes without a namespace, by name ("Condition").
  bool HasAttribute(const QString& name) const;
  QString Attribute(const QString& name, const QString& fallback = {}) const;
  bool SetAttribute(const QString& name, const QString& value);
  bool RemoveAttribute(const QString& name);

  TOrvXmlNode Parent() const;
  // Every child node in order: elements, texts, comments ...
  QList<TOrvXmlNode> Children() const;
  // Appends an element made by CreateElement (or removed before) as the last
  // child of this element, or before `before`, one of its children. Answers the child, or null when refused.
  TOrvXmlNode AppendChild(const TOrvXmlNode& child);
  TOrvXmlNode InsertBefore(const TOrvXmlNode& child, const TOrvXmlNode& before);
  // Appends as AppendChild does, laid out as the file is: on a line of its own
  // after the last child, indented as its element siblings (one step deeper
  // than this element when it has none), with this element's closing tag on
  // the line after; element children of the new element are laid out the same
  // way inside it. Where this element's children share a line, it is AppendChild.
  TOrvXmlNode AppendChildIndented(const TOrvXmlNode& child);
  // Takes the node out of the tree; the document element and the prolog stay.
  bool Remove();

  // XPath 1.0 from this node, with the prefixes bound by SetSelectionNamespaces.
  // An expression that does not compile, or does not give nodes, answers
  // nothing and sets *error.
  QList<TOrvXmlNode> SelectNodes(const QString& xpath, QString* error = nullptr) const;
  TOrvXmlNode SelectSingleNode(const QString& xpath, QString* error = nullptr) const;

private:
  friend class TOrvXmlDocument;
  friend struct TOrvXmlState;
  TOrvXmlNode(TOrvXmlState* state, void* node) : m_state(state), m_node(node) {}
  TOrvXmlState* m_state = nullptr;
  void* m_node = nullptr;
};

class ORVCORE_EXPORT TOrvXmlDocument {
public:
  // Limits of what loads; beyond them a load fails with a reason.
  static constexpr qint64 MaxSize = 256LL * 1024 * 1024;
  static constexpr int MaxElementDepth = 1024;
  // Bytes of text all entity references of a document may expand to, together.
  static constexpr qint64 MaxEntityExpansion = 1024 * 1024;

  TOrvXmlDocument();
  ~TOrvXmlDocument();
  TOrvXmlDocument(const TOrvXmlDocument&) = delete;
  TOrvXmlDocument& operator=(const TOrvXmlDocument&) = delete;

  // Bytes as a file holds them: the mark or declaration names the encoding.
  bool LoadFromBytes(const QByteArray& bytes, TOrvXmlError* error = nullptr);
  // Text already decoded (a program's output): an encoding declaration is not followed.
  bool LoadFromText(const QString& text, TOrvXmlError* error = nullptr);
  // A regular file of at most MaxSize bytes; anything else is refused without being opened for long.
  bool LoadFromFile(const QString& fileName, TOrvXmlError* error = nullptr);
  // The bytes LoadFromFile would parse, under the same checks (a reader of its own parses them).
  static bool ReadFileBytes(const QString& fileName, QByteArray& bytes, QString& reason);
  bool IsLoaded() const;
  // Off before a load for a document only read: the bytes of each element are
  // not mapped (a large file loads faster), and a save writes the tree whole.
  void SetKeepLayout(bool keep);

  // Prefix to namespace for XPath ("def" -> the MSBuild project namespace).
  void SetSelectionNamespaces(const QMap<QString, QString>& prefixToUri);
  const QMap<QString, QString>& SelectionNamespaces() const;

  TOrvXmlNode DocumentElement() const;
  // Starts an empty document with this element; answers it, null for a name XML refuses.
  TOrvXmlNode CreateDocumentElement(const QString& namespaceUri, const QString& qualifiedName);
  // A new element outside the tree, to place with AppendChild or InsertBefore.
  TOrvXmlNode CreateElement(const QString& namespaceUri, const QString& qualifiedName);

  QList<TOrvXmlNode> SelectNodes(const QString& xpath, QString* error = nullptr) const;
  TOrvXmlNode SelectSingleNode(const QString& xpath, QString* error = nullptr) const;

  bool IsModified() const;
  // Changes with every load and every edit, never the same for two documents
  // of the process: what a cache built from a document holds is current while
  // this is the number it was built at.
  quint64 Revision() const;
  // The document's bytes: as loaded, with the edits.
  QByteArray SaveToBytes() const;
  // Replaces the file whole (a temporary file renamed over it).
  bool SaveToFile(const QString& fileName, QString* error = nullptr) const;

private:
  std::unique_ptr<TOrvXmlState> m_state;
};

// The document factory packages call.
ORVCORE_EXPORT std::unique_ptr<TOrvXmlDocument> NewXMLDocument();
