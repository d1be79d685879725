/*
 * Converts the list of file sets to and from its XML element. Loading is strict: unknown elements
 * and attributes, missing or repeated names and empty patterns stop it with a message and the node
 * concerned. It builds all sets aside first and touches the list only when the whole element has
 * passed. Saving writes only elements and attributes that loading accepts, so the two must be
 * changed together.
 */
#include "Core/Host/OrvFileSetsXml.h"

#include <QSet>

#include <memory>
#include <vector>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

bool OrvLoadFileSetsXml(TOrvFileSetList& list, const pugi::xml_node& filesetsNode, QString& error, pugi::xml_node* at) {
  std::vector<std::unique_ptr<TOrvFileSet>> sets;
  // Case-folded names, as the list compares them.
  QSet<QString> names;
  const auto fail = [&](const pugi::xml_node& node, const QString& message) {
    error = message;
    if (at) *at = node;
    return false;
  };
  // A null node passes this test and has no children, so the list simply ends up empty.
  if (filesetsNode && QLatin1String(filesetsNode.name()) != QLatin1String("filesets")) {
    return fail(filesetsNode,
                QStringLiteral("<%1> found where <filesets> was expected").arg(FromUtf8(filesetsNode.name())));
  }
  for (const pugi::xml_node& node : filesetsNode.children()) {
    // Comments and loose text between the elements are skipped.
    if (node.type() != pugi::node_element) continue;
    if (QLatin1String(node.name()) != QLatin1String("fileset")) {
      return fail(node, QStringLiteral("unknown element <%1> in <filesets>").arg(FromUtf8(node.name())));
    }
    // A missing attribute reads as an empty text in pugixml, so it is refused together with a
    // blank one.
    const QString name = FromUtf8(node.attribute("name").value()).trimmed();
    if (name.isEmpty()) {
      return fail(node, QStringLiteral("a <fileset> has no name"));
    }
    // Differences in case do not make a new name: "Docs" after "docs" is a duplicate.
    if (names.contains(name.toCaseFolded()))
      return fail(node, QStringLiteral("the file set %1 is defined twice").arg(Quoted(name)));
    names.insert(name.toCaseFolded());
    // A misspelt attribute is an error, where it would otherwise leave the base folder silently
    // empty.
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const QLatin1String attributeName(attribute.name());
      if (attributeName != QLatin1String("name") && attributeName != QLatin1String("basedir")) {
        return fail(node,
                    QStringLiteral("unknown attribute \"%1\" of the file set %2").arg(attributeName, Quoted(name)));
      }
    }
    auto set = std::make_unique<TOrvFileSet>(name, FromUtf8(node.attribute("basedir").value()));
    QStringList includes;
    QStringList excludes;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const QLatin1String childName(child.name());
      // Picks the list the pattern goes to; a null target marks an element that is neither of the
      // two. Order is kept within each list, but not between includes and excludes.
      QStringList* target = childName == QLatin1String("include")   ? &includes
                            : childName == QLatin1String("exclude") ? &excludes
                                                                    : nullptr;
      if (!target) {
        return fail(child, QStringLiteral("unknown element <%1> in the file set %2").arg(childName, Quoted(name)));
      }
      const QString pattern = FromUtf8(child.text().get()).trimmed();
      // Blanks are trimmed first, so an element holding only spaces or line breaks counts as
      // empty.
      if (pattern.isEmpty()) {
        return fail(child, QStringLiteral("an empty <%1> in the file set %2").arg(childName, Quoted(name)));
      }
      *target << pattern;
    }
    set->SetIncludes(includes);
    set->SetExcludes(excludes);
    sets.push_back(std::move(set));
  }
  // Nothing below can report an error, so the old sets are dropped only now, and the new ones are
  // moved into the list.
  list.Clear();
  for (auto& set : sets) list.Add(std::move(set));
  return true;
}

// Adds to what the element already holds, so the caller has to pass an empty one to avoid repeated
// sets. All includes are written before the excludes, and basedir is written even when empty.
void OrvSaveFileSetsXml(const TOrvFileSetList& list, pugi::xml_node& filesetsNode) {
  for (int i = 0; i < list.Count(); ++i) {
    const TOrvFileSet* set = list.At(i);
    pugi::xml_node node = filesetsNode.append_child("fileset");
    node.append_attribute("name").set_value(set->Name().toUtf8().constData());
    node.append_attribute("basedir").set_value(set->BaseFolderExpression().toUtf8().constData());
    for (const QString& pattern : set->Includes())
      node.append_child("include").text().set(pattern.toUtf8().constData());
    for (const QString& pattern : set->Excludes())
      node.append_child("exclude").text().set(pattern.toUtf8().constData());
  }
}
