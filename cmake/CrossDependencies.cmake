# What the cross build takes from the build machine in place of find_package: GoogleTest built from
# Debian's sources with the cross compiler, and the header-only libraries, whose headers hold no
# machine code. Host include folders are never put on the cross compiler's path as a whole.
set(ORVA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
if(NOT EXISTS ${ORVA_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${ORVA_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ORVA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# orva_host_headers(TARGET NAME HEADER_DIR): an interface target over one folder of host headers.
function(orva_host_headers target folder)
    set(link ${CMAKE_BINARY_DIR}/host-headers/${target}/${folder})
    if(NOT EXISTS /usr/include/${folder})
        return()
    endif()
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK /usr/include/${folder} ${link} SYMBOLIC)
    string(REPLACE "::" "_" plain ${target})
    add_library(${plain} INTERFACE)
    target_include_directories(${plain} SYSTEM INTERFACE ${parent})
    add_library(${target} ALIAS ${plain})
    string(REGEX REPLACE "::.*" "" package ${target})
    set(${package}_FOUND TRUE PARENT_SCOPE)
endfunction()

orva_host_headers(nlohmann_json::nlohmann_json nlohmann)
orva_host_headers(CLI11::CLI11 CLI)

# JUCE's modules are sources, compiled here for the target with their Windows backends. Its
# package also brings its build helper, built for the build machine, which the cross build runs.
find_package(JUCE CONFIG QUIET NO_CMAKE_FIND_ROOT_PATH
             PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib/x86_64-linux-gnu/cmake /usr/lib/cmake)

# The tests run under Wine when it is installed; without it the tree still builds.
find_program(ORVA_WINE NAMES wine wine64)
find_program(ORVA_WINESERVER NAMES wineserver)
if(ORVA_WINE AND ORVA_WINESERVER)
    set(ORVA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/WineRun.sh.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                    WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
