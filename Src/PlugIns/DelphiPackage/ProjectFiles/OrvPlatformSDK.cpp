/*
 * Turns an SDK file into an immutable object by reading four elements from an MSBuild project
 * document, two of them required.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvPlatformSDK.h"

#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

std::shared_ptr<IPlatformSDK> TPlatformSDK::LoadFromFile(const QString& FileName) {
  const auto doc = LoadXmlDocument(FileName, QStringLiteral("Error loading sdk file : "), true);
  // Relative paths, from the document node: the elements must be in the MSBuild namespace.
  auto select = [&](const char* name) {
    // Without the "def" binding requested at loading, this prefix would have no namespace to stand
    // for.
    return SelectFirstElement(*doc, QStringLiteral("def:Project/def:PropertyGroup/def:Profile_") + QLatin1String(name));
  };
  // Only presence is checked: an empty name or sysroot element is accepted.
  const TOrvXmlNode name = select("sdkname");
  if (!name) throw EOrvDelphiXmlError(QStringLiteral("Invalid sdk file - no name element"));
  const TOrvXmlNode sysroot = select("sysroot");
  if (!sysroot) throw EOrvDelphiXmlError(QStringLiteral("Invalid sdk file - no sysroot element"));
  // Optional elements: a missing one becomes an empty string.
  const TOrvXmlNode libPaths = select("librarypath");
  const TOrvXmlNode frameworks = select("frameworkroot");
  return std::make_shared<TPlatformSDK>(name.Text(), sysroot.Text(), libPaths ? libPaths.Text() : QString(),
                                        frameworks ? frameworks.Text() : QString());
}
