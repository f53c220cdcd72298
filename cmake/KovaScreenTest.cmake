# kova_add_screen_test(<name> SOURCES ... LIBS ... [TIMEOUT s]): a QtTest executable
# that shows real windows on an X server. It runs under xvfb-run on one screen of
# 1920 x 1080 (the largest size the readability check uses; smaller screens are
# tried by sizing the windows, see tests/support/ReadabilityCheck.h). xvfb-run -a
# picks its display by a race, so screen tests take turns (resource lock
# kova_xvfb). Without xvfb-run the test runs offscreen and skips what needs X.
# Screenshots go to <build>/tests/bin/artifacts.
find_program(KOVA_XVFB_RUN xvfb-run)

function(kova_add_screen_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kova_target_defaults(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${name} PRIVATE Qt5::Test KovaTestSupport ${ARG_LIBS})
    if(KOVA_XVFB_RUN)
        add_test(NAME ${name}
            COMMAND ${KOVA_XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}>
            WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
        set(platform xcb)
    else()
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
        set(platform offscreen)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        RESOURCE_LOCK kova_xvfb
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};KOVA_PROGRAM_DIR=${KOVA_PROGRAM_DIR};KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
