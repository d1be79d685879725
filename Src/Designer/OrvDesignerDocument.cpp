/*
 * Holds the open project and changes it in two ways. Tree edits turn the project into text,
 * rearrange the XML nodes and load the result as a new project; value edits work on the live
 * objects. Both take the old text beforehand and end in Touch, which records the undo step, gives
 * the state a new revision and tells the views. After a tree edit or an undo the former project
 * object is gone, so callers should hold paths and look actions up again instead of keeping
 * pointers.
 */
#include "Designer/OrvDesignerDocument.h"

#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <pugixml.hpp>

#include <functional>

#include <sstream>

namespace {

// As the loader parses: CR kept in values, blank-only values kept.
constexpr unsigned kParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

// Text that is well formed but has another root element is refused too, so callers can rely on a
// project element being there.
bool Parse(pugi::xml_document& doc, const QByteArray& text) {
  return doc.load_buffer(text.constData(), static_cast<size_t>(text.size()), kParseOptions, pugi::encoding_utf8) &&
         QLatin1String(doc.document_element().name()) == QLatin1String("project");
}

QByteArray Write(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return QByteArray::fromStdString(out.str());
}

// Counts action elements and no other siblings, which keeps the indexes in line with the paths. A
// negative or too large index gives a null node.
pugi::xml_node NthAction(const pugi::xml_node& list, int index) {
  int i = 0;
  for (pugi::xml_node node : list.children("action"))
    if (i++ == index) return node;
  return {};
}

int ActionCount(const pugi::xml_node& list) {
  int n = 0;
  for ([[maybe_unused]] pugi::xml_node node : list.children("action")) ++n;
  return n;
}

// Walks one level per index: {1, 0} is the first child of the second top-level action. An empty
// path gives a null node, which callers treat as not found. An action without children has a null
// list, in which the next lookup simply finds nothing.
pugi::xml_node NodeAt(const pugi::xml_document& doc, const TOrvActionPath& path) {
  pugi::xml_node node;
  pugi::xml_node list = doc.document_element().child("actions");
  for (int index : path) {
    node = NthAction(list, index);
    if (!node) return {};
    list = node.child("actions");
  }
  return node;
}

// The <actions> list a node's children go into, made when missing.
pugi::xml_node ChildList(pugi::xml_node action) {
  pugi::xml_node list = action.child("actions");
  return list ? list : action.append_child("actions");
}

// An <actions> list left empty by a move is dropped, as the project writes none.
void DropIfEmpty(pugi::xml_node list) {
  // The parent check spares the top-level list, which sits under the project element and stays
  // even when empty.
  if (list && QLatin1String(list.parent().name()) == QLatin1String("action") && !list.child("action"))
    list.parent().remove_child(list);
}

int IndexOf(const pugi::xml_node& node) {
  int i = 0;
  for (pugi::xml_node n = node.previous_sibling("action"); n; n = n.previous_sibling("action")) ++i;
  return i;
}

// The actions are added to the caller's holder, which is there only to be written out as project
// text.
QByteArray ProjectText(const QList<TOrvAction*>& actions, TOrvProject& holder) {
  for (TOrvAction* a : actions) holder.AddAction(a);
  return holder.SaveToText();
}

}  // namespace

TOrvDesignerDocument::TOrvDesignerDocument(const TOrvActionService& actions, QObject* parent)
    : QObject(parent), m_actions(actions), m_project(std::make_unique<TOrvProject>()) {}

TOrvDesignerDocument::~TOrvDesignerDocument() = default;

QByteArray TOrvDesignerDocument::Text() const { return m_project->SaveToText(); }

// The revision counter itself is not reset. That does no harm, because with the undo list cleared
// no older revision can come back.
void TOrvDesignerDocument::New() {
  m_project = std::make_unique<TOrvProject>();
  m_fileName.clear();
  m_undo.clear();
  m_revision = m_savedRevision = 0;
  emit Changed();
}

// Replaces the project only after a successful load. It leaves the undo list, the revisions and
// the Changed signal to its callers, since an edit and an undo treat them differently.
bool TOrvDesignerDocument::Load(const QByteArray& text, QString* error, QStringList* warnings) {
  auto project = std::make_unique<TOrvProject>();
  const QString name = m_fileName.isEmpty() ? QStringLiteral("(new project)") : m_fileName;
  if (!project->LoadFromText(text, name, m_actions, error, warnings)) return false;
  m_project = std::move(project);
  return true;
}

bool TOrvDesignerDocument::Open(const QString& fileName, QString* error, QStringList* warnings) {
  // Loaded aside, so a file that does not load leaves the open project alone.
  auto project = std::make_unique<TOrvProject>();
  if (!project->Load(fileName, m_actions, error, warnings)) return false;
  m_project = std::move(project);
  m_fileName = fileName;
  m_undo.clear();
  m_revision = m_savedRevision = 0;
  emit Changed();
  return true;
}

