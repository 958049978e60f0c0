#include "orva/card/ControlVocabulary.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace orva::card
{
namespace
{

TEST(ControlVocabulary, NamesRoundTripEveryIdAndAreUnique)
{
    std::set<std::string_view> seen;
    for (int id = 0; id < lineCount; ++id)
    {
        EXPECT_EQ(lineId(lineName(id)), id);
        EXPECT_TRUE(seen.insert(lineName(id)).second);
    }
    seen.clear();
    for (int id = 0; id < controlCount; ++id)
    {
        EXPECT_EQ(controlId(controlName(id)), id);
        EXPECT_TRUE(seen.insert(controlName(id)).second);
    }
}

TEST(ControlVocabulary, EveryIdHasANameOfItsOwnKindAndNoneBeyond)
{
    for (int id = 0; id < lineCount; ++id)
        EXPECT_TRUE(lineName(id).starts_with("LINE_")) << id;
    for (int id = 0; id < controlCount; ++id)
        EXPECT_TRUE(controlName(id).starts_with("CONTROL_")) << id;
    EXPECT_THROW(lineName(lineCount), std::out_of_range);
    EXPECT_THROW(controlName(controlCount), std::out_of_range);
    EXPECT_THROW(controlName(-1), std::out_of_range);
}

TEST(ControlVocabulary, SceneFlagsOfKnownControls)
{
    struct Case
    {
        const char* name;
        bool sceneWritable;
    };
    // Settings a scene carries, beside values the card reports or the driver owns.
    for (const Case& c : {Case{"CONTROL_SOURCE", true}, Case{"CONTROL_VOLUME", true},
                          Case{"CONTROL_MUTE", true}, Case{"CONTROL_INPUT_SOURCE", true},
                          Case{"CONTROL_TRIM_ORIGIN", true}, Case{"CONTROL_DRV_ASIO_BUFFERSIZE", true},
                          Case{"CONTROL_NUMCHANNELS", false}, Case{"CONTROL_PEAKMETER", false},
                          Case{"CONTROL_CLOCKSOURCE", false}, Case{"CONTROL_INT_TEMP", false},
                          Case{"CONTROL_FAST_SHARED_CONTROLS", false}, Case{"CONTROL_MIXER_LOCK", false}})
        EXPECT_EQ(isSceneWritable(controlId(c.name)), c.sceneWritable) << c.name;
}

TEST(ControlVocabulary, FamilyBoundariesAndFixedNames)
{
    struct Case
    {
        int id;
        const char* name;
    };
    for (const Case& c :
         {Case{0, "LINE_OUT_1"}, Case{31, "LINE_OUT_32"}, Case{32, "LINE_RECORD_0"}, Case{48, "LINE_ADAPTER"},
          Case{51, "LINE_NO_SOURCE"}, Case{52, "LINE_SRC_RECORD_0"}, Case{83, "LINE_SRC_PLAY_15"},
          Case{100, "LINE_PLAYMIX_1"}, Case{121, "LINE_PLAYMIX_22"}, Case{122, "LINE_ANALOGIN_1"},
          Case{185, "LINE_DIGITALOUT_16"}})
        EXPECT_EQ(lineName(c.id), c.name);
    for (const Case& c :
         {Case{0, "CONTROL_NUMCHANNELS"}, Case{6, "CONTROL_VOLUME"}, Case{154, "CONTROL_OL2_DEVICEID"},
          Case{264, "CONTROL_FAST_SHARED_CONTROLS"}, Case{268, "CONTROL_MIXER_LOCK"}})
        EXPECT_EQ(controlName(c.id), c.name);
}

TEST(ControlVocabulary, LookUpIsExactAndCaseSensitive)
{
    EXPECT_EQ(controlId("CONTROL_VOLUME"), 6);
    EXPECT_EQ(controlId("control_volume"), -1);
    EXPECT_EQ(controlId("CONTROL_VOLUME "), -1);
    EXPECT_EQ(controlId(""), -1);
    EXPECT_EQ(lineId("LINE_NO_SOURCE"), 51);
    EXPECT_EQ(lineId("LINE_OUT_33"), -1);
    EXPECT_FALSE(isSceneDestination(LINE_NO_SOURCE));
    EXPECT_FALSE(isSceneSource(LINE_NO_SOURCE));
}

TEST(ControlVocabulary, SceneWritableSetMatchesItsRanges)
{
    const std::pair<int, int> ranges[] = {
        {1, 3},     {6, 10},    {15, 15},   {18, 21},   {23, 24},   {42, 43},   {46, 46},   {48, 57},
        {61, 61},   {65, 65},   {69, 69},   {73, 73},   {77, 77},   {79, 79},   {83, 83},   {85, 85},
        {89, 89},   {91, 91},   {95, 95},   {97, 97},   {99, 106},  {112, 116}, {120, 122}, {127, 131},
        {135, 137}, {141, 143}, {147, 149}, {153, 153}, {157, 159}, {164, 168}, {172, 174}, {178, 180},
        {184, 186}, {190, 193}, {195, 213}, {218, 226}, {230, 247}, {256, 261}};
    std::set<int> expected;
    for (auto [from, to] : ranges)
        for (int id = from; id <= to; ++id)
            expected.insert(id);
    ASSERT_EQ(expected.size(), 144u);
    for (int id = -1; id <= controlCount; ++id)
        EXPECT_EQ(isSceneWritable(id), expected.contains(id)) << id;
}

TEST(ControlVocabulary, Addressing)
{
    EXPECT_EQ(lineOut(4), LINE_OUT_5);
    EXPECT_EQ(lineSrcRecord(15), LINE_SRC_RECORD_15);
    EXPECT_EQ(linePlay(3), LINE_PLAY_3);
    EXPECT_EQ(lineDigitalIn(0), LINE_DIGITALIN_1);
    const ControlAddress own = lineControl(LINE_OUT_2, CONTROL_VOLUME, 1);
    EXPECT_EQ(own.source, LINE_NO_SOURCE);
    EXPECT_EQ(adapterControl(CONTROL_CLOCKRATE_SELECT).destination, LINE_ADAPTER);
    EXPECT_TRUE(isSceneDestination(LINE_ZEPHRA));
    EXPECT_FALSE(isSceneDestination(LINE_SRC_RECORD_0));
    EXPECT_TRUE(isSceneSource(LINE_DIGITALOUT_16));
}

} // namespace
} // namespace orva::card
