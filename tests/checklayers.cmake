# Fails when a source file includes a folder above its own, or a folder beside its own on the
# same level: the folders under src/ are layered and the core never reaches up into the window.
# Run as: cmake -DSOURCE_DIR=<src> -P checklayers.cmake
set(levels
  base 0
  models 1
  guess 2
  gtt 2
  document 3
  views 4
  control 5
  dialogs 6
  app 7)
set(names "")
while(levels)
  list(POP_FRONT levels folder level)
  set(level_${folder} ${level})
  list(APPEND names ${folder})
endwhile()

set(problems "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED level_${folder})
    if(NOT source MATCHES "^[^/]+$")
      list(APPEND problems "${source}: the folder ${folder} has no level")
    endif()
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"[a-z]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
    if(target STREQUAL folder OR NOT DEFINED level_${target})
      continue()
    endif()
    if(NOT level_${target} LESS level_${folder})
      list(APPEND problems "${source} (${folder}) includes ${target}")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include points down the layers: ${names}")
