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
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

function(orva_add_juce_library name)
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARGN}
        PUBLIC juce::juce_recommended_config_flags)
    target_compile_definitions(${name}
        PUBLIC ${ORVA_JUCE_DEFINITIONS}
        INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    # JUCE's own sources are not held to our warning flags.
    target_compile_options(${name} PRIVATE -w)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

orva_add_juce_library(orva_juce_core juce::juce_core juce::juce_events juce::juce_data_structures)
orva_add_juce_library(orva_juce_gui juce::juce_core juce::juce_events juce::juce_data_structures
                      juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra)
# Debian's JUCE decodes images with the system's libpng and libjpeg.
target_link_libraries(orva_juce_gui PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
