# Configures and builds the two-layer project of this folder afresh and
# checks one case (cmake -DCASE=... -P RunCase.cmake):
#   CASE=down  the high layer includes a low header: the build succeeds.
#   CASE=up    the low layer includes a high header: the build fails, and
#              fails only at that include, whose header no path holds.
# Also wanted: SOURCE_DIR, BINARY_DIR, TOOLCHAIN_FILE, LAYERS_CMAKE and
# MAKE_PROGRAM (Ninja's).
foreach(variable CASE SOURCE_DIR BINARY_DIR TOOLCHAIN_FILE LAYERS_CMAKE MAKE_PROGRAM)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "RunCase.cmake wants -D${variable}=...")
  endif()
endforeach()
if(CASE STREQUAL "down")
  set(upward OFF)
elseif(CASE STREQUAL "up")
  set(upward ON)
else()
  message(FATAL_ERROR "CASE is down or up, not '${CASE}'")
endif()

# The compiler's messages in English, whatever the user's locale.
set(ENV{LC_ALL} C)
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G Ninja
                        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}"
                        "-DLAYERS_CMAKE=${LAYERS_CMAKE}" "-DUPWARD_INCLUDE=${upward}"
                RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the two-layer project failed:\n${output}")
endif()
# -k 0 compiles every file even after a failure, so any other error shows too.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" -- -k 0
                RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(CASE STREQUAL "down")
  if(NOT built EQUAL 0)
    message(FATAL_ERROR "the high layer's include of a low header did not build:\n${output}")
  endif()
  return()
endif()

if(built EQUAL 0)
  message(FATAL_ERROR "the low layer's include of a high header built:\n${output}")
endif()
string(REGEX MATCHALL "error:" errors "${output}")
list(LENGTH errors error_count)
if(NOT output MATCHES "low/UpwardInclude\\.cpp:[0-9]+:[0-9]+: fatal error: high/High\\.h: No such file or directory"
   OR NOT error_count EQUAL 1)
  message(FATAL_ERROR "the build failed, but not only at the low layer's include of high/High.h:\n${output}")
endif()
# The same header by the same name is found from its own layer: the high
# layer's file compiled beside the failing low one.
file(GLOB_RECURSE high_objects "${BINARY_DIR}/CMakeFiles/strcomp_high.dir/*High.cpp.o")
if(NOT high_objects)
  message(FATAL_ERROR "the high layer's file did not compile beside the failing low one:\n${output}")
endif()
