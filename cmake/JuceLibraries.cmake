# JUCE's modules compiled once into static libraries that every program and test links, instead of
# once per target. orva_juce_core serves command-line tools (XML, properties files, no windows);
# orva_juce_gui adds graphics and components. A binary links one of the two, never both.

set(ORVA_JUCE_DEFINITIONS
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_STANDALONE_APPLICATION=1
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=1
    # A window's image goes to the X server through the connection, not shared memory: what the
    # programs paint per frame is a few small meter bands, and a shared-memory copy of each costs a
    # completion event the program must wait for and look for on every frame before it paints again.
    # The mixer's share of a core fell by about 0.2 points with it, the X server's by 0.4.
    JUCE_USE_XSHM=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

set(ORVA_JUCE_SHARED_MODULES juce_core juce_events juce_data_structures)
set(ORVA_JUCE_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra)

# A JUCE module target hands its sources to every target that links it, so each library would
# compile them again. The sources are taken off the module targets and compiled in one place;
# the targets keep their include folders, definitions and system libraries.
foreach(module IN LISTS ORVA_JUCE_SHARED_MODULES ORVA_JUCE_GUI_MODULES)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    set(ORVA_JUCE_SOURCES_${module} ${sources})
    set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES "")
endforeach()

function(orva_juce_sources out)
    set(all)
    foreach(module IN LISTS ARGN)
        list(APPEND all ${ORVA_JUCE_SOURCES_${module}})
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

function(orva_juce_flags target)
    target_compile_definitions(${target} PUBLIC ${ORVA_JUCE_DEFINITIONS})
    # JUCE's own sources are not held to our warning flags. With debug information they keep line
    # tables only: full information made juce_gui_basics, the longest step of a cold build, a fifth slower.
    target_compile_options(${target} PRIVATE -w $<$<CONFIG:RelWithDebInfo>:-g1>)
    if(WIN32)
        # The GUI modules' objects hold more sections than the default object format allows.
        target_compile_options(${target} PRIVATE -Wa,-mbig-obj)
    endif()
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# juce_gui_basics is one source of 85 s at -O2, which alone set the length of a cold build; at -O1 it
# takes 67 s. Its code manages components and windows; the pixel work the mixers' painting costs is
# juce_graphics', which keeps -O2.
set_source_files_properties(${ORVA_JUCE_SOURCES_juce_gui_basics} PROPERTIES COMPILE_OPTIONS
                            $<$<CONFIG:RelWithDebInfo,Release>:-O1>)

# The modules both libraries need, compiled once; each library takes these objects.
orva_juce_sources(shared_sources ${ORVA_JUCE_SHARED_MODULES})
add_library(orva_juce_shared OBJECT ${shared_sources})
list(TRANSFORM ORVA_JUCE_SHARED_MODULES PREPEND juce:: OUTPUT_VARIABLE shared_targets)
target_link_libraries(orva_juce_shared PUBLIC ${shared_targets} juce::juce_recommended_config_flags)
if(WIN32)
    # Debian's JUCE has no zlib of its own; mingw-w64's is linked in.
    find_package(ZLIB REQUIRED)
    target_link_libraries(orva_juce_shared PUBLIC ZLIB::ZLIB)
endif()
orva_juce_flags(orva_juce_shared)

add_library(orva_juce_core STATIC)
target_link_libraries(orva_juce_core PUBLIC orva_juce_shared)

orva_juce_sources(gui_sources ${ORVA_JUCE_GUI_MODULES})
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/JuceWindows.cmake)
    orva_juce_windows_graphics(gui_sources)
endif()
add_library(orva_juce_gui STATIC ${gui_sources})
list(TRANSFORM ORVA_JUCE_GUI_MODULES PREPEND juce:: OUTPUT_VARIABLE gui_targets)
target_link_libraries(orva_juce_gui PUBLIC orva_juce_shared ${gui_targets})
if(WIN32)
    target_link_libraries(orva_juce_gui PUBLIC windowscodecs ole32)
else()
    # Debian's JUCE decodes images with the system's libpng and libjpeg.
    target_link_libraries(orva_juce_gui PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
orva_juce_flags(orva_juce_gui)
