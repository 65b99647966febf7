# Helpers shared by every folder's CMakeLists.

# vlx_sources(<var> <dir>...): the .cpp files of the given folders (tests excluded).
function(vlx_sources var)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# Precompiled headers: the Qt, standard and GoogleTest headers most files include, parsed
# once per layer instead of once per file. GCC only takes a precompiled header built with
# the same code-generation flags (-fPIC for libraries, -fPIE for programs), so libraries
# share the platform libraries' headers and test programs share one of their own.
set(VLX_PCH_core <algorithm> <cstring> <functional> <map> <memory> <string> <vector>
    <QByteArray> <QString>)
set(VLX_PCH_gui ${VLX_PCH_core} <QColor> <QImage> <QPainter>)
set(VLX_PCH_widgets ${VLX_PCH_gui} <QApplication> <QWidget>)
set(VLX_PCH_tests ${VLX_PCH_widgets} <gtest/gtest.h>)

# vlx_precompile_qt(<target> [REUSE <platform library>]): a platform library precompiles
# the headers of its layer; other libraries reuse those of the platform library they link.
function(vlx_precompile_qt target)
  cmake_parse_arguments(ARG "" "REUSE" "" ${ARGN})
  if(NOT VLX_PRECOMPILE_HEADERS)
    return()
  endif()
  if(ARG_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE})
  else()
    string(REGEX REPLACE "^vlxplatform_" "" layer ${target})
    target_precompile_headers(${target} PRIVATE ${VLX_PCH_${layer}})
  endif()
endfunction()

# vlx_test_fonts(<target>): the target reads the tests' own font set (platform/tests/fonts.conf.in)
# in place of the machine's: a source compiled into it chooses the set before main runs, so that it
# sees the same fonts whether CTest starts it or a developer does.
function(vlx_test_fonts target)
  set(fonts ${CMAKE_BINARY_DIR}/test-fonts)
  set(VLX_TEST_FONT_CACHE ${fonts}/cache)
  set(VLX_TEST_FONTCONFIG ${fonts}/fonts.conf)
  configure_file(${CMAKE_SOURCE_DIR}/platform/tests/fonts.conf.in ${VLX_TEST_FONTCONFIG} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/platform/tests/TestFonts.cpp.in ${fonts}/TestFonts.cpp @ONLY)
  target_sources(${target} PRIVATE ${fonts}/TestFonts.cpp)
endfunction()

# vlx_test_program(<program> [NO_TLS_LEAK_SCAN]): what every test program shares. Its own code
# is compiled without optimisation (the libraries it tests keep theirs), which takes a third of
# the time; it is linked at a fixed address, so starting it relocates nothing of its own. Test
# programs share one precompiled header, built once by an object library compiled like a program
# with the same libraries (GCC also rejects a precompiled header when a macro defined for it is
# missing). What the program needs of its environment is compiled into it, so that it runs alike
# from CTest and when started directly: its test data folder (tests/data beside the calling
# CMakeLists), the leak checker's options and its font set (vlx_test_fonts). NO_TLS_LEAK_SCAN:
# the leak checker's walk of dynamic thread-local storage crashes its own tracer in the program;
# what only thread-local storage refers to is suppressed instead.
function(vlx_test_program target)
  cmake_parse_arguments(ARG "NO_TLS_LEAK_SCAN" "" "" ${ARGN})
  set(VLX_DEFAULTS_PROGRAM ${target})
  set(VLX_DEFAULTS_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  set(VLX_DEFAULTS_LEAK_OPTIONS "suppressions=${CMAKE_SOURCE_DIR}/platform/tests/lsan.supp")
  if(ARG_NO_TLS_LEAK_SCAN)
    string(APPEND VLX_DEFAULTS_LEAK_OPTIONS ":use_tls=0")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/platform/tests/ProgramDefaults.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}_defaults.cpp @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_defaults.cpp)
  vlx_test_fonts(${target})
  target_compile_options(${target} PRIVATE -O0)
  target_link_options(${target} PRIVATE -no-pie)
  if(NOT VLX_PRECOMPILE_HEADERS)
    return()
  endif()
  if(NOT TARGET vlxtestpch)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vlxtestpch.cpp CONTENT "")
    add_library(vlxtestpch OBJECT ${CMAKE_BINARY_DIR}/vlxtestpch.cpp)
    set_target_properties(vlxtestpch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(vlxtestpch PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE} -O0)
    target_link_libraries(vlxtestpch PRIVATE vlxplatform_widgets GTest::gtest)
    target_precompile_headers(vlxtestpch PRIVATE ${VLX_PCH_tests})
  endif()
  target_precompile_headers(${target} REUSE_FROM vlxtestpch)
