# One static library per layer of the core, each seeing only its own folders
# and those of the layers below it (see cmake/CoreSources.cmake).
set(LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")
if(NOT LAYER_SOURCE_DIR)
  set(LAYER_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
endif()

# add_layer(NAME FOLDER... [BELOW layer...]): the library strcomp_NAME of every
# .cpp and .S file under the folders, seeing its own folders and those of the
# layers named BELOW, and no others: a layer names every layer under it.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "BELOW")
  set(sources)
  foreach(folder IN LISTS layer_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
         "${LAYER_SOURCE_DIR}/${folder}/*.cpp" "${LAYER_SOURCE_DIR}/${folder}/*.S")
    list(APPEND sources ${folder_sources})
    file(MAKE_DIRECTORY "${LAYER_ROOT}/${name}")
    file(CREATE_LINK "${LAYER_SOURCE_DIR}/${folder}" "${LAYER_ROOT}/${name}/${folder}" SYMBOLIC)
  endforeach()
  add_library(strcomp_${name} STATIC ${sources})
  target_include_directories(strcomp_${name} PUBLIC "${LAYER_ROOT}/${name}")
  # A PRIVATE link brings the lower layer's include root to this layer only.
  foreach(below IN LISTS layer_BELOW)
    target_link_libraries(strcomp_${name} PRIVATE strcomp_${below})
  endforeach()
endfunction()

