# Shared precompiled header: Qt's big headers are parsed once per target instead of once per file.
set(KORVANE_PCH_HEADERS <QtCore> <QtGui> <QtWidgets>)

# korvane_glob_sources(<out-var> <dir> [EXCLUDE regex...])
# Every .cpp/.h/.ui/.qrc under <dir>; new files are picked up without touching CMake files.
function(korvane_glob_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  foreach(rx IN LISTS ARG_EXCLUDE)
    list(FILTER files EXCLUDE REGEX "${rx}")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# korvane_add_qt_test(<source> LIBS <libs...>)
# One QtTest executable per tst_*.cpp, registered with CTest, run offscreen.
function(korvane_add_qt_test src)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  get_filename_component(name ${src} NAME_WE)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${src})
  get_filename_component(reldir ${rel} DIRECTORY)
  string(REPLACE "/" "_" area "${reldir}")
  if(area)
    set(target "${area}_${name}")
  else()
    set(target "${name}")
  endif()
  add_executable(${target} ${src})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt5::Test)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  target_precompile_headers(${target} REUSE_FROM korvane_test_pch)
  # What the "// ctest-..." lines below say (lanes, parts and their test functions, locks) is read here, at
  # configure time: a source that holds them makes the build configure again when it changes, so that a test
  # function added to a program run in parts runs at the next build.
  file(STRINGS ${src} directive_lines REGEX "^// ctest-")
  if(directive_lines)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
  endif()
  # A test that depends on what an X server stacks names its lanes in a line "// ctest-x-lanes: nowm openbox"
  # (KORVANE_X_TEST_MAIN, tests/support/xserver/xtestmain.h): it starts an Xvfb of its own, without a window
  # manager or with openbox, and is registered once per lane as <name>_<lane>; "offscreen" keeps the plain name.
  file(STRINGS ${src} lane_lines REGEX "^// ctest-x-lanes: ")
  set(lanes "")
  foreach(line IN LISTS lane_lines)
    string(REGEX REPLACE "^// ctest-x-lanes: *" "" line_lanes "${line}")
    separate_arguments(line_lanes UNIX_COMMAND "${line_lanes}")
    list(APPEND lanes ${line_lanes})
  endforeach()
  if(lanes)
    target_link_libraries(${target} PRIVATE korvane_test_x)
  else()
    set(lanes offscreen)
  endif()
  # A program too long for one run names the test functions of each of its parts but the last in lines
  # "// ctest-part: <function> ..."; the last part runs every other one. Each part is a test of its own,
  # <name>_1, <name>_2, ... (in each lane).
  file(STRINGS ${src} part_lines REGEX "^// ctest-part: ")
  set(parts 0)
  if(part_lines)
    korvane_test_functions(${src} functions)
    set(rest ${functions})
    foreach(line IN LISTS part_lines)
      string(REGEX REPLACE "^// ctest-part: *" "" named "${line}")
      separate_arguments(named)
      foreach(function IN LISTS named)
        list(FIND rest ${function} at)
        if(at EQUAL -1)
          message(FATAL_ERROR "${src}: the part line names ${function}, which is no test function or is in another part")
        endif()
        list(REMOVE_ITEM rest ${function})
      endforeach()
      math(EXPR parts "${parts} + 1")
      set(part_${parts} ${named})
    endforeach()
    if(NOT rest)
      message(FATAL_ERROR "${src}: the part lines leave no test function for the last part")
    endif()
    math(EXPR parts "${parts} + 1")
    set(part_${parts} ${rest})
  endif()
  # Every run gets folders of its own (see run-test.sh); they are left after the run for a look at a failure.
  set(names "")
  set(name_lanes "")
  foreach(lane IN LISTS lanes)
    if(lane STREQUAL "offscreen")
      set(base ${target})
    else()
      set(base ${target}_${lane})
    endif()
    if(parts EQUAL 0)
      add_test(NAME ${base}
        COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/run-test.sh ${CMAKE_BINARY_DIR}/test-homes/${base} $<TARGET_FILE:${target}>)
      list(APPEND names ${base})
      list(APPEND name_lanes ${lane})
    else()
      foreach(number RANGE 1 ${parts})
        add_test(NAME ${base}_${number}
          COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/run-test.sh ${CMAKE_BINARY_DIR}/test-homes/${base}_${number}
                  $<TARGET_FILE:${target}> ${part_${number}})
        list(APPEND names ${base}_${number})
        list(APPEND name_lanes ${lane})
      endforeach()
    endif()
  endforeach()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # QTEST_DISABLE_STACK_DUMP: a program that hangs in a test function past QtTest's own watchdog, or gets a fatal
  # signal, would have QtTest attach gdb to print its stack; under the sanitizers on a busy machine each gdb took
  # more memory and time than the test (the sanitizers print the stack of what they find themselves).
  set(env "QT_QPA_PLATFORM=offscreen;KORVANE_BIN_DIR=${KORVANE_BIN_DIR};KORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR};KORVANE_BUILD_DIR=${CMAKE_BINARY_DIR}"
          "QTEST_DISABLE_STACK_DUMP=1" "KORVANE_MEMORY_SHARE=$<TARGET_FILE:korvane_memory_share>")
  if(KORVANE_SANITIZE)
    # Leaks count as failures; what the system libraries keep until exit is listed in lsan.supp.
    list(APPEND env
      "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
      # Unset, TZ sends every local-time conversion to stat the zone file, which the sanitizers make slow.
      "TZ=:/etc/localtime")
    # Instrumented programs run several times slower, the store-heavy ones most.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 2")
  else()
    # The tests' stores and settings files are thrown away after each run, so waiting for them to reach the
    # disk (every SQLite commit, every QSaveFile) only costs time on a busy machine; a killed process loses
    # nothing all the same. Only what a power cut would lose goes untested, as it would anyway. Not under the
    # sanitizers, whose run-time must be the first library loaded. run-test.sh adds it to whatever the caller
    # preloads (faketime's clock, for scripts/test-at-times.sh), which setting LD_PRELOAD here would replace.
    find_library(KORVANE_NOSYNC_LIBRARY NAMES eatmydata)
    if(KORVANE_NOSYNC_LIBRARY)
      list(APPEND env "KORVANE_NOSYNC_PRELOAD=${KORVANE_NOSYNC_LIBRARY}")
    endif()
  endif()
  # A program that takes more under the sanitizers than the others of its kind says so in a line
  # "// ctest-memory-sanitize: <slots of 100 MB>" (its highest resident memory there, with room to spare).
  file(STRINGS ${src} memory_lines REGEX "^// ctest-memory-sanitize: *[0-9]+ *$")
  set(sanitize_memory "")
  if(memory_lines)
    list(GET memory_lines 0 line)
    string(REGEX REPLACE "^// ctest-memory-sanitize: *([0-9]+) *$" "\\1" sanitize_memory "${line}")
  endif()
  foreach(test_name IN LISTS names)
    list(POP_FRONT name_lanes lane)
    set(lane_env "${env}")
    if(NOT lane STREQUAL "offscreen")
      list(TRANSFORM lane_env REPLACE "^QT_QPA_PLATFORM=offscreen$" "QT_QPA_PLATFORM=xcb")
      # The X keyboard library copies names with strndup from buffers they end, not a NUL: strict string
      # checks take that for an overflow in every program that connects. Only strndup goes unchecked.
      list(TRANSFORM lane_env REPLACE "^(ASAN_OPTIONS=.*)$" "\\1:intercept_strndup=0")
      list(APPEND lane_env "KORVANE_X_LANE=${lane}")
    endif()
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${lane_env}")
    korvane_declare_test_load(${test_name} ${lane} "${reldir}" ${ARG_TIMEOUT} "${sanitize_memory}")
  endforeach()
  # A test that touches machine-wide state names it in a line "// ctest-resource-lock: <name>"; CTest
  # then never runs two tests holding the same name at once.
  file(STRINGS ${src} lock_lines REGEX "^// ctest-resource-lock: ")
  set(locks "")
  foreach(line IN LISTS lock_lines)
    string(REGEX REPLACE "^// ctest-resource-lock: *" "" lock "${line}")
    string(STRIP "${lock}" lock)
    list(APPEND locks ${lock})
  endforeach()
  if(locks)
    # They run one after another, so their chain sets the suite's wall time: they go first.
    set_tests_properties(${names} PROPERTIES RESOURCE_LOCK "${locks}" COST 1000)
  endif()
