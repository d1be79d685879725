/*
 * Keeps what packages register, in three services: actions with their property pages and editors,
 * options objects, and the items scripts may use. Registration does not look for duplicates, and
 * the lookups walk the entries in order of registration, so of two equal matches the first wins.
 * Classes are handled as meta-object pointers, their ancestry followed through superClass. Nothing
 * here locks, so registration must not overlap with lookups on another thread.
 */
#include "Core/Sdk/OrvServices.h"

#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/TOrvAction.h"

namespace {

bool Inherits(TOrvClass meta, TOrvClass base) {
  for (TOrvClass m = meta; m; m = m->superClass())
    if (m == base) return true;
  return false;
}

// Distance from meta up to base; -1 when base is not an ancestor.
int Distance(TOrvClass meta, TOrvClass base) {
  int d = 0;
  for (TOrvClass m = meta; m; m = m->superClass(), ++d)
    if (m == base) return d;
  return -1;
}

}  // namespace

// actionClass must not be null, since FindByTypeId dereferences it in the entries it walks.
void TOrvActionService::RegisterAction(const QString& category, TOrvClass actionClass, const QString& image) {
  m_actions.push_back({category, actionClass, image});
}

void TOrvActionService::RegisterPropertyPages(TOrvClass actionClass, const QList<TOrvClass>& pages) {
  m_pages.emplace_back(actionClass, pages);
}

void TOrvActionService::RegisterPropertyEditor(const QString& typeName, TOrvClass actionClass,
                                               const QString& propertyName, TOrvClass editorClass) {
  m_editors.push_back({typeName, actionClass, propertyName, editorClass});
}

TOrvClass TOrvActionService::FindByTypeId(const QString& typeId) const {
  for (const TOrvRegisteredAction& a : m_actions)
    if (TOrvAction::TypeIdOf(*a.actionClass).compare(typeId, Qt::CaseInsensitive) == 0) return a.actionClass;
  return nullptr;
}

// The pointer leads into m_actions, so a later RegisterAction may invalidate it when the vector
// grows.
const TOrvRegisteredAction* TOrvActionService::Find(TOrvClass actionClass) const {
  for (const TOrvRegisteredAction& a : m_actions)
    if (a.actionClass == actionClass) return &a;
  return nullptr;
}

QList<TOrvClass> TOrvActionService::PropertyPages(TOrvClass actionClass) const {
  int best = -1;
  QList<TOrvClass> pages;
  for (const auto& [cls, list] : m_pages) {
    const int d = Distance(actionClass, cls);
    // Pages registered for the class itself have distance 0 and beat a base's 1 or 2. The strict
    // comparison keeps the earlier of two registrations for one class; their lists are not merged.
    if (d >= 0 && (best < 0 || d < best)) {
      best = d;
      pages = list;
    }
  }
  return pages;
}

TOrvClass TOrvActionService::FindPropertyEditor(TOrvClass actionClass, const QString& propertyName) const {
  // Qt matches the name with regard to case, inherited properties included; an unknown name has no
  // type to search by.
  const int index = actionClass->indexOfProperty(propertyName.toLatin1().constData());
  if (index < 0) return nullptr;
  const QString typeName = QString::fromLatin1(actionClass->property(index).typeName());
  TOrvClass found = nullptr;
  int bestScore = -1;
  for (const TOrvRegisteredEditor& e : m_editors) {
    if (e.typeName.compare(typeName, Qt::CaseInsensitive) != 0 || !Inherits(actionClass, e.actionClass)) continue;
    if (!e.propertyName.isEmpty() && e.propertyName.compare(propertyName, Qt::CaseInsensitive) != 0) continue;
    // A named property beats a whole type; a nearer class beats a base.
    const int score = (e.propertyName.isEmpty() ? 0 : 1000) - Distance(actionClass, e.actionClass);
    if (score > bestScore) {
      bestScore = score;
      found = e.editorClass;
    }
  }
  return found;
}

