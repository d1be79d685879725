# Fails when a header below the host (Base, Platform, Sdk) or a package
# includes the host's internals, a package-visible header includes pugixml,
# an action's header (a package header that is no page) includes a designer
# header, or Base and Platform include anything above them.
file(GLOB_RECURSE lower ${ROOT}/Core/Base/*.h ${ROOT}/Core/Platform/*.h ${ROOT}/Core/Sdk/*.h ${ROOT}/Core/Sdk/*.cpp
  ${ROOT}/Core/Designer/*.h ${ROOT}/Core/Designer/*.cpp ${ROOT}/PlugIns/*.h ${ROOT}/PlugIns/*.cpp)
set(problems "")
foreach(f ${lower})
  file(STRINGS ${f} lines REGEX "^#include")
  foreach(line ${lines})
    if(line MATCHES "Core/Host/")
      string(APPEND problems "${f}: ${line}\n")
    endif()
    if(f MATCHES "\\.h$" AND line MATCHES "pugixml")
      string(APPEND problems "${f}: ${line}\n")
    endif()
    if(f MATCHES "/PlugIns/.*\\.h$" AND NOT f MATCHES "([Ff]rame|[Ff]orm|[Pp]age|[Dd]ialog|[Ee]ditor)[^/]*\\.h$"
       AND line MATCHES "Core/Designer/")
      string(APPEND problems "${f}: ${line} (an action's header)\n")
    endif()
    if(f MATCHES "/Core/(Base|Platform)/" AND line MATCHES "\"(Core/(Sdk|Host|Designer)|PlugIns|Forms)/")
      string(APPEND problems "${f}: ${line} (includes a layer above)\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Layering broken:\n${problems}")
endif()
