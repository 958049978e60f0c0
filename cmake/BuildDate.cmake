# The programs' build date, for their about boxes. The compiler's __DATE__ would do, but ccache runs
# with the time-macro sloppiness that precompiled headers need and would hand back an object compiled
# on an earlier day. The header is written on every build, and changed only when the date has, so
# the sources that include it are compiled again once a day at most.
set(ORVA_BUILD_DATE_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(orva_build_date_header
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ORVA_BUILD_DATE_DIR}/orva/BuildDate.h
            -P ${CMAKE_CURRENT_LIST_DIR}/WriteBuildDate.cmake
    BYPRODUCTS ${ORVA_BUILD_DATE_DIR}/orva/BuildDate.h
    VERBATIM)

# orva_use_build_date(TARGET): TARGET's sources may include "orva/BuildDate.h".
function(orva_use_build_date target)
    target_include_directories(${target} PRIVATE ${ORVA_BUILD_DATE_DIR})
    add_dependencies(${target} orva_build_date_header)
endfunction()
