# Test bundles. With KOVA_TEST_BUNDLES the tests of one folder that are one file each
# are built as one program, kova_tests_<folder>, compiled as one file: Qt's headers and
# the templates every test instantiates are compiled once per folder instead of once
# per test, and the folder has one moc step and one link: that was most of what building
# the tests cost. CTest still runs each test as a process of its own and under its own
# name: `kova_tests_<folder> <test> [QtTest arguments]` (tests/support/TestBundle.h).
# Without bundles every test is a program of its own, tests/bin/<test>.
#
# In a bundle the test files share one translation unit, so the names a test file
# keeps to itself (an anonymous namespace, static functions) must differ between the
# files of a folder; the compiler says where they do not.
option(KOVA_TEST_BUNDLES "Build each test folder's one-file tests as one program" OFF)
# A folder of more tests than this has more than one bundle (kova_tests_<folder>_2, ...),
# whose files compile side by side.
set(KOVA_TEST_BUNDLE_SIZE 14 CACHE STRING "The most tests one test bundle holds")

# kova_test_target(<var> <test>): the target that builds <test>, its own program or its
# folder's bundle, for the settings a test adds to its program (include folders,
# programs it starts).
function(kova_test_target var test)
    get_property(target GLOBAL PROPERTY KOVA_TEST_TARGET_${test})
    if(NOT target)
        set(target ${test})
    endif()
    set(${var} ${target} PARENT_SCOPE)
endfunction()

# kova_test_bundle_file(<var> <test> <sources>...): the test's file when the test can
# join its folder's bundle (bundles on, one source file, named after the test, the
# others headers), otherwise empty.
function(kova_test_bundle_file var test)
    set(${var} "" PARENT_SCOPE)
    if(NOT KOVA_TEST_BUNDLES)
        return()
    endif()
    set(file "")
    foreach(source IN LISTS ARGN)
        if(source MATCHES "${KOVA_SOURCE_FILE_PATTERN}")
            if(file)
                return()
            endif()
            set(file ${source})
        endif()
    endforeach()
    get_filename_component(stem ${file} NAME_WE)
    if(stem STREQUAL test)
        get_filename_component(file ${file} ABSOLUTE)
        set(${var} ${file} PARENT_SCOPE)
    endif()
endfunction()

# kova_join_test_bundle(<var> <test> <file> [HEADERS ...]): adds the test to its folder's
# bundle, made at the folder's first test, and sets <var> to the bundle. The test's
# QtTest main becomes one entry of the bundle's; its moc output is made beside the bundle.
function(kova_join_test_bundle var test file)
    cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" folder "${folder}")
    set(bundle kova_tests_${folder})
    set(part 1)
    while(TARGET ${bundle})
        get_target_property(held ${bundle} KOVA_BUNDLE_TESTS)
        list(LENGTH held count)
        if(count LESS KOVA_TEST_BUNDLE_SIZE)
            break()
        endif()
        math(EXPR part "${part} + 1")
        set(bundle kova_tests_${folder}_${part})
    endwhile()
    set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${bundle}_moc)
    if(NOT TARGET ${bundle})
        kova_add_test_program(${bundle} ${CMAKE_CURRENT_BINARY_DIR}/${bundle}.cpp)
        target_link_libraries(${bundle} PRIVATE Qt5::Test)
        target_include_directories(${bundle} PRIVATE ${moc_dir}
                                   ${PROJECT_SOURCE_DIR}/tests/support)
        # Every test class is declared in a file the bundle includes, where GCC would take
        # a helper type of the test's own file for one shared between files.
        target_compile_options(${bundle} PRIVATE -Wno-subobject-linkage)
        # A deferred call reads its arguments when it runs: the name goes in as text.
        cmake_language(EVAL CODE "cmake_language(DEFER CALL kova_write_test_bundle [[${bundle}]])")
    endif()
    set_property(TARGET ${bundle} APPEND PROPERTY KOVA_BUNDLE_TESTS ${test})
    set_property(TARGET ${bundle} APPEND PROPERTY KOVA_BUNDLE_FILES ${file})
    set_property(GLOBAL PROPERTY KOVA_TEST_TARGET_${test} ${bundle})
    # The test file includes <test>.moc, as QtTest's files do. moc is given the file alone:
    # a test class needs nothing of its headers to be read, and reading them (Qt's
    # among them) took moc fifteen times as long.
    add_custom_command(OUTPUT ${moc_dir}/${test}.moc
        COMMAND Qt5::moc ${file} -o ${moc_dir}/${test}.moc
        DEPENDS ${file} Qt5::moc
        COMMENT "moc ${test}" VERBATIM)
    target_sources(${bundle} PRIVATE ${moc_dir}/${test}.moc ${ARG_HEADERS})
    set(${var} ${bundle} PARENT_SCOPE)
endfunction()

# Writes the bundle's one source file once its folder has added every test: each test
# file with its main renamed, and a main that runs the test its first argument names.
function(kova_write_test_bundle bundle)
    get_target_property(tests ${bundle} KOVA_BUNDLE_TESTS)
    get_target_property(files ${bundle} KOVA_BUNDLE_FILES)
    set(content "// Generated by cmake/KovaTestBundle.cmake: the tests of one folder as one program.\n")
    string(APPEND content "#include \"TestBundle.h\"\n")
    foreach(test file IN ZIP_LISTS tests files)
        string(APPEND content "\n#define main kovaTestMain_${test}\n#include \"${file}\"\n#undef main\n")
    endforeach()
    string(APPEND content "\nstatic const KovaTestBundle::Test kovaBundleTests[] = {\n")
    foreach(test IN LISTS tests)
        string(APPEND content "    {\"${test}\", &kovaTestMain_${test}},\n")
    endforeach()
    string(APPEND content "};\n\nint main(int argc, char* argv[])\n{\n")
    string(APPEND content "    return KovaTestBundle::run(kovaBundleTests, argc, argv);\n}\n")
    # Written only when it changed, so a new configure does not rebuild the bundle.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${bundle}.cpp CONTENT "${content}" @ONLY)
endfunction()
