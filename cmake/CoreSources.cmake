# The core: everything but the window, free of Qt, as one static library
# per layer. A layer links only the layers below it, PRIVATE, and sees only
# their folders: each layer's headers are reachable through an include root
# of its own (build/layers/<layer>/<layer> -> the source folder), so an
# include that runs up the map names a file no include path holds and the
# build fails. The order is the map's (docs/ARCHITECTURE.md).
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

add_layer(base base)
add_layer(platform platform BELOW base)
add_layer(candidates candidates BELOW base platform)
add_layer(machine machine BELOW base platform candidates)
add_layer(harness harness BELOW base platform candidates machine)
add_layer(runs runs BELOW base platform candidates machine harness)
add_layer(app app BELOW base platform candidates machine harness runs)
set(CORE_LAYERS base platform candidates machine harness runs app)

# Tests, benchmark programs and tools see every layer of the core.
add_library(strcomp_core INTERFACE)
foreach(layer IN LISTS CORE_LAYERS)
  target_link_libraries(strcomp_core INTERFACE strcomp_${layer})
endforeach()
target_include_directories(strcomp_core INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")

# The project version reaches the program in one place only: its version
# record, which --version, the results files' names and their headers read.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/machine/description/VersionRecord.cpp" PROPERTIES
  COMPILE_DEFINITIONS "STRCOMP_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};STRCOMP_VERSION_MINOR=${PROJECT_VERSION_MINOR};STRCOMP_VERSION_PATCH=${PROJECT_VERSION_PATCH}")
find_package(Threads REQUIRED)
# The header-only JSON library of the benchmark export.
find_package(nlohmann_json 3.2 REQUIRED)
target_link_libraries(strcomp_platform PUBLIC Threads::Threads)
# The candidate workers' system-call allow-list (platform/sandbox/).
find_library(SECCOMP_LIBRARY seccomp REQUIRED)
target_link_libraries(strcomp_platform PUBLIC ${SECCOMP_LIBRARY})
target_link_libraries(strcomp_runs PRIVATE nlohmann_json::nlohmann_json)
target_link_libraries(strcomp_core INTERFACE Threads::Threads nlohmann_json::nlohmann_json)

# The C++ candidates: four copies of one body must stay byte-identical, in
# source order, unmerged, and with no padding chosen by absolute address.
file(GLOB candidate_cxx CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/candidates/builtin/StrComp*Unit*.cpp")
set_source_files_properties(${candidate_cxx} PROPERTIES COMPILE_OPTIONS
  "-fno-toplevel-reorder;-fno-ipa-icf;-falign-functions=4;-falign-loops=1;-falign-jumps=1;-falign-labels=1;-fno-reorder-blocks-and-partition;-fno-lto")

# Static libraries drop object files nobody refers to; the candidate units
# are referred to by the candidate table, so they always come along.

# The version record of the program lives in the core library; every
# executable that links the core carries it, referenced or not.
target_link_options(strcomp_machine INTERFACE "-Wl,--undefined=StrCompFileVersionRecord")

# The harness runs between calls of candidates, and a candidate may return
# with the direction flag set: GCC clears it before every string instruction
# the harness's own code uses. (Calls into the library inside a guarded region
# clear it explicitly; see platform/CallingContract.h.) The flag goes to the
# engine, the form's handlers and the formatter they share, by name.
target_compile_options(strcomp_harness PRIVATE -mcld)
target_compile_options(strcomp_app PRIVATE -mcld)
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/base/text/Format.cpp"
                            "${CMAKE_CURRENT_SOURCE_DIR}/platform/CallingContract.cpp" PROPERTIES COMPILE_OPTIONS "-mcld")

# The standings store's two engines (runs/standings/store/): Debian's
# libsqlite3 and libpq, used directly.
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
target_link_libraries(strcomp_runs PRIVATE SQLite::SQLite3 PostgreSQL::PostgreSQL)
target_link_libraries(strcomp_core INTERFACE SQLite::SQLite3 PostgreSQL::PostgreSQL)
