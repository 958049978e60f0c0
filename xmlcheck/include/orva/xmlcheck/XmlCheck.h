#pragma once

// A check of untrusted XML (scene files, the settings file) before the GUI toolkit's parser sees
// it: that parser hangs on some malformed input, reads past its buffer on other, and recurses once
// per level of nesting. This one is a well-kept streaming parser with limits on size and depth,
// and it refuses document type declarations and processing instructions, which none of our files
// have and on some of which that parser loops for ever.

#include <cstddef>
#include <string>
#include <string_view>

namespace orva::xmlcheck
{

struct XmlLimits
{
    size_t maxBytes = 16 * 1024 * 1024;
    size_t maxDepth = 256;
};

// Empty when `text` is one well-formed XML document within the limits; else what is wrong, with
// the line where it was found.
std::string checkXml(std::string_view text, const XmlLimits& limits = {});

} // namespace orva::xmlcheck
