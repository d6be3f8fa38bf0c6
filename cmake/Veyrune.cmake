# veyrune_library(NAME [FOLDERS folder...] DEPS dep...): one static library
# per source folder. Every .cpp and .h in the calling folder (not below it)
# belongs to it; a library that spans folders names them, relative to the
# calling one ("." for itself).
function(veyrune_library name)
    cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
    if(NOT ARG_FOLDERS)
        set(ARG_FOLDERS .)
    endif()
    set(sources)
    set(headers)
    foreach(folder IN LISTS ARG_FOLDERS)
        set(dir ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT folder STREQUAL ".")
            string(APPEND dir /${folder})
        endif()
        file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        file(GLOB folder_headers CONFIGURE_DEPENDS ${dir}/*.h)
        list(APPEND sources ${folder_sources} ${folder_headers})
        list(APPEND headers ${folder_headers})
    endforeach()
    add_library(${name} STATIC ${sources})
    # Moc must see a header that appears after the first configure, or an
    # incremental build links without its signals.
    set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${sources})
    # Ninja reruns moc only for headers it already knows; a configure (which
    # is what a new file in the folder causes) drops the stamp so the next
    # build looks at every header again.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    veyrune_stage_headers(${name} "${headers}" stage)
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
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

# veyrune_test(NAME SOURCES src... DEPS dep... [BACKEND]): a GoogleTest binary.
# BACKEND marks tests that need the local backend started by ./test; they are
# labelled so they can be run or skipped as a group.
function(veyrune_test name)
    cmake_parse_arguments(ARG "BACKEND" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE VeyruneTestSupport ${ARG_DEPS} GTest::gtest GTest::gmock)
    set(labels unit)
    if(ARG_BACKEND)
        set(labels backend)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${labels}" TIMEOUT 300)
endfunction()

# veyrune_gallery(SOURCES src... DEPS dep...): a test folder's screenshot
# gallery entries (tests/Support/Gallery.h) join the one gallery binary.
function(veyrune_gallery)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    target_sources(VeyruneGallery PRIVATE ${ARG_SOURCES})
    target_link_libraries(VeyruneGallery PRIVATE ${ARG_DEPS})
endfunction()
