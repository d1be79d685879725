#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvPropertySets.h"

#include <QString>

#include <pugixml.hpp>

// The project file's form of the property sets:
//   <propertysets><propertyset name="Ver" kind=".Net Assembly Numbers">
//   <property name="MajorVersion">1</property></propertyset></propertysets>

// Replaces the list with the sets of a <propertysets> element (a null node gives
// none). On an error the list is left as it was, and *at (when given) is the node at fault.
ORVHOSTCORE_EXPORT bool OrvLoadPropertySetsXml(TOrvPropertySetList& list, const pugi::xml_node& node, QString& error,
                                               pugi::xml_node* at = nullptr);
// Appends one <propertyset> element per set.
ORVHOSTCORE_EXPORT void OrvSavePropertySetsXml(const TOrvPropertySetList& list, pugi::xml_node& node);
