#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvFileSets.h"

#include <QString>

#include <pugixml.hpp>

// The project file's form of the file sets:
//   <filesets><fileset name="Sources" basedir="%SRC%"><include>**/*.txt</include>
//   <exclude>tmp/*</exclude></fileset></filesets>
// Kept in the host so that no header packages see names the XML library.

// Replaces the list with the sets of a <filesets> element (a null node gives
// none). On an error the list is left as it was, and *at (when given) is the node at fault.
ORVHOSTCORE_EXPORT bool OrvLoadFileSetsXml(TOrvFileSetList& list, const pugi::xml_node& filesetsNode, QString& error,
                                           pugi::xml_node* at = nullptr);
// Appends one <fileset> element per set.
ORVHOSTCORE_EXPORT void OrvSaveFileSetsXml(const TOrvFileSetList& list, pugi::xml_node& filesetsNode);
