# Every diagnostic line of the program, the device library and the emulator goes out
# under its module's logging category (the folders' *Logging.h, docs/architecture.md
# "Logging"): qCDebug, qCInfo, qCWarning, qCCritical, never the bare qDebug(),
# qInfo(), qWarning() or qCritical(), which QT_LOGGING_RULES cannot tell apart.
# Run as: cmake -DSOURCE_DIR=<tree> -P LogCategories.cmake
# A call is the name followed by "("; comments do not count.
cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not given")
endif()

set(KOVA_LOGGING_FOLDERS app core deviceconfig devicelist localsettings mainframe platform
    playback ptz restart sound timeline tools videogrid widgets telvo devsim)

set(problems "")
foreach(folder IN LISTS KOVA_LOGGING_FOLDERS)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(file IN LISTS files)
        file(READ ${file} text)
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")
        string(REGEX MATCHALL "(^|[^A-Za-z0-9_])q(Debug|Info|Warning|Critical)[ \t]*\\("
               calls "${text}")
        if(calls)
            file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
            list(LENGTH calls count)
            string(APPEND problems "${where}: ${count} line(s) without a category\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Log lines without their module's category (use qC...(lc<Module>)):\n"
                        "${problems}")
endif()
message(STATUS "Log lines: every one under a category")
