/*
 * Checks the scene text functions on strings alone, without a mixer or files. Writer output is
 * parsed back and compared, then single lines cover the accepted forms and the refused ones. The
 * last tests watch the position, which has to move forward on each call and stay within the text,
 * because callers loop on it.
 */
#include "orva/legacy/scenes/SceneText.h"

#include <gtest/gtest.h>

namespace orva::legacy::scenes
{
namespace
{

// Collects the items of a whole text and drops those of kind none, which blank or refused lines
// give. The loop ends only because ParseLine moves the position each time.
std::vector<SceneItem> parseAll(std::string_view text)
{
    std::vector<SceneItem> items;
    size_t position = 0;
    while (position < text.size())
    {
        SceneItem item = ParseLine(text, position);
        if (item.kind != SceneItemKind::none)
            items.push_back(std::move(item));
    }
    return items;
}

TEST(SceneText, WrittenItemsParseBack)
{
    // The words are chosen for their sign: 0xFFFFFFFF is written as -1, and -960 comes back as
    // 0xFFFFFC40. A control without values still parses as a control.
    const std::string text =
        mixerHeader("Orva Tessel 1") + destinationHeader("Out 1") + controlLine("Volume", {65535, 0}) +
        controlLine("Source", {0xFFFFFFFF}) + sourceHeader("Rec 1") +
        controlLine("Level", {static_cast<uint32_t>(-960), 120}) + controlLine("Empty", {});
    EXPECT_EQ(text, "[MIX: Orva Tessel 1]\r\n\r\n[DST: Out 1]\r\nVolume: 65535 0\r\nSource: -1\r\n"
                    "\r\n[SRC: Rec 1]\r\nLevel: -960 120\r\nEmpty:\r\n");
    const std::vector<SceneItem> items = parseAll(text);
    // Has to stop the test on failure, as the loop below uses the index of items for expected as
    // well.
    ASSERT_EQ(items.size(), 7u);
    const struct
    {
        SceneItemKind kind;
        const char* name;
        std::vector<uint32_t> values;
    } expected[] = {
        {SceneItemKind::mixer, "Orva Tessel 1", {}},    {SceneItemKind::destination, "Out 1", {}},
        {SceneItemKind::control, "Volume", {65535, 0}}, {SceneItemKind::control, "Source", {0xFFFFFFFF}},
        {SceneItemKind::source, "Rec 1", {}},           {SceneItemKind::control, "Level", {0xFFFFFC40, 120}},
        {SceneItemKind::control, "Empty", {}}};
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].kind, expected[i].kind) << i;
        EXPECT_EQ(items[i].name, expected[i].name) << i;
        EXPECT_EQ(items[i].values, expected[i].values) << i;
    }
}

TEST(SceneText, HandWrittenAndMalformedLines)
{
    // The number cases sit on both sides of the limits: 4294967295 and -2147483648 pass, while one
    // step further refuses the line and leaves its name empty too.
    const struct
    {
        const char* line;
        SceneItemKind kind;
        const char* name;
        std::vector<uint32_t> values;
    } cases[] = {
        {"[MIX: Card]\n", SceneItemKind::mixer, "Card", {}},
        {"[MIX: Card", SceneItemKind::mixer, "Card", {}},
        {"[MIX:", SceneItemKind::mixer, "", {}},
        {"[", SceneItemKind::other, "", {}},
        {"[XYZ: Card]", SceneItemKind::other, "", {}},
        {"[DST: A]trailing text", SceneItemKind::destination, "A", {}},
        {"   \t Volume: 1 2\n", SceneItemKind::control, "Volume", {1, 2}},
        {"Volume: 1 2", SceneItemKind::control, "Volume", {1, 2}},
        {"Volume:1  2 \r\n", SceneItemKind::control, "Volume", {1, 2}},
        {"Volume: +7 -2147483648 4294967295", SceneItemKind::control, "Volume", {7, 0x80000000, 0xFFFFFFFF}},
        {"No colon here 1 2", SceneItemKind::none, "", {}},
        {"Volume: 4294967296", SceneItemKind::none, "", {}},
        {"Volume: -2147483649", SceneItemKind::none, "", {}},
        {"Volume: 12abc", SceneItemKind::none, "", {}},
        {"Volume: -", SceneItemKind::none, "", {}},
        {"\r\n\r\n", SceneItemKind::none, "", {}},
        {"", SceneItemKind::none, "", {}},
    };
    for (const auto& c : cases)
    {
        size_t position = 0;
        const std::string_view text(c.line);
        const SceneItem item = ParseLine(text, position);
        EXPECT_EQ(item.kind, c.kind) << c.line;
        EXPECT_EQ(item.name, c.name) << c.line;
        EXPECT_EQ(item.values, c.values) << c.line;
        EXPECT_LE(position, text.size()) << c.line;
    }
}

TEST(SceneText, ParsingStaysInsideTheTextAndMovesLineByLine)
{
    constexpr char raw[] = "A: 1\nB 2\n\n\nC: 3\n[MIX: x\0y]\nD: 4";
    // The explicit length keeps the NUL inside the mixer name and drops only the array's
    // terminator.
    const std::string text(raw, sizeof raw - 1);
    size_t position = 0;
    std::vector<std::string> seen;
    while (position < text.size())
    {
        const size_t before = position;
        const SceneItem item = ParseLine(text, position);
        // Stops the test if the position stands still, which would otherwise loop forever.
        ASSERT_GT(position, before);
        ASSERT_LE(position, text.size());
        if (item.kind != SceneItemKind::none)
            seen.emplace_back(item.name);
    }
    // B 2 has no colon and is missing here. The blank lines cost no call of their own: the call
    // that starts at 9 skips them, reads C: 3 and ends at 16.
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C", std::string("x\0y", 3), "D"}));
    EXPECT_EQ(SkipWhitespace(" \t\r\n", 0), 4u);
    // A position already past the end comes back unchanged.
    EXPECT_EQ(SkipWhitespace("ab", 5), 5u);
}

TEST(SceneText, AHugeLineKeepsABoundedNumberOfValues)
{
    std::string line = "Volume:";
    for (int i = 0; i < 1000000; ++i)
        line += " 7";
    size_t position = 0;
    const SceneItem item = ParseLine(line, position);
    EXPECT_EQ(item.kind, SceneItemKind::control);
    // The surplus values are dropped, yet the position still passes the whole line, so they aren't
    // read as a new one.
    EXPECT_EQ(item.values.size(), maxSceneValues);
    EXPECT_EQ(position, line.size());

    // Without a colon, even 10 MB of text is one refused line that is passed in a single call.
    const std::string hugeName(10 * 1024 * 1024, 'x');
    position = 0;
    EXPECT_EQ(ParseLine(hugeName, position).kind, SceneItemKind::none);
    EXPECT_EQ(position, hugeName.size());
}

} // namespace
} // namespace orva::legacy::scenes
