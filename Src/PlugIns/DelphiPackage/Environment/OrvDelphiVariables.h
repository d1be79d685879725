#pragma once

#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QString>
#include <QStringList>

class IPackageLoadContext;
class IOrvOptionsStore;
class TDelphiRegistry;
class TOrvVariableNameSpace;

// The IDE's own "$(Name)" variables per generation, as "Name=Value" lines in
// the order they were first set (names compared without regard to case).
// Filled at package load and at run time, read by the build actions; every
// call is safe from any thread.
class TDelphiVariables {
public:
  // Replaces the line of that name in place, or appends it.
  static void RegisterOrSetVariable(TCompilerVersion version, const QString& name, const QString& value);
  static bool IsVariableDefined(TCompilerVersion version, const QString& name);
  static QString GetVariable(TCompilerVersion version, const QString& name);
  // One pass in list order: each line's "$(name)" (any case) becomes its value;
  // a reference a value brings in for a line already passed stays as it is.
  static QString ExpandVariables(TCompilerVersion version, const QString& value);
  // The generation's lines; empty when it was never registered.
  static QStringList Lines(TCompilerVersion version);
  // Adds each name: name + "=btString" with asTyped, else name + "=Rad Studio
  // Environment Variable" with described, else the bare name.
  static void CollectVariableNames(TCompilerVersion version, QStringList& list, bool asTyped, bool described);
  // Sets each variable's default value and value in the namespace; those it
  // lacks are added with the description "Delphi".
  static void UpdateVariableNameSpace(TCompilerVersion version, TOrvVariableNameSpace& nameSpace);
  // Forgets every generation; a package load starts from here.
  static void Clear();
};

// Finds the installed generations in the registry and defines their system
// variables and Delphi variables. The flags say, per generation, whether to
// import the IDE's user environment variables; they are read from the options
// store (null: none set) after Delphi 3 to 5 have been probed.
void InitSystemVariables(IPackageLoadContext& context, TDelphiRegistry& registry, IOrvOptionsStore* options);
// The same with the host's registry store and the options store it offers.
void InitSystemVariables(IPackageLoadContext& context);
