/*
 * Extends the assembly choice, here bound to the dependency properties, with a group of two check
 * boxes for what the output includes.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Sdk/OrvFileSets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

TSandCastleMRefBuilderOptionsFrame::TSandCastleMRefBuilderOptionsFrame(QWidget* parent)
    : TSandCastleAssemblySourcePage(QStringLiteral("Options"), QStringLiteral("Dependency assemblies"),
                                    QStringLiteral("Specify dependency assemblies"), "UseDependencyFileSet",
                                    "DependencyFileSetName", "DependencyAssemblies",
                                    QStringLiteral(".Net Assemblies|*.dll;*.exe|All Files|*.*"), parent) {
  auto* box = new QGroupBox(QStringLiteral("Output content"), this);
  auto* inner = new QVBoxLayout(box);
  auto* internal = Named(new QCheckBox(QStringLiteral("Include internal APIs in output"), box), "chkIncludeInternal");
  auto* ns = Named(new QCheckBox(QStringLiteral("Include namespaces in output"), box), "chkIncludeNamespace");
  inner->addWidget(internal);
  inner->addWidget(ns);
  // The base constructor has set the page's layout by now, so the group goes below the assembly
  // group.
  layout()->addWidget(box);
  // The binder is the one the base filled, so both flags are read and written together with the
  // assembly properties.
  m_binder.Bind("IncludeInternal", internal);
  m_binder.Bind("IncludeNamespace", ns);
}
