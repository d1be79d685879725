#include "Core/Host/OrvFileSetsXml.h"

#include <memory>
#include <vector>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

bool OrvLoadFileSetsXml(TOrvFileSetList& list, const pugi::xml_node& filesetsNode, QString& error) {
  std::vector<std::unique_ptr<TOrvFileSet>> sets;
  const auto find = [&](const QString& name) {
    for (const auto& s : sets)
      if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (filesetsNode && QLatin1String(filesetsNode.name()) != QLatin1String("filesets")) {
    error = QStringLiteral("<%1> found where <filesets> was expected").arg(FromUtf8(filesetsNode.name()));
    return false;
  }
  for (const pugi::xml_node& node : filesetsNode.children()) {
    if (node.type() != pugi::node_element) continue;
    if (QLatin1String(node.name()) != QLatin1String("fileset")) {
      error = QStringLiteral("unknown element <%1> in <filesets>").arg(FromUtf8(node.name()));
      return false;
    }
    const QString name = FromUtf8(node.attribute("name").value()).trimmed();
    if (name.isEmpty()) {
      error = QStringLiteral("a <fileset> has no name");
      return false;
    }
    if (find(name)) {
      error = QStringLiteral("the file set %1 is defined twice").arg(Quoted(name));
      return false;
    }
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const QLatin1String attributeName(attribute.name());
      if (attributeName != QLatin1String("name") && attributeName != QLatin1String("basedir")) {
        error = QStringLiteral("unknown attribute \"%1\" of the file set %2").arg(attributeName, Quoted(name));
        return false;
      }
    }
    auto set = std::make_unique<TOrvFileSet>(name, FromUtf8(node.attribute("basedir").value()));
    QStringList includes;
    QStringList excludes;
    for (const pugi::xml_node& child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const QLatin1String childName(child.name());
      QStringList* target = childName == QLatin1String("include")   ? &includes
                            : childName == QLatin1String("exclude") ? &excludes
                                                                    : nullptr;
      if (!target) {
        error = QStringLiteral("unknown element <%1> in the file set %2").arg(childName, Quoted(name));
        return false;
      }
      const QString pattern = FromUtf8(child.text().get()).trimmed();
      if (pattern.isEmpty()) {
        error = QStringLiteral("an empty <%1> in the file set %2").arg(childName, Quoted(name));
        return false;
      }
      *target << pattern;
    }
    set->SetIncludes(includes);
    set->SetExcludes(excludes);
    sets.push_back(std::move(set));
  }
  list.Clear();
  for (auto& set : sets) list.Add(std::move(set));
  return true;
}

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