TOrvAction* TOrvActionService::CreateAction(TOrvClass actionClass) {
  // The ancestry test makes the static_cast below valid. newInstance gives null when the class has
  // no invokable constructor callable without arguments, and the service keeps no hold on the new
  // object.
  if (!actionClass || !Inherits(actionClass, &TOrvAction::staticMetaObject)) return nullptr;
  QObject* object = actionClass->newInstance();
  return static_cast<TOrvAction*>(object);
}

// Defined here, where TOrvOptionsObject is complete: the services header only declares it, and the
// unique_ptr in Entry needs the full type to delete it.
TOrvOptionsService::TOrvOptionsService() = default;
TOrvOptionsService::~TOrvOptionsService() = default;

void TOrvOptionsService::RegisterOptionsClass(TOrvClass optionsClass, const QString& image) {
  std::unique_ptr<TOrvOptionsObject> instance;
  // A class of another kind still gets an entry, but without an instance: OptionPages serves it,
  // while Options and both Find methods pass over it.
  if (Inherits(optionsClass, &TOrvOptionsObject::staticMetaObject))
    instance.reset(static_cast<TOrvOptionsObject*>(optionsClass->newInstance()));
  // m_services may still be null at this point; a later SetServices reaches the instance through
  // its entry.
  if (instance) instance->SetServices(m_services);
  m_entries.push_back({optionsClass, image, std::move(instance), {}});
}

// Call after RegisterOptionsClass: without an entry for the class the pages are dropped. Repeated
// calls append.
void TOrvOptionsService::RegisterOptionPages(TOrvClass optionsClass, const QList<TOrvClass>& pages) {
  for (Entry& e : m_entries)
    if (e.optionsClass == optionsClass) e.pages += pages;
}

TOrvOptionsObject* TOrvOptionsService::FindOptions(const QString& category, const QString& name) const {
  for (const Entry& e : m_entries)
    if (e.instance && e.instance->Category().compare(category, Qt::CaseInsensitive) == 0 &&
        e.instance->Name().compare(name, Qt::CaseInsensitive) == 0)
      return e.instance.get();
  return nullptr;
}

TOrvOptionsObject* TOrvOptionsService::FindScriptOptions(const QString& name) const {
  // A name holding a bar would match across two names.
  if (name.isEmpty() || name.contains(QLatin1Char('|'))) return nullptr;
  // The script names are expected between bars, so that in |Mail|Smtp| the wanted |mail| matches
  // but |ma| does not.
  const QString wanted = QLatin1Char('|') + name + QLatin1Char('|');
  for (const Entry& e : m_entries)
    if (e.instance && e.instance->GetScriptOptionsName().contains(wanted, Qt::CaseInsensitive))
      return e.instance.get();
  return nullptr;
}

QList<TOrvOptionsObject*> TOrvOptionsService::Options() const {
  QList<TOrvOptionsObject*> list;
  for (const Entry& e : m_entries)
    if (e.instance) list << e.instance.get();
  return list;
}

void TOrvOptionsService::SetServices(TOrvServiceRegistry* services) {
  m_services = services;
  for (Entry& e : m_entries)
    if (e.instance) e.instance->SetServices(services);
}

QList<TOrvClass> TOrvOptionsService::OptionPages(TOrvClass optionsClass) const {
  for (const Entry& e : m_entries)
    if (e.optionsClass == optionsClass) return e.pages;
  return {};
}

void TOrvScriptingService::RegisterConstant(const QString& name, const QVariant& value) {
  m_constants.push_back({name, value});
}

void TOrvScriptingService::RegisterEnumType(const QMetaEnum& enumType) { m_enums.push_back(enumType); }

void TOrvScriptingService::RegisterScriptMethod(TOrvClass actionClass, const QString& method,
                                                const QString& scriptName) {
  m_methods.push_back({actionClass, method, scriptName.isEmpty() ? method : scriptName});
}

// A null class is ignored, so GlobalWrappers holds no null entries.
void TOrvScriptingService::RegisterGlobalWrapper(TOrvClass wrapperClass) {
  if (wrapperClass) m_globalWrappers.push_back(wrapperClass);
}
