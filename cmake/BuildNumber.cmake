# The build the program says it is (About, the support mail): a build setting
# when one is given, else the source's commit count and short hash, taken
# again whenever a commit or checkout moves HEAD.
set(VEYRUNE_BUILD_NUMBER "" CACHE STRING "The build number the program shows; empty: from git")
if(NOT VEYRUNE_BUILD_NUMBER)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE commit_count
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE count_failed)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short HEAD
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE commit_hash
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE hash_failed)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --absolute-git-dir
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE git_dir
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT count_failed AND NOT hash_failed)
            set(VEYRUNE_BUILD_NUMBER "${commit_count} (${commit_hash})")
        endif()
        if(git_dir AND EXISTS "${git_dir}/logs/HEAD")
            set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                "${git_dir}/logs/HEAD")
        endif()
    endif()
endif()
