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

# Expat, which Debian has for the build machine only: its sources (Debian's, with Debian's patches, put
# there by scripts/setup-deps) built static for the target, under the name find_package would give.
# Its library alone, with the configuration Debian's own build gives it: Debian's patches test
# XML_DTD for 1, which expat's CMake files (defining it empty) fail to compile.
set(ORVA_EXPAT_SOURCE /usr/local/src/orva-expat/expat CACHE PATH "Expat sources to build for the target")
if(EXISTS ${ORVA_EXPAT_SOURCE}/lib/xmlparse.c)
    set(config ${CMAKE_BINARY_DIR}/expat/expat_config.h)
    file(CONFIGURE OUTPUT ${config} CONTENT [[
#define BYTEORDER 1234
#define XML_CONTEXT_BYTES 1024
#define XML_DTD 1
#define XML_NS 1
]])
    add_library(orva_expat STATIC EXCLUDE_FROM_ALL ${ORVA_EXPAT_SOURCE}/lib/xmlparse.c
                ${ORVA_EXPAT_SOURCE}/lib/xmlrole.c ${ORVA_EXPAT_SOURCE}/lib/xmltok.c)
    target_include_directories(orva_expat PRIVATE ${CMAKE_BINARY_DIR}/expat)
    target_include_directories(orva_expat SYSTEM PUBLIC ${ORVA_EXPAT_SOURCE}/lib)
    target_compile_definitions(orva_expat PUBLIC XML_STATIC)
    target_compile_options(orva_expat PRIVATE -w)
    add_library(EXPAT::EXPAT ALIAS orva_expat)
else()
    message(WARNING "Expat sources not found in ${ORVA_EXPAT_SOURCE} (scripts/setup-deps fetches them)")
endif()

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