endfunction()

# korvane_declare_test_load(<test> <lane> <folder below tests/> <time limit in seconds> <sanitizer memory or "">)
# What a heavy test takes of the machine, so that `ctest -j` starts no more of them at once than it holds.
# PROCESSORS counts against -j: a program of an X lane runs beside its own Xvfb (and window manager), an
# end-to-end test a whole client with its stream and device threads, often beside another program it starts.
# Memory is taken in slots of 100 MB, twice. RESOURCE_GROUPS takes them from this run's own: they exist only
# when CTest is given a file of resources, which test.sh writes from the memory free when it starts (never
# fewer than the largest single need, which is written to <build>/ctest-largest-memory for it), so that the
# suite starts no more heavy tests than that holds; without the file (a plain `ctest -R name`) CTest ignores
# the groups. KORVANE_TEST_MEMORY_SLOTS takes them again, when the program
# starts, from the share every run on the machine draws from (tests/runner/memoryshare.cpp, through
# run-test.sh): two suites started at once, each sized from the same free memory, wait for each other there
# instead of starving the machine together. The figures are the highest resident memory of the programs of
# each kind (the ninetieth of a hundred for the many small ones, each run's <folder>/peak-memory), with room
# to spare; the sanitizers' shadow memory and quarantine make every instrumented program heavy.
# The time limit is the program's own, counted from when it starts (run-test.sh ends it there): CTest's limit
# for the whole run adds the time a test that takes memory may wait for it.
function(korvane_declare_test_load test lane folder limit sanitize_memory)
  set(processors 1)
  # Measured: an X-lane client up to 290 MB, an end-to-end one up to 300 MB, nine in ten of the others under
  # 131 MB; under the sanitizers up to 1.74 GB, 1.68 GB, and nine in ten of the others under 1.31 GB.
  set(memory 2)
  if(KORVANE_SANITIZE)
    set(memory 14)
  endif()
  if(NOT lane STREQUAL "offscreen")
    set(processors 2)
    set(memory 4)
    if(KORVANE_SANITIZE)
      set(memory 18)
    endif()
  elseif(folder MATCHES "^e2e")
    set(processors 2)
    set(memory 3)
    if(KORVANE_SANITIZE)
      set(memory 17)
    endif()
  endif()
  if(KORVANE_SANITIZE AND sanitize_memory)
    set(memory ${sanitize_memory})
  endif()
  if(processors GREATER 1)
    set_tests_properties(${test} PROPERTIES PROCESSORS ${processors})
  endif()
  set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS "memory:${memory}")
  get_property(largest GLOBAL PROPERTY KORVANE_LARGEST_TEST_MEMORY)
  if(NOT largest OR memory GREATER largest)
    set_property(GLOBAL PROPERTY KORVANE_LARGEST_TEST_MEMORY ${memory})
    file(WRITE ${CMAKE_BINARY_DIR}/ctest-largest-memory "${memory}\n")
  endif()
  # The program's limit, then a moment for run-test.sh to end it and what it left running, and the wait for
  # memory before it starts.
  math(EXPR run_limit "${limit} + 30 + 1800")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "KORVANE_TEST_MEMORY_SLOTS=${memory}"
               "KORVANE_TEST_TIME_LIMIT=${limit}")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${run_limit})
