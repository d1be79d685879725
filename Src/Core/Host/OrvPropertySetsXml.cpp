#include "Core/Host/OrvPropertySetsXml.h"

#include <vector>

bool OrvLoadPropertySetsXml(TOrvPropertySetList& list, const pugi::xml_node& node, QString& error, pugi::xml_node* at) {
  const auto fail = [&](const pugi::xml_node& where, const QString& message) {
    error = message;
    if (at) *at = where;
    return false;
  };
  TOrvPropertySetList read;
  for (const pugi::xml_node& setNode : node.children()) {
    if (setNode.type() != pugi::node_element) continue;
    if (QLatin1String(setNode.name()) != QLatin1String("propertyset"))
      return fail(setNode,
                  QStringLiteral("unknown element <%1> in <propertysets>").arg(QString::fromUtf8(setNode.name())));
    const QString name = QString::fromUtf8(setNode.attribute("name").value()).trimmed();
    if (name.isEmpty()) return fail(setNode, QStringLiteral("a <propertyset> has no name"));
    auto set = std::make_unique<TOrvPropertySet>(name, QString::fromUtf8(setNode.attribute("kind").value()));
    for (const pugi::xml_node& p : setNode.children()) {
      if (p.type() != pugi::node_element) continue;
      if (QLatin1String(p.name()) != QLatin1String("property"))
        return fail(p, QStringLiteral("unknown element <%1> in <propertyset>").arg(QString::fromUtf8(p.name())));
      const QString propertyName = QString::fromUtf8(p.attribute("name").value()).trimmed();
      if (propertyName.isEmpty()) return fail(p, QStringLiteral("a property of the set \"%1\" has no name").arg(name));
      set->SetProperty(propertyName, QString::fromUtf8(p.text().get()));
    }
    if (!read.Add(std::move(set)))
      return fail(setNode, QStringLiteral("the property set \"%1\" is defined twice").arg(name));
  }
  list.Clear();
  for (int i = 0; i < read.Count(); ++i) {
    const TOrvPropertySet* set = read.At(i);
    auto copy = std::make_unique<TOrvPropertySet>(set->Name(), set->Kind());
    for (const QString& p : set->PropertyNames()) copy->SetProperty(p, set->Property(p));
    list.Add(std::move(copy));
  }
  return true;
}

void OrvSavePropertySetsXml(const TOrvPropertySetList& list, pugi::xml_node& node) {
  for (int i = 0; i < list.Count(); ++i) {
    const TOrvPropertySet* set = list.At(i);
    pugi::xml_node s = node.append_child("propertyset");
    s.append_attribute("name") = set->Name().toUtf8().constData();
    if (!set->Kind().isEmpty()) s.append_attribute("kind") = set->Kind().toUtf8().constData();
    for (const QString& p : set->PropertyNames()) {
      pugi::xml_node e = s.append_child("property");
      e.append_attribute("name") = p.toUtf8().constData();
      e.text().set(set->Property(p).toUtf8().constData());
    }
  }
}
