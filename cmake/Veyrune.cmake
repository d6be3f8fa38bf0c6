# Where the configure writes the build graph the layering test reads.
set(VEYRUNE_BUILD_GRAPH ${PROJECT_BINARY_DIR}/veyrune-build-graph.txt)

# veyrune_library(NAME SOURCES file... [DEPS dep...] [PRIVATE_DEPS dep...]):
# one static library per source folder, of the files it lists (relative to
# the calling folder; a library that spans folders lists them with their
# subfolder). DEPS are the libraries its headers include, so its users get
# them too; PRIVATE_DEPS those only its sources use, whose headers its users
# do not see (a user that includes them links them itself). The layering
# test checks that every file under Veyrune/ is listed by a library.
function(veyrune_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "veyrune_library(${name}) lists no SOURCES")
    endif()
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    list(FILTER ARG_SOURCES INCLUDE REGEX "\\.h$")
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE headers)
    add_library(${name} STATIC ${sources})
    # Moc must see a header that appears after the first configure, or an
    # incremental build links without its signals.
    set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${sources})
    # Ninja reruns moc only for headers it already knows; a configure (which
    # is what a file added to the list causes) drops the stamp so the next
    # build looks at every header again.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    veyrune_stage_headers(${name} "${headers}" stage)
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
    veyrune_log_area(${name})
    set_property(GLOBAL APPEND PROPERTY VEYRUNE_LIBRARIES ${name})
endfunction()

# The area the library's code logs under (see Log.h): its folder under
# Veyrune/, lower-cased, with dots ("Sync/Engine" logs as
# "veyrune.sync.engine"). Libraries outside Veyrune/ keep the default.
function(veyrune_log_area name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/Veyrune ${CMAKE_CURRENT_SOURCE_DIR})
    if(folder MATCHES "^\\.\\.")
        return()
    endif()
    string(TOLOWER "veyrune.${folder}" area)
    string(REPLACE "/" "." area "${area}")
    target_compile_definitions(${name} PRIVATE VEYRUNE_LOG_AREA="${area}")
endfunction()

# A library's headers are reached under their tree path ("Veyrune/Models/X.h")
# through links in an include folder of its own. A library then compiles
# against its own headers and those of the libraries it links, so an include
# of a library it does not depend on fails to build instead of compiling by
# accident through the whole source tree.
function(veyrune_stage_headers name headers out_dir)
    set(stage ${PROJECT_BINARY_DIR}/include/${name})
    # Links of headers removed since the last configure must not linger.
    file(REMOVE_RECURSE ${stage})
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
        get_filename_component(folder ${stage}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${stage}/${path} SYMBOLIC)
    endforeach()
    set(${out_dir} ${stage} PARENT_SCOPE)
endfunction()

# veyrune_write_build_graph(FILE target...): the program's libraries as the
# layering test reads them, one fact a line: each library's folder under
# Veyrune/ ("." for the entry), every file it lists and every library of the
# program it links. The targets named beside the libraries join them.
function(veyrune_write_build_graph file)
    get_property(libraries GLOBAL PROPERTY VEYRUNE_LIBRARIES)
    set(targets ${libraries} ${ARGN})
    set(text "")
    foreach(target IN LISTS targets)
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/Veyrune ${dir})
        if(folder STREQUAL "")
            set(folder .)
        endif()
        string(APPEND text "library ${target} ${folder}\n")
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
            file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
            string(APPEND text "source ${target} ${path}\n")
        endforeach()
        get_target_property(links ${target} LINK_LIBRARIES)
        foreach(link IN LISTS links)
            if(link IN_LIST targets)
                string(APPEND text "link ${target} ${link}\n")
            endif()
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# veyrune_test(NAME SOURCES src... DEPS dep... [BACKEND] [X_DISPLAY] [LOCKS lock...]): a GoogleTest binary.
# BACKEND marks tests that need the local backend started by ./test; they are
# labelled so they can be run or skipped as a group. X_DISPLAY runs the binary
# on an X server it starts itself (tests/Support/XDisplay.h) instead of Qt's
# offscreen platform, and its tests one at a time. LOCKS names what the tests
# change for everyone beside them: no two tests holding one lock run at once.
function(veyrune_test name)
    cmake_parse_arguments(ARG "BACKEND;X_DISPLAY" "" "SOURCES;DEPS;LOCKS" ${ARGN})
    if(ARG_X_DISPLAY)
        # Its own main comes before the support library's, which is then left out.
        list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/Support/XDisplayMain.cpp)
        list(APPEND ARG_DEPS VeyruneX11TestSupport)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE VeyruneTestSupport ${ARG_DEPS} GTest::gtest GTest::gmock)
    set(labels unit)
    if(ARG_BACKEND)
        set(labels backend)
    endif()
    set(properties LABELS "${labels}" TIMEOUT 300)
    if(ARG_X_DISPLAY)
        # What a real display shows after a paint depends on the server
        # keeping up; with the rest of the suite beside them the checks of
        # what is drawn would read a screen the server has not finished.
        list(APPEND properties RUN_SERIAL TRUE)
    endif()
    if(ARG_LOCKS)
        list(APPEND properties RESOURCE_LOCK "${ARG_LOCKS}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
endfunction()

# veyrune_gallery(SOURCES src... DEPS dep...): a test folder's screenshot
# gallery entries (tests/Support/Gallery.h) join the one gallery binary.
function(veyrune_gallery)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(VeyruneGallery PRIVATE ${ARG_SOURCES})
    target_link_libraries(VeyruneGallery PRIVATE ${ARG_DEPS})
endfunction()
