# kova_add_screen_test(<name> SOURCES ... LIBS ... [TIMEOUT s] [COST n] [EACH_SCREEN_SIZE]
#                      [SIZES <WxH>...] [SERVER_ARGS "<more Xvfb arguments>"]): a
# QtTest executable that shows real windows on an X server. It runs under Xvfb on
# one screen of 1920 x 1080 (the largest size the readability check uses; smaller
# screens are tried by sizing the windows, see tests/support/ReadabilityCheck.h).
# With SIZES it runs once on a screen of each size instead, as <name>_<size> (just
# <name> for a single size); EACH_SCREEN_SIZE means SIZES 1024x700 1280x1024
# 1920x1080: for windows that lay themselves out by the screen (the main window).
# Each run has an X server of its own (cmake/run-on-xvfb.sh: Xvfb picks a free
# display), so screen tests run side by side like any other. Without Xvfb the test
# runs offscreen and fails, unless KOVA_NO_X_SERVER says the runner has no X server
# (cmake/Kova.cmake): then it skips. With CHECK_WITHOUT_X, two more tests run it
# offscreen and prove that rule: <name>_without_x fails, <name>_said_without_x skips. Screenshots go to <build>/tests/bin/artifacts.
find_program(KOVA_XVFB Xvfb)
find_program(KOVA_XAUTH xauth)
if(KOVA_XVFB AND KOVA_XAUTH)
    set(KOVA_XVFB_RUN ${PROJECT_SOURCE_DIR}/cmake/run-on-xvfb.sh)
else()
    set(KOVA_XVFB_RUN "")
endif()
if(NOT KOVA_XVFB_RUN AND NOT KOVA_NO_X_SERVER)
    message(WARNING "Xvfb or xauth is missing: the screen tests will fail. Install them "
                    "(scripts/setup-debian.sh), or configure with -DKOVA_NO_X_SERVER=ON to "
                    "skip what needs an X server.")
endif()

function(kova_add_screen_test name)
    cmake_parse_arguments(ARG "EACH_SCREEN_SIZE;CHECK_WITHOUT_X" "TIMEOUT;COST;SERVER_ARGS" "SOURCES;LIBS;SIZES" ${ARGN})
    kova_add_test_or_bundle(program command ${name} ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE Qt5::Test KovaTestSupport ${ARG_LIBS})
    # Screen tests show the program's skin (applyProgramSkin).
    add_dependencies(${program} kova_program_data)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(ARG_EACH_SCREEN_SIZE)
        set(ARG_SIZES 1024x700 1280x1024 1920x1080)
    endif()
    if(NOT ARG_SIZES OR NOT KOVA_XVFB_RUN)
        set(ARG_SIZES 1920x1080)
    endif()
    list(LENGTH ARG_SIZES size_count)
    foreach(size IN LISTS ARG_SIZES)
        set(test ${name})
        if(size_count GREATER 1)
            set(test ${name}_${size})
        endif()
        if(KOVA_XVFB_RUN)
            set(server_args "-screen 0 ${size}x24")
            if(ARG_SERVER_ARGS)
                string(APPEND server_args " ${ARG_SERVER_ARGS}")
            endif()
            add_test(NAME ${test}
                COMMAND ${KOVA_XVFB_RUN} "${server_args}" ${command}
                WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
            set(platform xcb)
        else()
            add_test(NAME ${test} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
            set(platform offscreen)
        endif()
        set_tests_properties(${test} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            ENVIRONMENT "${KOVA_TEST_ENVIRONMENT};QT_QPA_PLATFORM=${platform};QTEST_FUNCTION_TIMEOUT=${ARG_TIMEOUT}000")
        if(ARG_COST)
            set_tests_properties(${test} PROPERTIES COST ${ARG_COST})
        endif()
    endforeach()
    if(ARG_CHECK_WITHOUT_X)
        set(offscreen "${KOVA_TEST_ENVIRONMENT};QT_QPA_PLATFORM=offscreen;DISPLAY=")
        add_test(NAME ${name}_without_x COMMAND ${command}
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
        set_tests_properties(${name}_without_x PROPERTIES
            ENVIRONMENT "${offscreen};KOVA_NO_X_SERVER="
            PASS_REGULAR_EXPRESSION "FAIL!  : [^\n]*needs an X server: Xvfb is missing")
        add_test(NAME ${name}_said_without_x COMMAND ${command}
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
        set_tests_properties(${name}_said_without_x PROPERTIES
            ENVIRONMENT "${offscreen};KOVA_NO_X_SERVER=1"
            PASS_REGULAR_EXPRESSION "SKIP   : [^\n]*needs an X server: the runner has none")
    endif()
endfunction()
