/*
 * Provides the shared fixture that puts a mixer binding on top of a fake driver library. Tests
 * first describe cards, lines and controls in the script, then build the binding, whose
 * constructor already looks at the devices. The helpers return references that tests keep while
 * adding further items, so those items must not move.
 */
#pragma once

// A tray binding over the fake driver library, with a card whose output lines carry the line ids
// the hot-key sets address (bit n = line id n).

#include "FakeMixerLibraries.h"
#include "orva/tray/CMixer.h"

#include <gtest/gtest.h>
#include <memory>

namespace orva::tray::testing
{

using namespace orva::mixerapi::testing;

class TrayFixture : public ::testing::Test
{
protected:
    TrayFixture() : driver(fakeDriverLibraryPath()), loader(fakeDriverLibraryPath(), "") {}

    FakeMixerScript& script() { return driver.script(); }

    FakeDevice& addCard(const std::string& name = "Orva Tessel 1") { return addDevice(script(), name); }

    // An output line with line id `id`.
    FakeLine& addOutput(FakeDevice& device, DWORD id)
    {
        FakeLine& line = addDestination(device, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                        "Out " + std::to_string(id + 1), "Output " + std::to_string(id + 1));
        // The line gets the id the caller asked for, since the channel masks address lines by this
        // number and not by their position.
        line.record.dwLineID = id;
        return line;
    }

    FakeControl& addVolume(FakeDevice& device, FakeLine& line, DWORD value)
    {
        FakeControl& control = addControl(device, line, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume");
        setValues(control, {value});
        return control;
    }

    FakeControl& addFader(FakeDevice& device, FakeLine& line, LONG minimum, LONG maximum, LONG value)
    {
        // This type combines the fader class with decibel units, so it differs from the standard
        // volume type and cannot be taken for it.
        FakeControl& control = addControl(
            device, line, MIXERCONTROL_CT_CLASS_FADER | MIXERCONTROL_CT_UNITS_DECIBELS, "Level", "Level");
        control.record.Bounds.lMinimum = minimum;
        control.record.Bounds.lMaximum = maximum;
        // Control values are unsigned, so a negative level is stored as its bit pattern: -1
        // becomes 0xFFFFFFFF, and signedValue turns it back.
        setValues(control, {static_cast<DWORD>(value)});
        return control;
    }

    FakeControl& addMute(FakeDevice& device, FakeLine& line, DWORD value)
    {
        FakeControl& control = addControl(device, line, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
        setValues(control, {value});
        return control;
    }

    // A second call replaces the binding, and references from the first become invalid. The new
    // binding is built before the old one is destroyed.
    CMixer& makeMixer()
    {
        mixer = std::make_unique<CMixer>(loader, messages);
        return *mixer;
    }

    static LONG signedValue(const FakeControl& control) { return static_cast<LONG>(valuesOf(control).at(0)); }

    FakeMixerLibrary driver;
    FakeMixerLoader loader;
    RecordingMessageBox messages;
    // Declared last so that it is destroyed first, while the loader and the message box it was
    // given still exist.
    std::unique_ptr<CMixer> mixer;
};

} // namespace orva::tray::testing
