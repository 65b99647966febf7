# The object RTF reader, one static library that the PDF and the HTML filter both link
# (hidden symbols, so each filter keeps its own copy). Include this file from a filter's
# CMakeLists; it defines the target once.
if(NOT TARGET vlxobjectrtf)
  file(GLOB vlx_object_rtf_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/export/common/RTFReader*.cpp)
  add_library(vlxobjectrtf STATIC ${vlx_object_rtf_sources})
  set_target_properties(vlxobjectrtf PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(vlxobjectrtf PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(vlxobjectrtf PUBLIC vlxplatform_gui)
  vlx_precompile_qt(vlxobjectrtf REUSE vlxplatform_gui)

  file(GLOB vlx_object_rtf_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/export/tests/RtfReader*Tests.cpp)
  vlx_tests(object_rtf_tests SOURCES ${vlx_object_rtf_tests} LIBS vlxobjectrtf)
endif()
