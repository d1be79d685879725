/*
 * Walks a package's tables and hands each entry to the host's action, scripting and options
 * services. The first pass runs in every host and follows the rows strictly, so their order
 * decides the order of registration. The designer's pass goes over the tables several times, one
 * kind of entry at a time, so that each kind is complete before the next begins.
 */
#include "Core/Sdk/OrvRegistration.h"

#include <QMetaClassInfo>

TOrvScriptItem TOrvScriptItem::Method(TOrvClass actionClass, const QString& method, const QString& scriptName) {
  return TOrvScriptItem{actionClass, method, scriptName, QVariant(), QMetaEnum()};
}

TOrvScriptItem TOrvScriptItem::Constant(const QString& name, const QVariant& value) {
  return TOrvScriptItem{nullptr, name, QString(), value, QMetaEnum()};
}

TOrvScriptItem TOrvScriptItem::Enum(const QMetaEnum& enumType) {
  return TOrvScriptItem{nullptr, QString::fromLatin1(enumType.name()), QString(), QVariant(), enumType};
}

// Qt also looks through the base classes, nearest first, so a class without an icon of its own
// takes an inherited one. The class must not be null.
QString OrvActionIcon(TOrvClass actionClass) {
  const int index = actionClass->indexOfClassInfo("Icon");
  return index < 0 ? QString() : QString::fromUtf8(actionClass->classInfo(index).value());
}

void OrvRegisterCatalogue(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                          const std::vector<TOrvEditorRow>& editors) {
  const bool designTime = context.IsDesignTime();
  TOrvActionService& actions = context.ActionService();
  TOrvScriptingService& scripting = context.CoreScriptingService();
  for (const TOrvCatalogueRow& row : rows) {
    if (row.unit) row.unit(context, designTime);
    if (row.optionsClass) context.OptionsService().RegisterOptionsClass(row.optionsClass, row.optionsImage);
    if (row.actionClass) actions.RegisterAction(row.category, row.actionClass, OrvActionIcon(row.actionClass));
    for (const TOrvScriptItem& item : row.scriptItems) {
      // The enumeration test must come first: an enumeration item has a null class, just as a
      // constant has, and would otherwise be registered as a constant without a value.
      if (item.enumType.isValid())
        scripting.RegisterEnumType(item.enumType);
      else if (item.actionClass)
        scripting.RegisterScriptMethod(item.actionClass, item.name, item.scriptName);
      else
        scripting.RegisterConstant(item.name, item.value);
    }
  }

  if (!context.IsDesignTime()) return;
  OrvRegisterDesignRows(context, rows, editors);
}

void OrvRegisterDesignRows(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                           const std::vector<TOrvEditorRow>& editors) {
  TOrvActionService& actions = context.ActionService();
  // Two classes and three properties make six registrations. An empty properties list makes none,
  // so a row meant for every property needs one empty name in it.
  for (const TOrvEditorRow& editor : editors)
    for (TOrvClass cls : editor.actionClasses)
      for (const QString& property : editor.properties)
        actions.RegisterPropertyEditor(editor.typeName, cls, property, editor.editorClass);
  for (const TOrvCatalogueRow& row : rows)
    if (row.designUnit) row.designUnit(context, true);
  for (const TOrvCatalogueRow& row : rows)
    if (row.actionClass && !row.pages.isEmpty()) actions.RegisterPropertyPages(row.actionClass, row.pages);
  for (const TOrvCatalogueRow& row : rows)
    if (row.optionsClass && !row.optionPages.isEmpty())
      context.OptionsService().RegisterOptionPages(row.optionsClass, row.optionPages);
}
