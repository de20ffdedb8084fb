# Writes batch files for the given sources, each including up to <size> of them
# by a path relative to <root>, and returns the batch files in <out>. A batch is
# one translation unit: the headers its files share are parsed once, which cuts
# a cold build's compile time by about half. Names in a file's anonymous
# namespace must therefore differ from those of the files batched with it. The
# relative paths keep the batch's text, and the compiler cache's key, the same
# in every clone (CMake's own unity build writes absolute paths).
function(stitchwork_write_batches out prefix size root)
  set(_batches)
  set(_text "")
  set(_count 0)
  list(LENGTH ARGN _total)
  foreach(_source ${ARGN})
    file(RELATIVE_PATH _relative ${root} ${_source})
    string(APPEND _text "#include \"${_relative}\"\n")
    math(EXPR _count "${_count} + 1")
    math(EXPR _rest "${_count} % ${size}")
    if(_rest EQUAL 0 OR _count EQUAL _total)
      math(EXPR _number "(${_count} - 1) / ${size}")
      set(_batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${prefix}_batch${_number}.cpp)
      file(CONFIGURE OUTPUT ${_batch} CONTENT "${_text}")
      list(APPEND _batches ${_batch})
      set(_text "")
    endif()
  endforeach()
  set(${out} ${_batches} PARENT_SCOPE)
endfunction()

# Compiles a library's own .cpp files (not the generated ones) in batches of
# eight. A file that includes its own moc output keeps a unit of its own.
# The files lie under src/, or under the optional <root> (which the batches
# then find their files from).
function(stitchwork_batch_sources target)
  set(_root ${PROJECT_SOURCE_DIR}/src)
  if(ARGC GREATER 1)
    set(_root ${ARGV1})
    target_include_directories(${target} PRIVATE ${_root})
  endif()
  get_target_property(_sources ${target} SOURCES)
  set(_batched)
  foreach(_source ${_sources})
    if(NOT IS_ABSOLUTE ${_source})
      set(_source ${CMAKE_CURRENT_SOURCE_DIR}/${_source})
    endif()
    if(_source MATCHES "\\.cpp$" AND _source MATCHES "^${_root}/")
      file(STRINGS ${_source} _moc REGEX "^#include \".*\\.moc\"")
      if(NOT _moc)
        list(APPEND _batched ${_source})
      endif()
    endif()
  endforeach()
  if(NOT _batched)
    return()
  endif()
  stitchwork_write_batches(_batches ${target} 8 ${_root} ${_batched})
  set_source_files_properties(${_batched} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${_batches})
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# One static library per folder of src/: every .cpp under the folder (sub-folders by topic included),
# but those of the sub-folders named after EXCLUDE, which another target builds.
function(stitchwork_library name)
  cmake_parse_arguments(PARSE_ARGV 1 _arg "" "" "EXCLUDE")
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_folder ${_arg_EXCLUDE})
    list(FILTER _sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/")
  endforeach()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  stitchwork_batch_sources(${name})
endfunction()

# One test executable per folder of tests/ (<folder>_tests, every *_test.cpp in
# it), since linking is most of what a sanitizer build spends. Each file still
# gets its own CTest entry (<folder>_<file>), which runs only that file's tests
# in a process of its own: files run in parallel and fail on their own, and a
# file's loopback addresses stay its own. Extra arguments are the libraries to link.
# The longest files (the send road with the cutter's real timings) take close
# to five minutes on a busy two-core machine, hence the ten-minute limit.
#
# The files compile in batches of six, one translation unit each: the headers
# they share are parsed once a batch, which halves the folder's compile time.
# Names in a file's anonymous namespace must therefore differ from those of the
# other files. The batches include the files by a path relative to tests/, so
# their text, and the compiler cache's key, is the same in every clone.
# A folder whose files share support headers with names of their own passes
# BATCH 1 (one file a unit) until those names are made distinct.
function(stitchwork_tests)
  cmake_parse_arguments(PARSE_ARGV 0 _arg "" "BATCH" "")
  set(_size 6)
  if(_arg_BATCH)
    set(_size ${_arg_BATCH})
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_target ${_folder}_tests)
  stitchwork_write_batches(_batches ${_folder} ${_size} ${PROJECT_SOURCE_DIR}/tests ${_tests})
  set_source_files_properties(${_tests} PROPERTIES HEADER_FILE_ONLY ON)
  add_executable(${_target} ${_batches} ${_tests})
  target_include_directories(${_target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # In a batch every file but the batch itself counts as a header to GCC, which
  # then warns about each fixture in an anonymous namespace.
  target_compile_options(${_target} PRIVATE -Wno-subobject-linkage)
  target_link_libraries(${_target} PRIVATE ${_arg_UNPARSED_ARGUMENTS} stitchwork_testmain GTest::gmock)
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
# With STITCHWORK_BENCH_ONE_PROGRAM (the sanitizer build, where the benchmarks are
# built only so that they keep building) the folder's files make one program,
# bench_<folder>, instead: one link in place of dozens, each several hundred MB.
# stitchwork_bench_target names the program that holds a file's benchmarks.
function(stitchwork_benchmarks)
  file(GLOB _benches CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(STITCHWORK_BENCH_ONE_PROGRAM)
    add_executable(bench_${_folder} ${_benches})
    target_link_libraries(bench_${_folder} PRIVATE ${ARGN} stitchwork_benchmain benchmark::benchmark Qt6::Gui)
    # Never run, so their own code needs no checks: a fifth less compile time.
    target_compile_options(bench_${_folder} PRIVATE -fno-sanitize=all -g0)
    return()
  endif()
  foreach(_bench ${_benches})
    get_filename_component(_base ${_bench} NAME_WE)
    set(_target bench_${_folder}_${_base})
    add_executable(${_target} ${_bench})
    target_link_libraries(${_target} PRIVATE ${ARGN} stitchwork_benchmain benchmark::benchmark Qt6::Gui)
  endforeach()
endfunction()

# stitchwork_bench_target(<var> <file's base name>): the target of that benchmark file.
function(stitchwork_bench_target var base)
  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(STITCHWORK_BENCH_ONE_PROGRAM)
    set(${var} bench_${_folder} PARENT_SCOPE)
  else()
    set(${var} bench_${_folder}_${base} PARENT_SCOPE)
  endif()
endfunction()

# Links a benchmark file's program with more libraries.
function(stitchwork_bench_link base)
  stitchwork_bench_target(_target ${base})
  target_link_libraries(${_target} PRIVATE ${ARGN})
endfunction()

# Makes a benchmark file's program depend on other targets (programs it starts).
function(stitchwork_bench_depends base)
  stitchwork_bench_target(_target ${base})
  add_dependencies(${_target} ${ARGN})
endfunction()
