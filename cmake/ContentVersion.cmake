# Writes OUTPUT, a header naming the content version: a hash of every file under content/, so
# cached art and sound made by other content are never mistaken for this build's.
# Usage: cmake -DSOURCE_DIR=... -DOUTPUT=... -DPROJECT_VERSION=... -P ContentVersion.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCE_DIR}/content/*")
list(SORT files)
set(digest "${PROJECT_VERSION}")
foreach(f IN LISTS files)
  file(SHA256 "${f}" h)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  string(SHA256 digest "${digest}${rel}${h}")
endforeach()
string(SUBSTRING "${digest}" 0 24 digest)
set(text "#pragma once\n// Generated at build time from the content sources.\n#define QUENVALE_CONTENT_VERSION \"${digest}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
