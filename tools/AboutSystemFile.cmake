# AboutSysterm.txt beside the programs: one block per shipped language (every
# translations/kova_<language>.ts), with the system's name, the build's version and
# the copyright, so that the about box finds its texts in every language.
file(GLOB KOVA_ABOUT_TS_FILES ${PROJECT_SOURCE_DIR}/translations/kova_*.ts)
set(KOVA_ABOUT_TEXT "")
foreach(ts IN LISTS KOVA_ABOUT_TS_FILES)
    get_filename_component(name ${ts} NAME_WE)
    string(REPLACE "kova_" "" language ${name})
    string(APPEND KOVA_ABOUT_TEXT
        "language=${language}\n"
        "SysName=KOVA\n"
        "Version=KOVA_V${PROJECT_VERSION}\n"
        "Copyright=Copyright\n"
        "CopyrightNum=(C) 2026 The KOVA developers\n"
        "\n")
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/AboutSysterm.txt "${KOVA_ABOUT_TEXT}")
add_custom_target(kova_about_file ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_BINARY_DIR}/AboutSysterm.txt
            ${KOVA_PROGRAM_DIR}/AboutSysterm.txt
    COMMENT "Laying out ${KOVA_PROGRAM_DIR}/AboutSysterm.txt")
add_dependencies(kova_tools kova_about_file)