endfunction()

# Shared libraries must resolve every symbol at link time, except under clang's sanitizers,
# whose runtime lives in the executable.
function(vlx_no_undefined target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# vlx_component(<Name> PLATFORM core|gui|widgets SOURCES ... [LIBS ...] [AUTOMOC])
# Builds <Name>_core, a static library with hidden symbols that tests link directly, and
# <Name>, the shared library the runtime loads; only its server entry points are exported.
# PLATFORM names the highest platform library the component uses (see platform/).
function(vlx_component name)
  cmake_parse_arguments(ARG "AUTOMOC" "PLATFORM" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_PLATFORM MATCHES "^(core|gui|widgets)$")
    message(FATAL_ERROR "vlx_component(${name}): PLATFORM must be core, gui or widgets")
  endif()
  set(platform vlxplatform_${ARG_PLATFORM})
  add_library(${name}_core STATIC ${ARG_SOURCES})
  # Every component defines the same module entry; kept in an object of its own, only the
  # archive member a program needs is linked, so programs can link several components.
  foreach(source ${ARG_SOURCES})
    if(source MATCHES "Module\\.cpp$")
      set_source_files_properties(${source} TARGET_DIRECTORY ${name}_core PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  set_target_properties(${name}_core PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(ARG_AUTOMOC)
    set_target_properties(${name}_core PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC ${platform} ${ARG_LIBS})
  target_compile_definitions(${name}_core PRIVATE VLX_MODULE_NAME="${name}")
  vlx_precompile_qt(${name}_core REUSE ${platform})

  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/platform/com/ServerExports.cpp)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON PREFIX "")
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${name}_core -Wl,--no-whole-archive)
  target_link_libraries(${name} PRIVATE ${platform} ${ARG_LIBS})
  # Template instantiations from the standard library keep default visibility; the version
  # script hides everything but the entry points.
  target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/component-exports.map)
  vlx_no_undefined(${name})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/component-exports.map)
  # Self-registration runs in the build so the class-key file beside the libraries is current.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND vlxregsvr $<TARGET_FILE:${name}>
    COMMENT "Registering ${name}")
endfunction()

# vlx_tests(<name> SOURCES ... LIBS ...): one GoogleTest program, its cases run by CTest.
function(vlx_tests name)
  if(NOT VLX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "AUTOMOC;NO_TLS_LEAK_SCAN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vlxtestsupport GTest::gtest GTest::gmock)
  if(ARG_NO_TLS_LEAK_SCAN)
    vlx_test_program(${name} NO_TLS_LEAK_SCAN)
  else()
    vlx_test_program(${name})
  endif()
  vlx_test_suites(${name})
endfunction()

# vlx_test_suites(<program> [PROPERTIES ...]): CTest runs the program once per GoogleTest
# suite (see GTestSuites.cmake), in the folder of the built libraries. Each property takes
# one value.
function(vlx_test_suites target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(REGEX REPLACE "_tests$" "" short_name ${target})
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(VLX_SUITES_CMAKE [==[${CMAKE_COMMAND}]==])
set(VLX_SUITES_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(VLX_SUITES_NAME [==[${short_name}]==])
set(VLX_SUITES_PROPERTIES [==[WORKING_DIRECTORY;${CMAKE_BINARY_DIR}/bin;${ARG_PROPERTIES}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vlx_fuzz_target(<name> SOURCES ... LIBS ...): a reader's fuzz entry (LLVMFuzzerTestOneInput).
# The fuzz build makes it a libFuzzer program; the test build links it to a replay main
# and runs it over its committed corpus, fuzz/corpus/<name without "fuzz_">/.
function(vlx_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  string(REGEX REPLACE "^fuzz_" "" corpus_name ${name})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${corpus_name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "${name}: its corpus ${corpus} is missing")
  endif()
  if(VLX_BUILD_FUZZ)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/FuzzInit.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
  if(VLX_BUILD_TESTS)
    # The replay main and start-up are compiled once for every replay program.
    if(NOT TARGET vlxfuzzreplay)
      add_library(vlxfuzzreplay OBJECT ${CMAKE_SOURCE_DIR}/fuzz/FuzzInit.cpp ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
      target_link_libraries(vlxfuzzreplay PRIVATE Qt6::Core)
      vlx_test_fonts(vlxfuzzreplay)
    endif()
    add_executable(${name}_replay ${ARG_SOURCES})
    target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_replay PRIVATE vlxfuzzreplay ${ARG_LIBS})
    add_test(NAME ${name}_corpus COMMAND ${name}_replay ${corpus})
    set_tests_properties(${name}_corpus PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
endfunction()
