#pragma once

#include <cstdint>
#include <span>

namespace orva::app
{

// The program's icon archive: a zip file of SVG drawings, built into the program.
std::span<const uint8_t> toolbarIconArchive();

} // namespace orva::app