// The undo list survives a save, so undoing past the saved state marks the document as modified
// again.
bool TOrvDesignerDocument::Save(const QString& fileName, QString* error) {
  if (!m_project->Save(fileName, error)) return false;
  m_fileName = fileName;
  m_savedRevision = m_revision;
  emit Changed();
  return true;
}

// Revision numbers are not reused while editing. From saved revision 0 an edit gives 1, and
// undoing it returns to 0, which counts as unmodified; the next edit gives 2. Were 1 handed out
// again, a document saved at 1, undone and edited differently would look unmodified.
void TOrvDesignerDocument::Touch(QByteArray before) {
  m_undo.append({std::move(before), m_revision});
  m_revision = m_nextRevision++;
  emit Changed();
}

bool TOrvDesignerDocument::Apply(const QByteArray& text, QString* error) {
  // Taken before Load, which replaces the project this text comes from.
  QByteArray before = Text();
  if (!Load(text, error)) return false;
  Touch(std::move(before));
  return true;
}

// Adds an undo step even if the edit changes nothing; ModifyIf is for edits that can tell. The
// project object stays the same, so pointers into it are not invalidated by a reload.
void TOrvDesignerDocument::Modify(const std::function<void(TOrvProject&)>& edit) {
  QByteArray before = Text();
  edit(*m_project);
  Touch(std::move(before));
}

bool TOrvDesignerDocument::ModifyIf(const std::function<bool(TOrvProject&)>& edit) {
  QByteArray before = Text();
  if (!edit(*m_project)) return false;
  Touch(std::move(before));
  return true;
}

// Goes back to the revision stored with the text, not to a new one, so reaching the saved state
// clears the modified mark. The state being left is not kept, so there is no redo.
bool TOrvDesignerDocument::Undo() {
  if (m_undo.isEmpty()) return false;
  const TUndo last = m_undo.takeLast();
  QString error;
  if (!Load(last.text, &error)) return false;
  m_revision = last.revision;
  emit Changed();
  return true;
}

// Follows the same indexes as NodeAt, but through the live objects. An empty path or an index out
// of range gives null.
TOrvAction* TOrvDesignerDocument::ActionAt(const TOrvActionPath& path) const {
  const QList<TOrvAction*>* list = &m_project->Actions();
  TOrvAction* action = nullptr;
  for (int index : path) {
    if (index < 0 || index >= list->size()) return nullptr;
    action = list->at(index);
    list = &action->ChildActions();
  }
  return action;
}

TOrvActionPath TOrvDesignerDocument::AddAction(const QMetaObject* actionClass, const TOrvActionPath& after,
                                               QString* error) {
  TOrvAction* action = TOrvActionService::CreateAction(actionClass);
  if (!action) {
    if (error) *error = QStringLiteral("%1 cannot be created").arg(QLatin1String(actionClass->className()));
    return {};
  }
  // The created object serves only to produce text. The action that ends up in the document is
  // another one, made by the reload, which is why a path is returned and not this pointer.
  TOrvProject holder;
  return Paste(ProjectText({action}, holder), after, error);
}

QByteArray TOrvDesignerDocument::CopyText(const TOrvActionPath& path) const {
  pugi::xml_document doc;
  if (!Parse(doc, Text())) return {};
  pugi::xml_node node = NodeAt(doc, path);
  if (!node) return {};
  pugi::xml_document out;
  pugi::xml_node decl = out.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  // Wrapping the node in a project of its own gives text that Paste and ReplaceAction can read.
  out.append_child("project").append_child("actions").append_copy(node);
  return Write(out);
}

TOrvActionPath TOrvDesignerDocument::Paste(const QByteArray& text, const TOrvActionPath& after, QString* error) {
  // The loader judges the text first: only what it reads goes in.
  TOrvProject check;
  if (!check.LoadFromText(text, QStringLiteral("(clipboard)"), m_actions, error)) return {};
  if (check.Actions().isEmpty()) {
    if (error) *error = QStringLiteral("there is no action to paste");
    return {};
  }
  pugi::xml_document pasted, doc;
  if (!Parse(pasted, text) || !Parse(doc, Text())) return {};
  pugi::xml_node list = doc.document_element().child("actions");
  if (!list) list = doc.document_element().append_child("actions");
  pugi::xml_node anchor;
  TOrvActionPath first;
  if (!after.isEmpty()) {
    anchor = NodeAt(doc, after);
    if (!anchor) return {};
    list = anchor.parent();
    first = after;
    // The first pasted action lands right behind the anchor: after {2, 0} it is {2, 1}. With no
    // anchor and three top-level actions it is {3}.
    ++first.last();
  } else {
    first = {ActionCount(list)};
  }
  // A pasted action is a new one: it gets an id of its own when the project is saved, not the original's.
  const std::function<void(pugi::xml_node)> dropIds = [&](pugi::xml_node action) {
    action.remove_attribute("id");
    for (pugi::xml_node child : action.child("actions").children("action")) dropIds(child);
  };
  for (pugi::xml_node node : pasted.document_element().child("actions").children("action")) {
    dropIds(node);
    // The anchor moves on to each copy, so several pasted actions keep their order; inserting them
    // all behind the first anchor would reverse it.
    anchor = anchor ? list.insert_copy_after(node, anchor) : list.append_copy(node);
  }
  return Apply(Write(doc), error) ? first : TOrvActionPath{};
}

