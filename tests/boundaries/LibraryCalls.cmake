# Which folders of the program call the device library (Telvo_Client_*) themselves.
# Run as: cmake -DSOURCE_DIR=<tree> -P LibraryCalls.cmake
#
# The rules (docs/architecture.md, "The client core"):
# - the device questions every window asks (the device of a window, a device's record,
#   the number of devices, the logged-in user's rights) go through core/
#   (core/DeviceLookup.h, core/RightsGate.h), never to the library at a window;
# - only the folders in KOVA_CALLING_FOLDERS call the library at all; the others reach
#   it through core/ only.
# A call is a function name of the library followed by "("; comments do not count.
cmake_minimum_required(VERSION 3.16)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not given")
endif()

# Folders of the program's own code (the library, its emulator, tests and benchmarks
# excluded).
set(KOVA_PROGRAM_FOLDERS app core deviceconfig devicelist localsettings mainframe platform
    playback ptz restart sound timeline tools videogrid widgets)
# Folders whose windows call the library directly (besides core/).
set(KOVA_CALLING_FOLDERS deviceconfig devicelist localsettings mainframe playback ptz tools)
# Library functions that only core/ calls.
set(KOVA_CORE_ONLY Telvo_Client_GetDeviceIDByWnd Telvo_Client_GetDeviceInfo
    Telvo_Client_GetDeviceByID Telvo_Client_GetDeviceList Telvo_Client_GetUserRightByType)

set(problems "")
foreach(folder IN LISTS KOVA_PROGRAM_FOLDERS)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    foreach(file IN LISTS files)
        file(READ ${file} text)
        # Line comments out; a call named in a comment is no call.
        string(REGEX REPLACE "//[^\n]*" "" text "${text}")
        string(REGEX MATCHALL "Telvo_Client_[A-Za-z0-9_]+[ \t\n]*\\(" calls "${text}")
        if(NOT calls)
            continue()
        endif()
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        list(REMOVE_DUPLICATES calls)
        foreach(call IN LISTS calls)
            string(REGEX REPLACE "[ \t\n]*\\($" "" name "${call}")
            if(folder STREQUAL "core")
                continue()
            endif()
            list(FIND KOVA_CALLING_FOLDERS ${folder} calling)
            list(FIND KOVA_CORE_ONLY ${name} coreOnly)
            if(calling EQUAL -1)
                string(APPEND problems "${where}: calls ${name}; ${folder}/ reaches the library through core/ only\n")
            elseif(NOT coreOnly EQUAL -1)
                string(APPEND problems "${where}: calls ${name}; windows ask core/ for it (core/DeviceLookup.h, core/RightsGate.h)\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Direct library calls outside their place:\n${problems}")
endif()
message(STATUS "Library calls: every call is in its place")
