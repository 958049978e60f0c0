/*
 * Supplies the one-line description of a menu command. commandPrompt walks a constant table of id
 * ranges from the top and returns the text of the first range that holds the id. It keeps no
 * state, so it can be called at any time and in any order.
 */
#include "orva/legacy/app/CommandPrompts.h"

namespace orva::legacy
{
namespace
{

// Both ends belong to the range, so a single command has the same number in first and last.
struct Prompt
{
    int first, last;
    const char* text;
};

// The numbers are command ids, not control ids: 240 here is the first clock source item, while
// control 240 is the one command 356 toggles. The ranges do not overlap, so the order of the rows
// does not affect the result. A new row has to keep clear of the others, or the earlier row hides
// it.
constexpr Prompt prompts[] = {
    {128, 128, "Saves the mixer settings of every card to a scene file"},
    {57601, 57601, "Restores the mixer settings from a scene file"},
    {57665, 57665, "Quits the application"},
    {57664, 57664, "Displays the versions of the program, the driver and the cards"},
    {57616, 57631, "Restores the mixer settings from this scene file"},
    {32776, 32776, "Reads every control from the driver again"},
    {220, 220, "Restores all controls to the factory default settings"},
    {230, 230, "Keeps Mixer window always visible"},
    {231, 231, "Changes the driver options of the cards"},
    {232, 232, "Sets Level Meters to 70dB range (+16dB to -54dB where 0dB=-16dBFS)"},
    {233, 233, "Sets Level Meters to 96dB range (0dB to -96dB where 0dB=0dBFS)"},
    {234, 234, "Sets Level Meters to 114dB range (0dB to -114dB where 0dB=0dBFS)"},
    {240, 247, "Selects the clock source used when the preferred one is missing"},
    {260, 260, "Locks the sample clock to the selected clock source"},
    {261, 261, "Locks the converter's sample clock to its clock source"},
    {270, 271, "Selects the format of the digital input and output"},
    {272, 272, "Mutes the digital input while it reports errors"},
    {280, 284, "Selects the mode of the sample rate converter"},
    {285, 285, "Receives one channel pair over two digital wires"},
    {286, 286, "Sends one channel pair over two digital wires"},
    {287, 287, "Marks the digital output as valid audio"},
    {288, 288, "Marks the digital output as non-audio data"},
    {289, 289, "Marks the digital output as emphasised"},
    {290, 290, "Keeps the sample rate converter's outputs in phase"},
    {300, 311, "Selects the reference level of the analog channels"},
    {320, 323, "Selects the dither added to recordings"},
    {330, 330, "Turns the time code generator on or off"},
    {331, 334, "Selects the frame rate of the time code generator"},
    {335, 335, "Turns drop frame of the time code generator on or off"},
    {336, 337, "Selects what the time code generator follows"},
    {340, 342, "Selects the source of the MIDI time code"},
    {350, 350, "Recalibrates the converters whenever the sample rate changes"},
    {351, 353, "Removes DC offset from the analog inputs"},
    {354, 354, "Mutes the outputs while the sample clock is unstable"},
    {355, 355, "Applies de-emphasis to the analog outputs"},
    {356, 356, "Starts all devices of the card on the same sample"},
    {357, 357, "Clocks both OLink ports from the card"},
    {358, 358, "Resets the lock of the digital inputs and outputs"},
    {370, 375, "Sets the size of the driver's audio buffers"},
    {390, 390, "Allows the sample clock to change while the card plays or records"},
    {391, 391, "Turns multi-rate mode on or off"},
    {392, 392, "Keeps other programs from changing the mixer"},
};

} // namespace

// For example, 303 lies between 300 and 311 and gets the text for the reference level, the same as
// its neighbours.
std::string commandPrompt(int id)
{
    for (const Prompt& prompt : prompts)
        if (id >= prompt.first && id <= prompt.last)
            return prompt.text;
    // An id in no range gives an empty string, not an error; 380 to 387, which cardCommandFor
    // accepts, end up here.
    return {};
}

} // namespace orva::legacy
