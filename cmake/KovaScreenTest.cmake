# kova_add_screen_test(<name> SOURCES ... LIBS ... [TIMEOUT s] [EACH_SCREEN_SIZE]
#                      [SIZES <w>x<h> ...] [SERVER_ARGS "<more Xvfb arguments>"]): a
# QtTest executable that shows real windows on an X server. It runs under xvfb-run on
# one screen of 1920 x 1080 (the largest size the readability check uses; smaller
# screens are tried by sizing the windows, see tests/support/ReadabilityCheck.h).
# With EACH_SCREEN_SIZE it runs three times instead, as <name>_1024x700,
# <name>_1280x1024 and <name>_1920x1080, each on an Xvfb screen of that size: for
# windows that lay themselves out by the screen (the main window). SIZES names the
# screens instead (SIZES 1024x768 1280x1024: <name>_1024x768 and <name>_1280x1024),
# for tests that walk the program as it starts on such a screen. xvfb-run -a picks
# its display by a race, so screen tests take turns (resource lock kova_xvfb).
# Without xvfb-run the test runs offscreen and skips what needs X. Screenshots go to
# <build>/tests/bin/artifacts.
find_program(KOVA_XVFB_RUN xvfb-run)

function(kova_add_screen_test name)
    cmake_parse_arguments(ARG "EACH_SCREEN_SIZE" "TIMEOUT;SERVER_ARGS" "SOURCES;LIBS;SIZES"
        ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kova_target_defaults(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    target_link_libraries(${name} PRIVATE Qt5::Test KovaTestSupport ${ARG_LIBS})
    # Screen tests show the program's skin (applyProgramSkin).
    add_dependencies(${name} kova_program_data)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(per_size FALSE)
    if(ARG_SIZES AND KOVA_XVFB_RUN)
        set(sizes ${ARG_SIZES})
        set(per_size TRUE)
    elseif(ARG_EACH_SCREEN_SIZE AND KOVA_XVFB_RUN)
        set(sizes 1024x700 1280x1024 1920x1080)
        set(per_size TRUE)
    else()
        set(sizes 1920x1080)
    endif()
    foreach(size IN LISTS sizes)
        set(test ${name})
        if(per_size)
            set(test ${name}_${size})
        endif()
        if(KOVA_XVFB_RUN)
            set(server_args "-screen 0 ${size}x24")
            if(ARG_SERVER_ARGS)
                string(APPEND server_args " ${ARG_SERVER_ARGS}")
            endif()
            add_test(NAME ${test}
                COMMAND ${KOVA_XVFB_RUN} -a -s "${server_args}" $<TARGET_FILE:${name}>
                WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
            set(platform xcb)
        else()
            add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
            set(platform offscreen)
        endif()
        set_tests_properties(${test} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            RESOURCE_LOCK kova_xvfb
            ENVIRONMENT "QT_QPA_PLATFORM=${platform};KOVA_PROGRAM_DIR=${KOVA_PROGRAM_DIR};KOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endforeach()
endfunction()
