/*
 * Streams the text through expat without building a tree and reports the first reason to refuse
 * it. The callbacks share one Walk, which expat hands them as user data. A callback that objects
 * records its reason and stops the parser; XML_Parse then fails, and checkXml returns that reason
 * in place of expat's own error.
 */
#include "orva/xmlcheck/XmlCheck.h"

#include <expat.h>
#include <memory>

namespace orva::xmlcheck
{
namespace
{

struct Walk
{
    // Borrowed from checkXml, which owns the parser; needed here for the line number and for
    // stopping.
    XML_Parser parser = nullptr;
    size_t depth = 0;
    size_t maxDepth = 0;
    std::string problem;

    void stop(std::string why)
    {
        // Expat may still deliver some callbacks after a stop, so the first reason is kept.
        if (problem.empty())
            problem = std::move(why) + " at line " + std::to_string(XML_GetCurrentLineNumber(parser));
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL startElement(void* data, const XML_Char*, const XML_Char**)
{
    Walk& walk = *static_cast<Walk*>(data);
    // The root counts as level 1, so with a limit of 256 the 257th open element stops the parse.
    if (++walk.depth > walk.maxDepth)
        walk.stop("elements nested deeper than " + std::to_string(walk.maxDepth) + " levels");
}

void XMLCALL endElement(void* data, const XML_Char*)
{
    --static_cast<Walk*>(data)->depth;
}

void XMLCALL startDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<Walk*>(data)->stop("a document type declaration");
}

// JUCE's parser loops for ever on some of them; the XML declaration is not one.
void XMLCALL processingInstruction(void* data, const XML_Char*, const XML_Char*)
{
    static_cast<Walk*>(data)->stop("a processing instruction");
}

} // namespace

std::string checkXml(std::string_view text, const XmlLimits& limits)
{
    if (text.size() > limits.maxBytes)
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
    if (!parser)
        return "out of memory";
    Walk walk;
    walk.parser = parser.get();
    walk.maxDepth = limits.maxDepth;
    XML_SetUserData(parser.get(), &walk);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetStartDoctypeDeclHandler(parser.get(), startDoctype);
    XML_SetProcessingInstructionHandler(parser.get(), processingInstruction);
    // Fed in pieces, since expat takes an int length.
    constexpr size_t piece = 1 << 20;
    size_t at = 0;
    // The body runs at least once, so an empty text still reaches expat as a final piece and is
    // refused for having no element.
    do
    {
        const size_t length = std::min(piece, text.size() - at);
        // Expat reports unclosed elements only on the final piece. A text of 2.5 MiB goes in as 1,
        // 1 and 0.5 MiB, and only the third is marked last.
        const bool last = at + length == text.size();
        if (XML_Parse(parser.get(), text.data() + at, static_cast<int>(length),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK)
        {
            if (!walk.problem.empty())
                return walk.problem;
            return std::string("not well-formed XML (") + XML_ErrorString(XML_GetErrorCode(parser.get())) +
                   ") at line " + std::to_string(XML_GetCurrentLineNumber(parser.get()));
        }
        at += length;
    } while (at < text.size());
    return walk.problem;
}

} // namespace orva::xmlcheck
