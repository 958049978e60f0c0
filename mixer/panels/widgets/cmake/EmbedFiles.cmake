# Writes OUTPUT, a header of constexpr byte arrays, one per file in FILES (separated by |), named after the
# file with non-identifier characters replaced: images/pan_knob.png -> pan_knob_png.
# Run as a script: cmake -DOUTPUT=... -DNAMESPACE=... -DFILES=... -P EmbedFiles.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(text "// Generated from the files beside it; do not edit.\n#pragma once\n\nnamespace ${NAMESPACE}\n{\n")
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER ${name} id)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
    string(APPEND text "inline constexpr unsigned char ${id}[] = {\n    ${bytes}};\n")
endforeach()
string(APPEND text "} // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
