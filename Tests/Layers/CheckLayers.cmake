# Fails when a header below the host (Base, Platform, Sdk) or a package
# includes the host's internals, or a package-visible header includes pugixml.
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
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Layering broken:\n${problems}")
endif()
