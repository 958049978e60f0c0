/*
 * Lays out the labels, buttons and displays of one adapter's panel and keeps them in step with an
 * AdapterPanelModel, which holds the state and makes the driver writes. The constructor completes
 * the model first, because build() asks it for rows and captions; showState() then copies its
 * state into the components. Later changes arrive as a status block through updateFromBlock() or
 * as a click through buttonClicked(). Both change the model first and then run showState().
 */
#include "orva/panels/adapter/Adapter.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/PanelFonts.h"

namespace orva
{
namespace
{

constexpr int rowHeight = 20;
// One more than the height, so stacked rows keep a one-pixel gap.
constexpr int rowStep = 21;
constexpr int sectionGap = 14;
constexpr int leftX = 4;
// The left column spans 4 to 109 and the right one 111 to 216, with 2 pixels between them. A
// header covers both: 4 + 212 = 216.
constexpr int rightX = 111;
constexpr int columnWidth = 105;
// Centres one column in the panel: (218 - 105) / 2 = 56.5, cut to 56.
constexpr int centredX = 56;

juce::Rectangle<int> left(int y)
{
    return {leftX, y, columnWidth, rowHeight};
}
juce::Rectangle<int> right(int y)
{
    return {rightX, y, columnWidth, rowHeight};
}
juce::Rectangle<int> header(int y)
{
    return {leftX, y, 212, rowHeight};
}

void styleAsTrim(OrvaButton& b)
{
    b.setSkin(palette::keyOn);
}

void show(Indicator& d, const DisplayState& s)
{
    d.setButtonText(s.text);
    d.setSkin(s.colours);
    d.setEnabled(s.enabled);
    if (d.getTooltip() != juce::String(s.tooltip))
        d.setTooltip(s.tooltip);
}

} // namespace

Adapter::Adapter(CMixerAPI& mixerApi, int adapterIndex)
    : api(mixerApi), adapter(adapterIndex), state(mixerApi, adapterIndex)
{
    // Has to run before showState(), which dereferences currentSource and progress; both are null
    // until build() sets them.
    build();
    showState();
}

Adapter::~Adapter() = default;

// Takes ownership and makes the component a visible child. The returned reference stays valid as
// the vector grows, because growing moves the pointers and not the components.
template <typename T> T& Adapter::own(std::unique_ptr<T> component)
{
    T& c = *component;
    addAndMakeVisible(c);
    children.push_back(std::move(component));
    return c;
}

juce::Label& Adapter::addLabel(const juce::String& text, juce::Rectangle<int> bounds, juce::Colour colour,
                               juce::Justification justification)
{
    auto& label = own(std::make_unique<juce::Label>(juce::String(), text));
    label.setFont(applicationFont());
    label.setColour(juce::Label::textColourId, colour);
    label.setJustificationType(justification);
    label.setBorderSize({0, 0, 0, 0});
    label.setBounds(bounds);
    return label;
}

// The caption comes from the model through map::at(), so an id without a button state there
// throws. The id is stored in the button's properties for buttonClicked() to read back.
OrvaButton& Adapter::addButton(int cmdid, juce::Rectangle<int> bounds)
{
    auto& b = own(std::make_unique<OrvaButton>(juce::String(state.button(cmdid).text)));
    b.getProperties().set(commandIdProperty, cmdid);
    b.setBounds(bounds);
    b.addListener(this);
    buttons[cmdid] = &b;
    return b;
}

Indicator& Adapter::addDisplay(juce::Rectangle<int> bounds)
{
    auto& d = own(std::make_unique<Indicator>(juce::String(), juce::String()));
    d.setBounds(bounds);
    return d;
}

void Adapter::build()
{
    namespace c = adapter_commands;
    unusedDisplay = std::make_unique<Indicator>(juce::String(), juce::String());
    // Each slot points at the spare display until a row replaces it, so the accessors can
    // dereference any index in range. The spare is not added to the panel.
    displays.fill(unusedDisplay.get());
    ratioDisplays.fill(unusedDisplay.get());

    int y = 6;
    addLabel("Sample Clock", header(y), juce::Colour(palette::brightText), juce::Justification::centred);
    y += rowStep;
    addLabel("Current Source:", left(y), juce::Colour(palette::text), juce::Justification::centredLeft);
    currentSource = &addDisplay(right(y));
    y += rowStep;
    addLabel("Measured Rate:", left(y), juce::Colour(palette::text), juce::Justification::centredLeft);
    displays[0] = &addDisplay(right(y));
    y += rowStep;
    addButton(c::rateLock, left(y));
    y += rowStep;
    addButton(c::trueLock, left(y));
    progress = &own(std::make_unique<ProgressDisplay>());
    progress->setBounds(right(y));
    // The TrueLock row lies at 6 + 4 * 21 = 90, so the next header starts at 90 + 21 + 14 = 125.
    y += rowStep + sectionGap;

    addLabel("Preferred Clock Source", header(y), juce::Colour(palette::brightText),
             juce::Justification::centred);
    y += rowStep;
    for (const AdapterPanelModel::SourceRow& row : state.sourceRows())
    {
        addButton(row.cmdid, state.sourceButtonsCentred() ? left(y).withX(centredX) : left(y));
        if (row.display >= 0)
            displays[size_t(row.display)] = &addDisplay(right(y));
        y += rowStep;
    }
    y += sectionGap;

    if (state.hasSrcSection())
    {
        addLabel("Sample Rate Converter", header(y), juce::Colour(palette::brightText),
                 juce::Justification::centred);
        // Steps by the height alone, so the column captions touch the header above them.
        y += rowHeight;
        addLabel("SRC Enable", left(y), juce::Colour(palette::text), juce::Justification::centred);
        addLabel("SRC Ratio", right(y), juce::Colour(palette::text), juce::Justification::centred);
        y += rowStep;
        for (int n = 0; n < state.srcRowCount(); ++n)
        {
            addButton(c::srcMode + n, left(y));
            ratioDisplays[size_t(n)] = &addDisplay(right(y));
            y += rowStep;
        }
    }

    const auto addTrimRows = [&]
    {
        // A card without any trim row gets no empty section.
        if (state.trimRows().empty())
            return;
        addLabel("Analog Trim", header(y), juce::Colour(palette::brightText), juce::Justification::centred);
        y += rowStep;
        for (const AdapterPanelModel::TrimRow& row : state.trimRows())
        {
            addLabel(row.caption, {leftX, y, 115, rowHeight}, juce::Colour(palette::text),
                     juce::Justification::centredLeft);
            styleAsTrim(addButton(row.cmdid, {121, y, 95, rowHeight}));
            y += rowStep;
        }
    };
    // Zephra and Sela trims share trimRows() and belong to different families, so at most one of
    // the two calls adds a section.
    if (state.hasZephraTrimSection())
        addTrimRows();
    if (state.hasIdentify())
    {
        y += sectionGap;
        addButton(c::identify, left(y).withX(centredX));
        y += rowStep;
    }
    if (state.hasSelaTrimSection())
        addTrimRows();

    // y already stands below the last row, so it serves as the height.
    setSize(panelWidth, y);
}

juce::Button* Adapter::buttonFor(int cmdid) const
{
    const auto it = buttons.find(cmdid);
    return it == buttons.end() ? nullptr : it->second;
}

void Adapter::showState()
{
    currentSource->setButtonText(state.currentSource());
    for (int i = 0; i < AdapterPanelModel::displayCount; ++i)
    {
        // Slots still on the spare display have no row on this card and are skipped.
        if (displays[size_t(i)] != unusedDisplay.get())
            show(*displays[size_t(i)], state.display(i));
    }
    for (int n = 0; n < AdapterPanelModel::maxSrcRows; ++n)
    {
        if (ratioDisplays[size_t(n)] != unusedDisplay.get())
            show(*ratioDisplays[size_t(n)], state.srcRatio(n));
    }
    const ProgressState& p = state.trueLockProgress();
    progress->setState(p.text, juce::Colour(p.background), juce::Colour(p.foreground),
                       juce::Colour(p.textColour), p.progress);
    for (const auto& [cmdid, button] : buttons)
    {
        const ButtonState& s = state.button(cmdid);
        button->setButtonText(s.text);
        // A notification here would count as a click in JUCE and lead back into buttonClicked(),
        // so that a status block could cause driver writes.
        button->setToggleState(s.on, juce::dontSendNotification);
    }
}

void Adapter::updateFromBlock(const card::SharedControlsBlock& block)
{
    if (state.update(block))
        showState();
}

void Adapter::visibilityChanged()
{
    if (!isVisible())
        return;
    // The first showing comes with the view's construction, before the first poll.
    if (!shownBefore)
    {
        shownBefore = true;
        return;
    }
    // Takes the same path as a polled block, so it also counts towards the Identify ticks. If the
    // read fails, the panel keeps what it showed.
    card::SharedControlsBlock block;
    if (api.GetSharedControls(adapter, true, block) == 0)
        updateFromBlock(block);
}

// All components are refreshed, not just the clicked button, because choosing a source also
// switches the other source buttons off.
void Adapter::buttonClicked(juce::Button* button)
{
    state.click(int(button->getProperties()[commandIdProperty]));
    showState();
}

} // namespace orva
