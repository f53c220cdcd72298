# The include check: every source file of the project compiled on its own, as a build
# file by file (-DCMAKE_UNITY_BUILD=OFF) or without test bundles compiles it. The builds
# that share work between files (the precompiled headers, the unity groups, the test
# bundles) let a file use a class it does not include when the precompiled header or an
# earlier file of its group includes it; such a file breaks the other builds.
#
#     cmake --build <build> --target kova_include_check        every source file
#     cmake --build <build> --target kova_include_check_tests  the files under tests/
#
# Each file is checked with its own target's flags, without a precompiled header, for
# errors only (no code is made, warnings are the builds' business), once its target is
# built (for its moc output). A file is checked again only when it or a header it
# includes changes. The check compiles with clang where it is installed: it reads a
# file a third faster than g++ and finds the same missing includes, the headers being
# the same.

find_program(KOVA_INCLUDE_CHECK_CXX NAMES clang++-14 clang++)
find_program(KOVA_INCLUDE_CHECK_C NAMES clang-14 clang)

# kova_add_include_check(): call once, after every target is defined.
function(kova_add_include_check)
    add_custom_target(kova_include_check)
    add_custom_target(kova_include_check_tests)
    add_dependencies(kova_include_check kova_include_check_tests)
    set(checked "")
    kova_include_check_targets(targets ${PROJECT_SOURCE_DIR})
    foreach(target IN LISTS targets)
        kova_include_check_sources(sources ${target})
        list(REMOVE_ITEM sources ${checked})
        list(APPEND checked ${sources})
        set(tests "")
        foreach(source IN LISTS sources)
            string(FIND "${source}" "${PROJECT_SOURCE_DIR}/tests/" in_tests)
            if(in_tests EQUAL 0)
                list(APPEND tests ${source})
            endif()
        endforeach()
        list(REMOVE_ITEM sources ${tests})
        kova_add_include_check_of(${target} ${target}_include_check kova_include_check ${sources})
        kova_add_include_check_of(${target} ${target}_include_check_tests kova_include_check_tests
                                  ${tests})
    endforeach()
endfunction()

# kova_add_include_check_of(<target> <check> <aggregate> <sources>...): checks the sources
# with the flags of <target>, as part of <aggregate>.
function(kova_add_include_check_of target check aggregate)
    if(NOT ARGN)
        return()
    endif()
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${ARGN})
    # The target's flags, its usage requirements included (read where the target is
    # defined, so that imported targets of its folder resolve); no precompiled header,
    # no unity group.
    target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_compile_options(${check} PRIVATE
        $<TARGET_PROPERTY:${target},COMPILE_OPTIONS> -fsyntax-only -w)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
        get_target_property(binary_dir ${target} BINARY_DIR)
        target_include_directories(${check} PRIVATE ${binary_dir}/${target}_autogen/include)
    endif()
    set(script ${PROJECT_SOURCE_DIR}/cmake/syntax-check.sh)
    set(cxx_launcher ${script} ${CMAKE_CXX_COMPILER} ${KOVA_INCLUDE_CHECK_CXX}
                     ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(c_launcher ${script} ${CMAKE_C_COMPILER} ${KOVA_INCLUDE_CHECK_C} ${CMAKE_C_COMPILER_LAUNCHER})
    if(NOT KOVA_INCLUDE_CHECK_CXX OR NOT KOVA_INCLUDE_CHECK_C)
        set(cxx_launcher ${script} ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER}
                         ${CMAKE_CXX_COMPILER_LAUNCHER})
        set(c_launcher ${script} ${CMAKE_C_COMPILER} ${CMAKE_C_COMPILER} ${CMAKE_C_COMPILER_LAUNCHER})
    endif()
    set_target_properties(${check} PROPERTIES
        UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        CXX_COMPILER_LAUNCHER "${cxx_launcher}" C_COMPILER_LAUNCHER "${c_launcher}")
    add_dependencies(${check} ${target})
    add_dependencies(${aggregate} ${check})
endfunction()

# The project's compiled targets, in the order their folders were added.
function(kova_include_check_targets var dir)
    set(result "")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
           AND NOT target MATCHES "_include_check(_tests)?$")
            list(APPEND result ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kova_include_check_targets(more ${subdir})
        list(APPEND result ${more})
    endforeach()
    set(${var} ${result} PARENT_SCOPE)
endfunction()

# The source files of the repository a target compiles (a test bundle: its tests' files).
function(kova_include_check_sources var target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(bundled ${target} KOVA_BUNDLE_FILES)
    if(bundled)
        list(APPEND sources ${bundled})
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(result "")
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<" OR NOT source MATCHES "${KOVA_SOURCE_FILE_PATTERN}")
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        string(FIND "${source}" "${PROJECT_BINARY_DIR}/" in_build)
        string(FIND "${source}" "${PROJECT_SOURCE_DIR}/" in_sources)
        if(in_build EQUAL 0 OR NOT in_sources EQUAL 0)
            continue()
        endif()
        list(APPEND result ${source})
    endforeach()
    list(REMOVE_DUPLICATES result)
    set(${var} ${result} PARENT_SCOPE)
endfunction()
