/*
 * Creates the parts of one adapter's mixer view, places them and passes scenes, settings and
 * polled blocks on to them. The constructor makes the parts and records their natural sizes; from
 * then on layoutSections combines those sizes with the host's show flags, has layoutMonitorSource
 * compute the rectangles and applies them. A part may be null, so each use of one checks for that
 * first.
 */
#include "orva/panels/view/MonitorSource.h"

#include "orva/driver/CMixerAPI.h"
#include "orva/panels/view/MonitorSourceParts.h"
#include "orva/scene/AdapterControlsScene.h"

namespace orva
{
namespace
{

// Adding a part as a child does not hand over ownership; the view's unique_ptr members keep it.
void addPart(juce::Component& view, MonitorSourceSection* part)
{
    if (part != nullptr)
        view.addAndMakeVisible(*part);
}

void place(MonitorSourceSection* part, const juce::Rectangle<int>& bounds, bool visible)
{
    if (part == nullptr)
        return;
    // A hidden part keeps its old bounds because the layout holds an empty rectangle for it.
    // Applying that would set the adapter panel's width to 0, and currentSizes, which reads it
    // live, could not bring the panel back.
    if (visible)
        part->setBounds(bounds);
    part->setVisible(visible);
}

int heightOf(const MonitorSourceSection* part)
{
    return part != nullptr ? part->getHeight() : 0;
}

} // namespace

MonitorSource::MonitorSource(CMixerAPI& deviceChannel, int adapterIndex, MonitorSourceHost* viewHost,
                             const MonitorSourcePartMakers& makers)
    : api(deviceChannel), adapter(adapterIndex), host(viewHost)
{
    adapterSection = makers.adapterPanel(api, adapter);
    inputsSection = makers.inputs(api, adapter);
    playsSection = makers.plays(api, adapter);
    // Must come last: the default maker reads inputs() and plays() from this half-built view to
    // connect the output section to them.
    outputsSection = makers.outputs(api, adapter, *this);
    for (MonitorSourceSection* part :
         {adapterSection.get(), inputsSection.get(), playsSection.get(), outputsSection.get()})
        addPart(*this, part);

    // Measured before setBounds below, whose resized() call runs a layout that already needs these
    // values.
    inputsHeight = heightOf(inputsSection.get());
    playsHeight = heightOf(playsSection.get());
    outputsHeight = heightOf(outputsSection.get());
    outputsWidth = outputsSection != nullptr ? outputsSection->getWidth() : 0;
    const int adapterWidth = adapterSection != nullptr ? adapterSection->getWidth() : 0;
    // The height is that of the column alone; layoutSections(false) also takes the adapter panel's
    // height into account.
    setBounds(getX(), getY(), adapterWidth + outputsWidth, playsHeight + outputsHeight + inputsHeight);
}

// The output section goes first because its default maker gives it pointers to the inputs and
// plays.
MonitorSource::~MonitorSource()
{
    outputsSection.reset();
    playsSection.reset();
    inputsSection.reset();
    adapterSection.reset();
}

ShowFlags MonitorSource::currentFlags() const
{
    return host != nullptr ? host->showFlags() : ShowFlags{};
}

MonitorSourceSizes MonitorSource::currentSizes() const
{
    MonitorSourceSizes sizes;
    if (adapterSection != nullptr)
    {
        sizes.adapterWidth = adapterSection->getWidth();
        sizes.adapterHeight = adapterSection->getHeight();
    }
    sizes.inputsHeight = inputsHeight;
    sizes.playsHeight = playsHeight;
    sizes.outputsWidth = outputsWidth;
    sizes.outputsHeight = outputsHeight;
    return sizes;
}

void MonitorSource::resized()
{
    // Children only, since setting the view's own bounds from here would call back into resized().
    layoutSections(true);
}

void MonitorSource::layoutSections(bool childrenOnly)
{
    const MonitorSourceLayout layout = layoutMonitorSource(currentSizes(), currentFlags());
    place(inputsSection.get(), layout.inputs, layout.inputsVisible);
    place(playsSection.get(), layout.plays, layout.playsVisible);
    place(adapterSection.get(), layout.adapter, layout.adapterVisible);
    place(outputsSection.get(), layout.outputs, true);
    if (childrenOnly)
        return;
    // A change of size runs resized() and so a second layout of the children, with the same sizes
    // and flags and thus the same result. The host is told afterwards, when the view already has
    // its new size.
    setBounds(getX(), getY(), layout.width, layout.height);
    if (host != nullptr)
        host->monitorSourceResized(*this, layout.width, layout.height);
}

// Hidden parts are skipped, so a part that is shown again holds old values until the next block
// arrives.
void MonitorSource::updateFromBlock(const card::SharedControlsBlock& block)
{
    const ShowFlags flags = currentFlags();
    if (flags.adapter && adapterSection != nullptr)
        adapterSection->updateFromBlock(block);
    if (flags.record && inputsSection != nullptr)
        inputsSection->updateFromBlock(block);
    if (flags.play && playsSection != nullptr)
        playsSection->updateFromBlock(block);
    if (outputsSection != nullptr)
        outputsSection->updateFromBlock(block);
}

// Visits inputs, plays and outputs in this order and leaves out the adapter panel. When saving,
// the order also fixes the order of the link attributes in the scene.
void MonitorSource::forEachStripSection(const std::function<void(MonitorSourceSection&)>& action) const
{
    for (MonitorSourceSection* section : {inputsSection.get(), playsSection.get(), outputsSection.get()})
        if (section != nullptr)
            action(*section);
}

void MonitorSource::restoreScene(const juce::XmlElement& adapterElement)
{
    // Links are restored on their own, so they take effect even when the scene's card does not
    // match and the controls are left alone.
    forEachStripSection([&](MonitorSourceSection& s) { s.restoreLinks(adapterElement); });
    scene::restoreAdapterControls(api, adapter, adapterElement);
}

void MonitorSource::saveScene(juce::XmlElement& adapterElement)
{
    // Links are written first, so their attributes stand before the card's own in the element.
    forEachStripSection([&](MonitorSourceSection& s) { s.saveLinks(adapterElement); });
    scene::saveAdapterControls(api, adapter, adapterElement);
}

void MonitorSource::restoreLinkSettings(juce::PropertySet& settings)
{
    forEachStripSection([&](MonitorSourceSection& s) { s.restoreLinkSettings(settings); });
}

void MonitorSource::saveLinkSettings(juce::PropertySet& settings) const
{
    forEachStripSection([&](MonitorSourceSection& s) { s.saveLinkSettings(settings); });
}

} // namespace orva
