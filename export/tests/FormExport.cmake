# A filled-in form with every built-in kind, saved and loaded through the form document and
# exported through the three filters made by the runtime; the outputs are checked with qpdf,
# poppler, pandoc and Debian's python3-html5lib (the system's own Python).
if(VLX_BUILD_TESTS)
  find_program(VLX_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  add_executable(form_export_tests ${CMAKE_SOURCE_DIR}/export/tests/FormExportTests.cpp)
  target_include_directories(form_export_tests PRIVATE ${CMAKE_SOURCE_DIR})
  # The page, layer and object bases the test walks are compiled into each user.
  target_link_libraries(form_export_tests PRIVATE vlxcommon vlxtestsupport GTest::gtest)
  target_compile_definitions(form_export_tests PRIVATE VLX_SYSTEM_PYTHON="${VLX_SYSTEM_PYTHON}")
  vlx_test_program(form_export_tests)
  # Everything is created through the runtime from the class keys the components write when built.
  add_dependencies(form_export_tests Sendoff Richlet Weblet Binderly Shapewell Ledgerly Calcwise Toolwick Pictura
                   Siftly Vlx)
  vlx_test_suites(form_export_tests PROPERTIES LABELS external-tools)
endif()
