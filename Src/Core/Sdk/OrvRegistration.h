#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvServices.h"

#include <QList>
#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include <vector>

// A package's registration as data: its catalogue rows in palette order, a
// table of property editors, and one routine that walks them.

// A script item registered right after its row: a method of an action class,
// a constant or an enumeration type.
struct TOrvScriptItem {
  TOrvClass actionClass = nullptr;  // null for a constant or an enumeration
  QString name;
  QString scriptName;  // a method's name in scripts; empty: its own
  QVariant value;      // a constant's value
  QMetaEnum enumType;  // valid for an enumeration

  static TOrvScriptItem Method(TOrvClass actionClass, const QString& method, const QString& scriptName = QString());
  static TOrvScriptItem Constant(const QString& name, const QVariant& value);
  static TOrvScriptItem Enum(const QMetaEnum& enumType);
};

// A unit that registers its actions itself (with their script items and,
// when designTime is True, their editors and pages) at its place in the order.
using TOrvUnitRegisterProc = void (*)(IPackageLoadContext& context, bool designTime);

// One row of the catalogue. An action row names the category and the class;
// the icon is the class's Q_CLASSINFO("Icon"). A row may also carry only
// script items, an options class, or a unit's own routine.
struct TOrvCatalogueRow {
  QString category;
  TOrvClass actionClass = nullptr;
  QList<TOrvClass> pages;  // tab order, registered only in the designer
  QList<TOrvScriptItem> scriptItems;
  TOrvClass optionsClass = nullptr;
  QString optionsImage;
  QList<TOrvClass> optionPages;  // designer only
  TOrvUnitRegisterProc unit = nullptr;
  // Designer only, after the editors and before the pages (wizards, say);
  // called with designTime True.
  TOrvUnitRegisterProc designUnit = nullptr;
};

// Every class listed gets the editor for every property listed; an empty
// property name stands for every property of the type.
struct TOrvEditorRow {
  QString typeName;
  QList<TOrvClass> actionClasses;
  QStringList properties;
  TOrvClass editorClass = nullptr;
};

// The icon name an action class declares, empty when it declares none.
ORVCORE_EXPORT QString OrvActionIcon(TOrvClass actionClass);

// Pass one, always: the rows in order (actions, script items, options
// classes, units). Then, only with the designer: the editors, the design
// units, the pages, then the option pages. IsDesignTime is asked before each step.
ORVCORE_EXPORT void OrvRegisterCatalogue(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                         const std::vector<TOrvEditorRow>& editors);

// The designer's part of that walk alone: the editors, the rows' design units,
// the rows' pages, then their option pages (a design companion registers its pages with it).
ORVCORE_EXPORT void OrvRegisterDesignRows(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                          const std::vector<TOrvEditorRow>& editors);
