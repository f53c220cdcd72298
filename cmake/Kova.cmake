# Shared build settings and helpers for every folder.

set(KOVA_WARNING_FLAGS -Wall -Wextra -Werror)

if(KOVA_SANITIZE)
    set(KOVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                             -fno-sanitize-recover=undefined)
    add_compile_options(${KOVA_SANITIZER_FLAGS})
    add_link_options(${KOVA_SANITIZER_FLAGS})
endif()

# lld links the two hundred programs (most of them tests) two to three times
# faster than the default linker; the build falls back to it where lld is absent.
find_program(KOVA_LLD ld.lld)
if(KOVA_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers: Qt's and the standard library's headers are most of what
# the compiler reads for each file. They are compiled once (kova_pch) and every
# target reuses them. The donor sees Qt's include folders but none of Qt's module
# defines (QT_WIDGETS_LIB, ...), which no header reads: a precompiled header is
# only taken by a file that defines at least what it was made with. A target
# whose flags differ (the plain memcheck tests) is made with NO_PCH.
option(KOVA_PRECOMPILED_HEADERS "Compile Qt's headers once and reuse them" ON)
set(KOVA_PCH_CORE_HEADERS <algorithm> <cstdint> <cstring> <functional> <memory> <vector>
    <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QObject>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QVariant> <QtCore/QVector>)
set(KOVA_PCH_HEADERS ${KOVA_PCH_CORE_HEADERS}
    <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QLabel> <QtWidgets/QLayout>
    <QtWidgets/QLineEdit> <QtWidgets/QToolButton> <QtWidgets/QWidget>)
# Qt defines QT_NO_DEBUG for its users in every configuration but Debug, and a library
# without Qt (the wire codec) has no such define: one shared header fits them all only
# in Debug, the test build. The other builds compile without it.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(KOVA_PRECOMPILED_HEADERS OFF)
endif()
# kova_add_pch_donor(<name> MODULES <Qt modules> HEADERS <headers>...): a library whose
# only job is to compile a precompiled header that other targets reuse. It sees the
# modules' include folders and none of their defines.
function(kova_add_pch_donor name)
    cmake_parse_arguments(ARG "" "" "MODULES;HEADERS" ${ARGN})
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// Compiles the precompiled header ${name}.\n")
    endif()
    add_library(${name} STATIC ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    # Qt asks its users for -fPIC, libraries and programs alike.
    target_compile_options(${name} PRIVATE ${KOVA_WARNING_FLAGS} -fPIC)
    foreach(module IN LISTS ARG_MODULES)
        target_include_directories(${name} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

if(KOVA_PRECOMPILED_HEADERS)
    kova_add_pch_donor(kova_pch MODULES Core Gui Widgets Network HEADERS ${KOVA_PCH_HEADERS})

    # The tests' own: <QtTest> brings the whole of Qt Core with it, and the tests share
    # many more widget classes. Made as the one above, without Qt's module defines, so
    # only QtTest's headers that read none of them are in it (the test and event
    # helpers ask for QT_GUI_LIB, which only some tests define). Not QApplication: its
    # header turns qApp into a QApplication, which a test without widgets cannot link.
    kova_add_pch_donor(kova_test_pch MODULES Core Gui Widgets Network Test HEADERS
        ${KOVA_PCH_HEADERS} <QtCore/QtCore> <QtTest/qtestcase.h> <QtTest/qsignalspy.h>
        <QtGui/QScreen> <QtGui/QStandardItemModel> <QtWidgets/QAbstractButton>
        <QtWidgets/QPushButton> <QtWidgets/QTabWidget> <QtWidgets/QTableView>)
    # Every test has it, with this value (QFINDTESTDATA reads it).
    target_compile_definitions(kova_test_pch PRIVATE QT_TESTCASE_BUILDDIR="${CMAKE_BINARY_DIR}")
endif()

# kova_target_defaults(<target> [NO_PCH | TEST_PCH]): warnings as errors, the project
# include root and the shared precompiled header (the tests' one with TEST_PCH).
# Every source file includes the moc output of its own header at its end
# (#include "moc_<header>.cpp"), and a test file its own (#include "<test>.moc"): the
# moc code is compiled with the file, in its unity group, and the collection moc makes
# of what no file includes stays empty. An empty file compiles many times faster
# without loading the precompiled header; one that is not empty still builds without it.
function(kova_target_defaults target)
    cmake_parse_arguments(ARG "NO_PCH;TEST_PCH" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE ${KOVA_WARNING_FLAGS})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(KOVA_PRECOMPILED_HEADERS AND ARG_TEST_PCH)
        target_precompile_headers(${target} REUSE_FROM kova_test_pch)
    elseif(KOVA_PRECOMPILED_HEADERS AND NOT ARG_NO_PCH)
        target_precompile_headers(${target} REUSE_FROM kova_pch)
    endif()
endfunction()

# kova_add_library(<name> [SHARED] [OWN_PCH] [GUI_FREE] SOURCES ... LIBS ...): one
# library per folder, static by default. OWN_PCH gives the library a precompiled
# header of its own, for a library whose defines change what Qt's headers say
# (QT_NO_KEYWORDS). GUI_FREE gives it one of the standard library's and Qt
# Core's headers only, so that no widget class compiles in it. With
# KOVA_SHARED_FOLDER_LIBS every folder library is a shared one instead: the test
# build links two hundred programs against them,
# and linking each one against shared folder libraries is many times faster and
# smaller than copying the static ones into every program.
option(KOVA_SHARED_FOLDER_LIBS "Build every folder library as a shared library" OFF)
function(kova_add_library name)
    cmake_parse_arguments(ARG "SHARED;OWN_PCH;GUI_FREE" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SHARED OR KOVA_SHARED_FOLDER_LIBS)
        add_library(${name} SHARED ${ARG_SOURCES})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    if(ARG_GUI_FREE)
        kova_target_defaults(${name} NO_PCH)
        if(KOVA_PRECOMPILED_HEADERS)
            target_precompile_headers(${name} PRIVATE ${KOVA_PCH_CORE_HEADERS})
        endif()
    elseif(ARG_OWN_PCH)
        kova_target_defaults(${name} NO_PCH)
        if(KOVA_PRECOMPILED_HEADERS)
            target_precompile_headers(${name} PRIVATE ${KOVA_PCH_HEADERS})
        endif()
    else()
        kova_target_defaults(${name})
    endif()
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# A user session of their own, in the build folder: the tests keep the per-user files
# Qt and the program write (the file dialogs' history, the remembered-password key,
# Qt's and PulseAudio's runtime folders) out of the home and the temporary folder of
# whoever runs them, and read none of that user's. Qt takes a runtime folder only when
# it is rwx------.
set(KOVA_TEST_SESSION_DIR ${CMAKE_BINARY_DIR}/tests/session)
file(MAKE_DIRECTORY ${KOVA_TEST_SESSION_DIR}/config ${KOVA_TEST_SESSION_DIR}/runtime)
execute_process(COMMAND chmod 0700 ${KOVA_TEST_SESSION_DIR}/config ${KOVA_TEST_SESSION_DIR}/runtime
                RESULT_VARIABLE kova_session_chmod)
if(NOT kova_session_chmod EQUAL 0)
    message(FATAL_ERROR "The tests' session folders could not be made private: ${kova_session_chmod}")
endif()
set(KOVA_TEST_SESSION_ENVIRONMENT
    "XDG_CONFIG_HOME=${KOVA_TEST_SESSION_DIR}/config;XDG_RUNTIME_DIR=${KOVA_TEST_SESSION_DIR}/runtime")

# What every test started by CTest is given: its user session, where the programs and
# sources are, the emulators' shared folder of encoded camera pictures, and sanitizers
# that stop at the first fault.
# No session bus: without one libdbus would start one for Qt's accessibility bridge
# (a fork of the test and a dbus-daemon left behind), and a child forked from a
# threaded test under glibc's heap checks can hang on the heap's lock.
set(KOVA_TEST_ENVIRONMENT
    "${KOVA_TEST_SESSION_ENVIRONMENT};KOVA_PROGRAM_DIR=${KOVA_PROGRAM_DIR};KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};KOVA_DEVSIM_CLIP_FOLDER=${CMAKE_BINARY_DIR}/tests/devsim-clips;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/no-session-bus")

# A screen test without an X server fails (tests/support/ScreenFixture.h), unless the
# runner says it has none: configured with -DKOVA_NO_X_SERVER=ON, every test is told so
# (KOVA_NO_X_SERVER=1) and skips what needs X.
option(KOVA_NO_X_SERVER "This runner has no X server: tests that need one skip" OFF)
if(KOVA_NO_X_SERVER)
    string(APPEND KOVA_TEST_ENVIRONMENT ";KOVA_NO_X_SERVER=1")
endif()

# What names a file the compiler builds, as against a header.
set(KOVA_SOURCE_FILE_PATTERN "\\.(cpp|cxx|cc|c)$")

# kova_add_test_program(<name> <sources>...): a test executable in tests/bin with the
# tests' precompiled header. A test of one file is not wrapped in a unity file, which
# would only add a step; one built with sources of the program under test is.
function(kova_add_test_program name)
    add_executable(${name} ${ARGN})
    kova_target_defaults(${name} TEST_PCH)
    set(sources ${ARGN})
    list(FILTER sources INCLUDE REGEX "${KOVA_SOURCE_FILE_PATTERN}")
    list(LENGTH sources source_count)
    if(source_count LESS 2)
        set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/KovaTestBundle.cmake)

# kova_add_test_or_bundle(<program var> <command var> <test> <sources>...): the test's
# own program, or its place in its folder's bundle; <command var> is how CTest runs it.
macro(kova_add_test_or_bundle program_var command_var test)
    kova_test_bundle_file(kova_bundle_file ${test} ${ARGN})
    if(kova_bundle_file)
        set(kova_bundle_headers ${ARGN})
        list(FILTER kova_bundle_headers EXCLUDE REGEX "${KOVA_SOURCE_FILE_PATTERN}")
        kova_join_test_bundle(${program_var} ${test} ${kova_bundle_file}
                              HEADERS ${kova_bundle_headers})
        set(${command_var} $<TARGET_FILE:${${program_var}}> ${test})
    else()
        kova_add_test_program(${test} ${ARGN})
        set(${program_var} ${test})
        set(${command_var} $<TARGET_FILE:${test}>)
    endif()
endmacro()

# kova_add_qtest(<name> SOURCES ... LIBS ... [ENV ...] [TIMEOUT s] [COST n] [LABELS ...]):
# a QtTest executable registered with CTest; runs on the offscreen platform
# from the program directory. CTest's time limit is the only one: QtTest's own
# five minutes per test function would end a slow row on a busy machine first.
# COST (CTest's, about the seconds the test takes alone) starts a long test early
# even in the first run of a build, when CTest knows no timings yet: a run does not
# end waiting on a long test it started last.
function(kova_add_qtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT;COST" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    kova_add_test_or_bundle(program command ${name} ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "${KOVA_TEST_ENVIRONMENT};QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${ARG_TIMEOUT}000;${ARG_ENV}")
    if(ARG_COST)
        set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# kova_copy_tree(<target> <source dir> <dest dir>): keep a data folder beside the
# executables up to date at build time.
function(kova_copy_tree target src dst)
    add_custom_target(${target} ALL
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${src} ${dst}
        COMMENT "Laying out ${dst}")
endfunction()

# kova_add_memcheck_test(<name> SOURCES ... LIBS ... [TIMEOUT s]): a QtTest
# executable built without sanitizers and run by CTest under valgrind's
# memcheck. For code that hands buffers to uninstrumented libraries (FFmpeg,
# Qt): AddressSanitizer cannot see their writes, valgrind can. Where valgrind
# cannot run a system library the test loads on this machine, glibc's heap
# checks take its place and the output says so (cmake/run-memcheck.sh). The
# sources must not need the sanitized folder libraries.
function(kova_add_memcheck_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    find_program(KOVA_VALGRIND valgrind REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    # Drop the sanitizer flags the directory gave every target.
    set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS "")
    set_property(TARGET ${name} PROPERTY LINK_OPTIONS "")
    kova_target_defaults(${name} NO_PCH)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-memcheck.sh ${KOVA_VALGRIND}
                     $<TARGET_FILE:${name}>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77
                         ENVIRONMENT "${KOVA_TEST_SESSION_ENVIRONMENT};QT_QPA_PLATFORM=offscreen"
                         LABELS memcheck)
endfunction()
