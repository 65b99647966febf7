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

# Shared libraries must resolve every symbol at link time, except under clang's sanitizers,
# whose runtime lives in the executable.
function(vlx_no_undefined target)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# vlx_component(<Name> SOURCES ... [LIBS ...] [AUTOMOC])
# Builds <Name>_core, a static library with hidden symbols that tests link directly, and
# <Name>, the shared library the runtime loads; only its server entry points are exported.
function(vlx_component name)
  cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name}_core STATIC ${ARG_SOURCES})
  set_target_properties(${name}_core PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(ARG_AUTOMOC)
    set_target_properties(${name}_core PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC vlxplatform ${ARG_LIBS})
  target_compile_definitions(${name}_core PRIVATE VLX_MODULE_NAME="${name}")

  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/platform/com/ServerExports.cpp)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON PREFIX "")
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${name}_core -Wl,--no-whole-archive)
  target_link_libraries(${name} PRIVATE vlxplatform ${ARG_LIBS})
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
  cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vlxtestsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "VLX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()
