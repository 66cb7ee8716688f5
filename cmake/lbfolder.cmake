# Test files compiled together, in one batch (each NAME_test below is a
# unity build); 1 builds every test file on its own.
set(LB_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one batch (1: each alone)")
# A folder's library files compiled together, this many in one batch; 1
# builds every file on its own. Most of a library file's compile is the
# standard headers, which a batch reads once: a cold build of the libraries
# takes about half the processor time in batches. A file's own helpers
# (its anonymous namespace, its statics, its enums) are named so that the
# files of a folder build together as well as alone.
set(LB_LIB_UNITY_BATCH 8 CACHE STRING "Library files compiled together in one batch (1: each alone)")

# lb_folder(NAME [KIT] [DEPS lib...] [TESTDEPS lib...] [HEADERS folder...]
#           [EXCLUDE file...] [BATCHALONE file...])
#
# One folder, one static library NAME made of every .cpp in the folder,
# except:
#   *_test.cpp   -> one GoogleTest binary NAME_test, each test its own process
#   *_bench.cpp  -> one Google Benchmark binary NAME_bench (CI runs it once,
#                   with a tiny minimum time, as a smoke test)
#   *_fuzz.cpp   -> one libFuzzer binary per file (LB_FUZZ builds only)
#   main.cpp     -> left to the folder's own CMakeLists (programs)
#   HEADERS      -> folders whose headers the library may include although
#                   it links nothing of theirs (header-only helpers)
#   EXCLUDE      -> files the folder's CMakeLists puts in targets of its own
#   BATCHALONE   -> test files compiled in a batch of their own (see below)
#   KIT          -> the tests copy the data set that the lbtestkit fixture
#                   makes once per ctest run (LB_KIT_DIR, see
#                   tools/datakit/testkit.h) instead of each making its own
#
# With LB_TEST_GROUPS (CI) a test program's tests run in groups of about
# LB_TEST_GROUP_SIZE, one process a group (cmake/gtestgroup.sh: a failed
# group runs its tests again one by one and names those that fail), named
# NAME_test/groupN; a size of 0 makes one group of the whole program,
# NAME_test/whole, so that a test that leaves state behind for the next
# fails there. Each test of the *Slow suites (whole games, sweeps) keeps a
# process of its own, NAME_test/SlowN, so that the longest tests run side
# by side.
# A slow test is one of a suite whose name ends in Slow, or one whose own
# name does (LB_SLOWFILTER): a test that only mentions a slow ball is not.
# Files are globbed, so adding a module never needs an edit here.
#
# A test program whose tests include a suite named *Threaded* joins
# lb_threaded_tests, which the ThreadSanitizer stage builds (the scan runs
# when CMake configures: a new threaded suite in an existing file is seen at
# the next configure). With LB_THREADED_ONLY a test program is made of its
# files that hold such suites and nothing else: the ThreadSanitizer stage
# runs only those suites, and compiles no test it does not run.
set(LB_SLOWFILTER "*Slow.*:*Slow")

# lb_threadedfiles(OUT FILE...): OUT is the list of the test files that
# hold a suite named *Threaded*.
function(lb_threadedfiles out)
  set(found)
  foreach(t ${ARGN})
    file(STRINGS ${t} hits REGEX "TEST(_F|_P)?\\([A-Za-z0-9_]*Threaded[A-Za-z0-9_]*,")
    if(hits)
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# lb_registertests(TARGET SOURCES ENV FIXTURE)
#
# Registers the tests of the GoogleTest program TARGET, built of SOURCES,
# with ctest: each test its own process, or in groups with LB_TEST_GROUPS
# (see lb_folder). ENV is the tests' environment (a list of NAME=VALUE),
# FIXTURE the name of the ctest fixture they need, or empty.
function(lb_registertests target tests env fixture)
  if(LB_THREADED_ONLY)
    # A program without threaded suites is not built there.
    lb_threadedfiles(threaded ${tests})
    if(NOT threaded)
      return()
    endif()
  endif()
  if(LB_TEST_GROUPS)
    # The number of groups from the number of tests the files hold (seen
    # at configure time, as the threaded suites are).
    set(count 0)
    set(slow 0)
    foreach(t ${tests})
      file(STRINGS ${t} hits REGEX "^TEST(_F|_P)?\\(")
      list(LENGTH hits n)
      math(EXPR count "${count} + ${n}")
      file(STRINGS ${t} hits REGEX "^TEST(_F|_P)?\\(([A-Za-z0-9_]*Slow,|[^)]*Slow\\))")
      list(LENGTH hits n)
      math(EXPR slow "${slow} + ${n}")
    endforeach()
    if(LB_TEST_GROUP_SIZE GREATER 0)
      math(EXPR groups "(${count} + ${LB_TEST_GROUP_SIZE} - 1) / ${LB_TEST_GROUP_SIZE}")
    else()
      set(groups 1)
    endif()
    if(groups LESS 1)
      set(groups 1)
    endif()
    # The ThreadSanitizer build runs only the threaded suites: its groups
    # hold those, named NAME_test/Threaded (or ThreadedN), and no *Slow
    # test has a process of its own there.
    set(filter "-${LB_SLOWFILTER}")
    set(prefix group)
    set(whole whole)
    if(LB_THREADED_ONLY)
      set(filter "*Threaded*")
      set(prefix Threaded)
      set(whole Threaded)
      set(slow 0)
    endif()
    # The *Slow suites (whole games, sweeps: the longest tests) start
    # first, so that a ctest run without costs measured yet does not end
    # on one of them while the other processors wait.
    set(names)
    if(slow GREATER 0)
      math(EXPR last "${slow} - 1")
      foreach(i RANGE ${last})
        add_test(NAME ${target}/Slow${i}
                 COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/gtestgroup.sh $<TARGET_FILE:${target}> ${slow} ${i} "${LB_SLOWFILTER}"
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${target}/Slow${i} PROPERTIES COST 1000)
        list(APPEND names ${target}/Slow${i})
      endforeach()
    endif()
    math(EXPR last "${groups} - 1")
    foreach(i RANGE ${last})
      if(NOT LB_TEST_GROUP_SIZE GREATER 0)
        set(group ${target}/${whole})
      else()
        set(group ${target}/${prefix}${i})
      endif()
      add_test(NAME ${group}
               COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/gtestgroup.sh $<TARGET_FILE:${target}> ${groups} ${i} "${filter}"
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      # The larger programs first, for the same reason.
      set_tests_properties(${group} PROPERTIES COST ${count})
      list(APPEND names ${group})
    endforeach()
    set_tests_properties(${names} PROPERTIES ENVIRONMENT "${env}")
    if(fixture)
      set_tests_properties(${names} PROPERTIES FIXTURES_REQUIRED ${fixture})
    endif()
  else()
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_TIMEOUT 60)
    # Set on the discovered tests by a file ctest reads after
    # gtest_discover_tests' own: its PROPERTIES pass a list on word by
    # word, so that ENVIRONMENT kept only its first variable. The *Slow
    # suites first, as above.
    set(envfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_env.cmake)
    set(needs "")
    if(fixture)
      set(needs "FIXTURES_REQUIRED ${fixture}")
    endif()
    file(WRITE ${envfile}
      "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==] ${needs})\n"
      "  foreach(t \${${target}_TESTS})\n"
      "    if(t MATCHES \"Slow[.]|Slow$\")\n"
      "      set_tests_properties(\${t} PROPERTIES COST 1000)\n"
      "    endif()\n"
      "  endforeach()\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${envfile})
  endif()
endfunction()

function(lb_folder name)
  cmake_parse_arguments(ARG "KIT" "" "DEPS;TESTDEPS;HEADERS;EXCLUDE;BATCHALONE" ${ARGN})
  # Which folder the target is and what it links, for the check of the
  # folders' #include lines (cmake/folderuses.cmake).
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY LB_FOLDERTARGETS ${name})
  set_property(GLOBAL PROPERTY LB_FOLDEROF_${name} ${folder})
  set_property(GLOBAL PROPERTY LB_DEPSOF_${name} ${ARG_DEPS})
  set_property(GLOBAL PROPERTY LB_HEADERSOF_${name} ${ARG_HEADERS})
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(x ${ARG_EXCLUDE})
    list(REMOVE_ITEM all ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  set(srcs)
  set(tests)
  set(benches)
  set(fuzzes)
  foreach(f ${all})
    get_filename_component(base ${f} NAME)
    if(base MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    elseif(base MATCHES "_bench\\.cpp$")
      list(APPEND benches ${f})
    elseif(base MATCHES "_fuzz\\.cpp$")
      list(APPEND fuzzes ${f})
    elseif(base STREQUAL "main.cpp")
    else()
      list(APPEND srcs ${f})
    endif()
  endforeach()

  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads ${CMAKE_DL_LIBS})
    if(LB_LIB_UNITY_BATCH GREATER 1)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LB_LIB_UNITY_BATCH})
      # As for the test batches below: g++ takes each included file for a
      # header and warns of its anonymous namespace's types.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} Threads::Threads ${CMAKE_DL_LIBS})
  endif()

  lb_threadedfiles(threadedtests ${tests})
  if(LB_THREADED_ONLY)
    set(tests ${threadedtests})
  endif()

  if(LB_TESTS AND tests)
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_TESTDEPS} GTest::gtest_main GTest::gmock)
    # The tests' own files are built without optimisation: the game's code
    # they drive is optimised in its libraries, and a test file at -O2 takes
    # nearly twice as long to compile, which a cold build on two cores feels.
    target_compile_options(${name}_test PRIVATE -O0)
    # Built in batches of LB_TEST_UNITY_BATCH test files, each batch one
    # compile: most of a test file's compile is GoogleTest's header, which a
    # batch reads once. A test file's own helpers are named after the file
    # or its module, so that files of a folder build together as well as
    # alone; a file that cannot is named in BATCHALONE (a batch of its own),
    # saying why in the folder's CMakeLists. (A batch's source names its
    # files by their full paths, so the compiler cache shares test objects
    # only between builds of one clone.)
    if(LB_TEST_UNITY_BATCH GREATER 1)
      # The batches keep the files' order, and so the order in which the
      # program runs its tests (one process running many, in test.sh's
      # whole-program runs and the sanitizer build's groups, sees the same
      # neighbours as when each file was its own object): CMake puts each
      # batch's object before those made earlier, and makes the batches in
      # the order of their names, so the names count down.
      set_target_properties(${name}_test PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
      set(group 1000)
      set(inbatch ${LB_TEST_UNITY_BATCH})
      set(lastalone OFF)
      foreach(t ${tests})
        get_filename_component(base ${t} NAME)
        set(alone OFF)
        if(base IN_LIST ARG_BATCHALONE)
          set(alone ON)
        endif()
        if(alone OR lastalone OR inbatch GREATER_EQUAL LB_TEST_UNITY_BATCH)
          math(EXPR group "${group} - 1")
          set(inbatch 0)
        endif()
        set_source_files_properties(${t} PROPERTIES UNITY_GROUP batch${group})
        math(EXPR inbatch "${inbatch} + 1")
        set(lastalone ${alone})
      endforeach()
      # g++ takes a test file included into the batch's source for a
      # header, and warns of each TEST_F whose fixture sits in the file's
      # anonymous namespace (a fault only in a header that several sources
      # include; each test file is included once).
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name}_test PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
    if(LB_TESTPCH)
      target_precompile_headers(${name}_test REUSE_FROM ${LB_TESTPCH})
    endif()
    # The tests' environment.
    set(env "LB_SOURCE_DIR=${CMAKE_SOURCE_DIR};LB_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
    set(fixture "")
    # Not in the ThreadSanitizer build: its threaded suites make no data
    # set, and making the one set there takes minutes.
    if(ARG_KIT AND NOT LB_THREADED_ONLY)
      list(APPEND env "LB_KIT_DIR=${LB_TESTKIT_DIR}")
      set(fixture lbtestkit)
      add_dependencies(${name}_test lb99_datakit)
    endif()
    lb_registertests(${name}_test "${tests}" "${env}" "${fixture}")
    if(threadedtests)
      add_dependencies(lb_threaded_tests ${name}_test)
    endif()
  endif()
  if(LB_BENCH AND benches)
    add_executable(${name}_bench ${benches})
    target_link_libraries(${name}_bench PRIVATE ${name} benchmark::benchmark_main)
  endif()
  if(LB_FUZZ)
    foreach(f ${fuzzes})
      get_filename_component(stem ${f} NAME_WE)
      add_executable(${stem} ${f})
      target_link_libraries(${stem} PRIVATE ${name})
      target_link_options(${stem} PRIVATE -fsanitize=fuzzer)
      set_target_properties(${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    endforeach()
  endif()
endfunction()
