# Writes the sources' git description ("-dirty" with local edits) and the build type into a
# header, rewritten only when they change, so a session recording names the build it came from.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR id STREQUAL "")
  set(id "unknown")
endif()
if(BUILD_TYPE STREQUAL "")
  set(BUILD_TYPE "default")
endif()
set(text "#pragma once\n#define TI_BUILD_ID \"${id} (${BUILD_TYPE})\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
