# Shared build settings and helpers for every folder.

set(KOVA_WARNING_FLAGS -Wall -Wextra -Werror -Wno-deprecated-declarations)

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

# kova_target_defaults(<target>): warnings as errors and the project include root.
function(kova_target_defaults target)
    target_compile_options(${target} PRIVATE ${KOVA_WARNING_FLAGS})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
endfunction()

# kova_add_library(<name> SOURCES ... LIBS ...): one static library per folder.
function(kova_add_library name)
    cmake_parse_arguments(ARG "SHARED" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SHARED)
        add_library(${name} SHARED ${ARG_SOURCES})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
    endif()
    kova_target_defaults(${name})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# kova_add_qtest(<name> SOURCES ... LIBS ... [ENV ...] [TIMEOUT s] [LABELS ...]):
# a QtTest executable registered with CTest; runs on the offscreen platform
# from the program directory.
function(kova_add_qtest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kova_target_defaults(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KOVA_PROGRAM_DIR=${KOVA_PROGRAM_DIR};KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${ARG_ENV}")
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
# Qt): AddressSanitizer cannot see their writes, valgrind can. The sources must
# not need the sanitized folder libraries.
function(kova_add_memcheck_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    find_program(KOVA_VALGRIND valgrind REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    # Drop the sanitizer flags the directory gave every target.
    set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS "")
    set_property(TARGET ${name} PROPERTY LINK_OPTIONS "")
    kova_target_defaults(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name}
             COMMAND ${KOVA_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=no -q
                     $<TARGET_FILE:${name}>
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS memcheck)
endfunction()
