# Shared compile settings for every target of the project.
add_library(tp_options INTERFACE)
target_compile_options(tp_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(TP_WERROR)
  target_compile_options(tp_options INTERFACE -Werror)
endif()
if(TP_SANITIZE)
  target_compile_options(tp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(tp_options INTERFACE -fsanitize=address,undefined)
endif()
# Coverage hooks for libFuzzer in every library; only the fuzz programs link its main
# (-fsanitize=fuzzer), so the other programs of such a build still run as themselves. clang 14
# cannot emit coroutines that carry both the coverage counters and -fsanitize=function's
# prologue ("Cannot represent a difference across sections"), so that one check is left out.
if(TP_FUZZ)
  target_compile_options(tp_options INTERFACE -fsanitize=fuzzer-no-link -fno-sanitize=function)
  target_link_options(tp_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
# Optimised builds keep only what the program reaches: every function and datum in its own
# section, and the linker drops the sections nothing refers to (unused decoders of the bundled
# libraries, helpers that only tests call). Debug and sanitizer builds keep everything for the
# debugger and the fuzzers' coverage maps.
if(NOT TP_WEB AND NOT TP_SANITIZE)
  target_compile_options(tp_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-ffunction-sections -fdata-sections>)
  target_link_options(tp_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wl,--gc-sections>)
  # gold also folds functions whose code came out identical (the many template copies); "safe"
  # leaves alone any whose address the program takes, so no comparison of pointers changes.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=gold;-Wl,--icf=safe" TP_LINKER_FOLDS)
  if(TP_LINKER_FOLDS)
    target_link_options(tp_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-fuse-ld=gold -Wl,--icf=safe>)
  endif()
endif()
target_include_directories(tp_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(tp_options INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
  TP_VERSION="${PROJECT_VERSION}")

# tp_module(NAME DIRS dir... [DEPS target...]): one static library per concept, its sources
# globbed so that new files join without touching any CMake file.
function(tp_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC tp_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE tp_options ${M_DEPS})
  endif()
endfunction()

# tp_test(NAME DIRS dir... [DEPS target...]): one GoogleTest program per test folder.
# ENV: environment of the program's tests (NAME=value ...).
function(tp_test name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;ENV" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE tp_options GTest::gtest GTest::gtest_main GTest::gmock ${M_DEPS})
  target_compile_definitions(${name} PRIVATE TP_ASSET_DIR="${TP_ASSET_DIR}"
    TP_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TP_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(M_ENV)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${M_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
