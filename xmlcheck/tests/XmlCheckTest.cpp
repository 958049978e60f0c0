/*
 * Runs checkXml on texts it must accept, texts it must refuse and texts around its limits. An
 * empty result means accepted, so most refusals are tested only as non-empty, and the wording is
 * checked just where the reason matters.
 */
#include "orva/xmlcheck/XmlCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace orva::xmlcheck
{
namespace
{

TEST(XmlCheckTest, WhatTheProgramsWriteIsAccepted)
{
    for (const char* text : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"Zoom\" "
             "val=\"-1.0\"/>\n"
             "</PROPERTIES>\n",
             "<OrvaMixerScene Version=\"2.00\"><Adapter Card=\"0\" Name=\"1: Orva Tessel-e-50\">"
             "<Control a=\"&amp;&#x41;&lt;\"/></Adapter></OrvaMixerScene>",
             "<a>text &#233; \xC3\xA9<!-- note --><![CDATA[<x>]]></a>",
         })
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(checkXml(text), "");
    }
}

TEST(XmlCheckTest, InputThatHangsOrOverReadsTheToolkitParserIsRefused)
{
    // The split literals keep the trigraph for a closing brace out of the source. The explicit
    // length 9 carries the embedded null and the literal's terminator into the string.
    const std::string cases[] = {
        "<PROPERTIES><?"
        "?>n",
        "<a><?"
        "?>x",
        std::string("<c>&#x\0\377", 9),
        "",
        "<a>",
        "<a></b>",
        "<a x='1' x='2'/>",
        "<a/><b/>",
        "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
        "<a>&undefined;</a>",
        // Well-formed, but the toolkit's parser never returns on it (found by fuzz/xml_file).
        "<?xml version=\"1.0\"?><PROPERTIES> OrvaMixe<?xvl sng=\"UTF-8\"?>iti</PROPERTIES>",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_NE(checkXml(text), "");
    }
}

TEST(XmlCheckTest, DepthAndSizeAreBounded)
{
    std::string deep;
    for (int i = 0; i < 30000; ++i)
        deep += "<a>";
    // These elements are also never closed, so the message is checked to prove that depth was the
    // reason.
    EXPECT_NE(checkXml(deep).find("nested deeper than 256"), std::string::npos);

    std::string fits;
    for (int i = 0; i < 256; ++i)
        fits += "<a>";
    for (int i = 0; i < 256; ++i)
        fits += "</a>";
    EXPECT_EQ(checkXml(fits), "");
    // One more element around the 256 makes 257 levels.
    EXPECT_NE(checkXml("<a>" + fits + "</a>"), "");

    // The text has 107 bytes, over the limit of 64.
    EXPECT_NE(checkXml("<a>" + std::string(100, 'x') + "</a>", {64, 256}).find("larger than 64 bytes"),
              std::string::npos);
}

} // namespace
} // namespace orva::xmlcheck
