# One static library per folder of src/: every .cpp under the folder (sub-folders by topic included).
function(stitchwork_library name)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# One test executable per folder of tests/ (<folder>_tests, every *_test.cpp in
# it), since linking is most of what a sanitizer build spends. Each file still
# gets its own CTest entry (<folder>_<file>), which runs only that file's tests
# in a process of its own: files run in parallel and fail on their own, and a
# file's loopback addresses stay its own. Extra arguments are the libraries to link.
# The longest files (the send road with the cutter's real timings) take close
# to five minutes on a busy two-core machine, hence the ten-minute limit.
function(stitchwork_tests)
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_target ${_folder}_tests)
  add_executable(${_target} ${_tests})
  target_link_libraries(${_target} PRIVATE ${ARGN} stitchwork_testmain GTest::gmock)
  foreach(_test ${_tests})
    get_filename_component(_base ${_test} NAME_WE)
    get_filename_component(_file ${_test} NAME)
    add_test(NAME ${_folder}_${_base} COMMAND ${_target} --source-file=${_file})
    set_tests_properties(${_folder}_${_base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp"
      TIMEOUT 600)
  endforeach()
endfunction()

# One benchmark executable per *.cpp in the calling folder, with the shared main
# (a benchmark that defines its own main keeps it: the archive's is not pulled in).
function(stitchwork_benchmarks)
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(_bench ${_benches})
    get_filename_component(_base ${_bench} NAME_WE)
    set(_target bench_${_folder}_${_base})
    add_executable(${_target} ${_bench})
    target_link_libraries(${_target} PRIVATE ${ARGN} stitchwork_benchmain benchmark::benchmark Qt6::Gui)
  endforeach()
endfunction()