TOrvActionPath TOrvDesignerDocument::MoveUp(const TOrvActionPath& path) {
  pugi::xml_document doc;
  if (path.isEmpty() || !Parse(doc, Text())) return {};
  pugi::xml_node node = NodeAt(doc, path);
  // Looks for the previous action element, so the node moves past exactly one position as the
  // paths count them. The first action has none and stays put.
  pugi::xml_node before = node ? node.previous_sibling("action") : pugi::xml_node();
  if (!before) return {};
  node.parent().insert_move_before(node, before);
  TOrvActionPath moved = path;
  --moved.last();
  return Apply(Write(doc), nullptr) ? moved : TOrvActionPath{};
}

TOrvActionPath TOrvDesignerDocument::MoveDown(const TOrvActionPath& path) {
  pugi::xml_document doc;
  if (path.isEmpty() || !Parse(doc, Text())) return {};
  pugi::xml_node node = NodeAt(doc, path);
  pugi::xml_node next = node ? node.next_sibling("action") : pugi::xml_node();
  if (!next) return {};
  node.parent().insert_move_after(node, next);
  TOrvActionPath moved = path;
  ++moved.last();
  return Apply(Write(doc), nullptr) ? moved : TOrvActionPath{};
}

// The previous sibling becomes the parent, so the first action of a list cannot be indented.
TOrvActionPath TOrvDesignerDocument::Indent(const TOrvActionPath& path) {
  pugi::xml_document doc;
  if (path.isEmpty() || !Parse(doc, Text())) return {};
  pugi::xml_node node = NodeAt(doc, path);
  pugi::xml_node parent = node ? node.previous_sibling("action") : pugi::xml_node();
  if (!parent) return {};
  pugi::xml_node list = ChildList(parent);
  list.append_move(node);
  TOrvActionPath moved = path;
  --moved.last();
  // Counted after the move, so the last index is the node's own. Indenting {1} below a sibling
  // that already has two children gives {0, 2}.
  moved << ActionCount(list) - 1;
  return Apply(Write(doc), nullptr) ? moved : TOrvActionPath{};
}

TOrvActionPath TOrvDesignerDocument::Outdent(const TOrvActionPath& path) {
  pugi::xml_document doc;
  if (path.size() < 2 || !Parse(doc, Text())) return {};
  pugi::xml_node node = NodeAt(doc, path);
  if (!node) return {};
  // Both are fetched before the move, because afterwards the node's parent is the outer list.
  pugi::xml_node oldList = node.parent();
  pugi::xml_node parent = oldList.parent();
  parent.parent().insert_move_after(node, parent);
  DropIfEmpty(oldList);
  TOrvActionPath moved = path.mid(0, path.size() - 1);
  // The action follows its former parent: {1, 2} becomes {2}, whatever its place among the
  // children was.
  moved.last() = IndexOf(parent) + 1;
  return Apply(Write(doc), nullptr) ? moved : TOrvActionPath{};
}

bool TOrvDesignerDocument::Remove(const TOrvActionPath& path) {
  pugi::xml_document doc;
  if (path.isEmpty() || !Parse(doc, Text())) return false;
  pugi::xml_node node = NodeAt(doc, path);
  if (!node) return false;
  // Kept from before the removal, since the node can no longer lead to its list afterwards.
  pugi::xml_node list = node.parent();
  list.remove_child(node);
  DropIfEmpty(list);
  return Apply(Write(doc), nullptr);
}

bool TOrvDesignerDocument::SetEnabled(const TOrvActionPath& path, bool enabled) {
  TOrvAction* action = ActionAt(path);
  // An unchanged state returns early, so it leaves no undo step behind.
  if (!action || action->Enabled() == enabled) return false;
  Modify([action, enabled](TOrvProject&) { action->SetEnabled(enabled); });
  return true;
}

bool TOrvDesignerDocument::ReplaceAction(const TOrvActionPath& path, const QByteArray& text, QString* error) {
  pugi::xml_document replacement, doc;
  if (!Parse(replacement, text) || !Parse(doc, Text())) return false;
  pugi::xml_node source = replacement.document_element().child("actions").child("action");
  pugi::xml_node node = NodeAt(doc, path);
  if (!source || !node) return false;
  // The old node marks the position, so the copy goes in before the old one is removed. The path
  // then leads to the replacement.
  node.parent().insert_copy_after(source, node);
  node.parent().remove_child(node);
  return Apply(Write(doc), error);
}

QStringList TOrvDesignerDocument::FileSetNames() const { return m_project->FileSets().FileSetNames(); }
