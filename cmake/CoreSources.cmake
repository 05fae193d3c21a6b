# The core library: everything but the window, free of Qt.
# Every .cpp and .S file of the core folders and their subfolders belongs to it.
set(CORE_DIRS candidates harness runs machine platform)
set(CORE_SOURCES)
foreach(dir IN LISTS CORE_DIRS)
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.S")
  list(APPEND CORE_SOURCES ${dir_sources})
endforeach()

add_library(strcomp_core STATIC ${CORE_SOURCES})
target_include_directories(strcomp_core PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
# The project version reaches the program in one place only: its version
# record, which --version, the results files' names and their headers read.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/machine/description/VersionRecord.cpp" PROPERTIES
  COMPILE_DEFINITIONS "STRCOMP_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};STRCOMP_VERSION_MINOR=${PROJECT_VERSION_MINOR};STRCOMP_VERSION_PATCH=${PROJECT_VERSION_PATCH}")
find_package(Threads REQUIRED)
# The header-only JSON library of the benchmark export.
find_package(nlohmann_json 3.2 REQUIRED)
target_link_libraries(strcomp_core PUBLIC Threads::Threads nlohmann_json::nlohmann_json)

# The C++ candidates: four copies of one body must stay byte-identical, in
# source order, unmerged, and with no padding chosen by absolute address.
file(GLOB candidate_cxx CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/candidates/builtin/StrComp*Unit*.cpp")
set_source_files_properties(${candidate_cxx} PROPERTIES COMPILE_OPTIONS
  "-fno-toplevel-reorder;-fno-ipa-icf;-falign-functions=4;-falign-loops=1;-falign-jumps=1;-falign-labels=1;-fno-reorder-blocks-and-partition;-fno-lto")

# Static libraries drop object files nobody refers to; the candidate units
# are referred to by the candidate table, so they always come along.

# The version record of the program lives in the core library; every
# executable that links the core carries it, referenced or not.
target_link_options(strcomp_core INTERFACE "-Wl,--undefined=StrCompFileVersionRecord")

# The harness runs between calls of candidates, and a candidate may return
# with the direction flag set: GCC clears it before every string instruction
# the harness's own code uses. (Calls into the library inside a guarded region
# clear it explicitly; see harness/contract/CallingContract.h.)
file(GLOB_RECURSE harness_cxx CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/harness/*.cpp")
set_source_files_properties(${harness_cxx} PROPERTIES COMPILE_OPTIONS "-mcld")
