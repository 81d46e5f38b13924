# Shared build rules: dependencies, warnings, sanitizers, and one helper per kind of target.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
# LuaJIT is linked from the package's static archive, the same library: a native function's
# every call into the C API (its arguments' types and values, its result) is then a direct
# call, not one through the procedure linkage table, which made a bound call of two numbers
# a quarter slower. The API stays exported from the program, as the package's static flags
# ask, so that a C module loaded at run time still finds it.
find_library(GC_LUAJIT_ARCHIVE NAMES libluajit-5.1.a HINTS ${LUAJIT_LIBRARY_DIRS} REQUIRED)
# Its code is laid out on 64-byte lines, but the archive's code sections ask only for 16: the
# library's functions then fell wherever the code linked before them ended, and a bound call
# moved by a sixth with unrelated changes. A copy of the archive whose code sections ask for
# 64 keeps the library on its own lines.
find_program(GC_OBJCOPY NAMES objcopy llvm-objcopy REQUIRED)
set(GC_LUAJIT_LINKED "${CMAKE_BINARY_DIR}/luajit/libluajit-5.1.a")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/luajit")
execute_process(COMMAND "${GC_OBJCOPY}" --set-section-alignment .text=64
                        "${GC_LUAJIT_ARCHIVE}" "${GC_LUAJIT_LINKED}"
                RESULT_VARIABLE GC_LUAJIT_COPY_RESULT)
if(NOT GC_LUAJIT_COPY_RESULT EQUAL 0)
    message(FATAL_ERROR "could not copy ${GC_LUAJIT_ARCHIVE} with aligned code")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GC_LUAJIT_ARCHIVE}")
set_target_properties(PkgConfig::LUAJIT PROPERTIES
                      INTERFACE_LINK_LIBRARIES "${GC_LUAJIT_LINKED};m;dl"
                      INTERFACE_LINK_OPTIONS "LINKER:--export-dynamic-symbol=lua*")
# Recast/Detour (librecast-dev) ships neither pkg-config nor CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(gc_recast INTERFACE)
target_include_directories(gc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(gc_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
if(GC_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(GC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

add_library(gc_options INTERFACE)
target_compile_features(gc_options INTERFACE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(gc_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                         -Wnon-virtual-dtor -Wno-unused-parameter)
  if(GC_WERROR)
    target_compile_options(gc_options INTERFACE -Werror)
    # GCC 12 at -O3 warns of overlapping copies inside std::string's own operator+ where
    # none can happen; the warning stays on, it just does not fail the optimised build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(gc_options INTERFACE -Wno-error=restrict)
    endif()
  endif()
endif()
# GLM: radians everywhere, experimental extensions (quaternion helpers) allowed.
target_compile_definitions(gc_options INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
                           SPDLOG_FMT_EXTERNAL)

if(GC_SANITIZE)
  add_compile_options(-fsanitize=${GC_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${GC_SANITIZE})
  # clang 14 cannot emit -fsanitize=function's checks in some files with coroutines ("Cannot
  # represent a difference across sections"), so the sanitizer builds go without that check.
  if(GC_SANITIZE MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
    add_compile_options(-fno-sanitize=function)
  endif()
endif()
# The fuzz preset: the libraries the harnesses call carry libFuzzer's coverage too, so it
# sees the parsers' branches and not only the harness's own.
if(GC_FUZZ_COVERAGE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# gc_add_library(<name> [DEPS targets...])
# One static library per src/ folder, made of every .cpp in that folder (recursively). DEPS
# may name only libraries to its left in the order of docs/libraries.md
# (tools/check-library-graph checks it).
function(gc_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GC_LIBRARIES ${name})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder with headers only (or none yet) still gives dependants its include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE gc_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC gc_options ${ARG_DEPS})
endfunction()

# gc_add_test(<name> [DEPS targets...] [SOURCES files...] [LABELS labels...])
# One GoogleTest executable per tests/ folder (every .cpp in it unless SOURCES is given),
# registered with CTest test by test. The label "threads" also runs it under ThreadSanitizer.
function(gc_add_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;LABELS" ${ARGN})
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE gc_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  # Tests find fixtures and built content through these two paths.
  target_compile_definitions(${name} PRIVATE GC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             GC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(props TIMEOUT 120)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# gc_add_bench(<name> SOURCES files... [DEPS targets...])
function(gc_add_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE gc_options ${ARG_DEPS} benchmark::benchmark)
endfunction()

# gc_add_fuzz(<name> SOURCES files... [DEPS targets...])
# A libFuzzer target named fuzz_<part>; fuzz/corpus/<part>/ holds its seeds.
function(gc_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE gc_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY GC_FUZZ_TARGETS ${name})
endfunction()