endfunction()

# korvane_test_functions(<source> <out-var>)
# The test functions a QtTest source declares under "private slots:", without the per-test set-up and tear-down
# and the data functions.
function(korvane_test_functions src out)
  file(READ ${src} text)
  string(FIND "${text}" "private slots:" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${src}: no private slots")
  endif()
  string(SUBSTRING "${text}" ${start} -1 block)
  string(FIND "${block}" "};" end)
  string(SUBSTRING "${block}" 0 ${end} block)
  string(REGEX REPLACE "\n(private|public|protected):.*" "" block "${block}")
  string(REGEX MATCHALL "void [A-Za-z0-9_]+\\(\\);" declared "${block}")
  set(functions "")
  foreach(declaration IN LISTS declared)
    string(REGEX REPLACE "void ([A-Za-z0-9_]+).*" "\\1" function "${declaration}")
    if(NOT function MATCHES "_data$" AND NOT function MATCHES "^(init|cleanup|initTestCase|cleanupTestCase)$")
      list(APPEND functions ${function})
    endif()
  endforeach()
  set(${out} ${functions} PARENT_SCOPE)
endfunction()

# korvane_autogen_follows_sources(<target>)
# With Ninja, moc runs again only when a header it saw last time changed; a header added since (picked up by
# the source glob at the next configure) would go without moc and the link would fail. When the target's
# list of sources differs from the last configure, its autogen stamp is removed, so moc runs over all of them.
function(korvane_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_sources.txt)
  string(REPLACE ";" "\n" listed "${sources}")
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE ${list_file} "${listed}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# korvane_shared_library(<target>)
# The settings the client and stand-in libraries share: every needed library named at the link, no
# per-library export macro (so one precompiled header serves both), moc following the source glob.
function(korvane_shared_library target)
  target_link_options(${target} PRIVATE ${KORVANE_LIBRARY_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  korvane_autogen_follows_sources(${target})
endfunction()
