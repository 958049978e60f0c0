#include "orva/legacy/app/CMixerView.h"

#include "orva/legacy/app/ViewBackground.h"
#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/SunkenEdge.h"

#include <cstring>

namespace orva::legacy
{
namespace
{

constexpr int stripWidth = 64;
constexpr int titleHeight = 14;
constexpr int stripTop = 8;

juce::String nameOf(const MIXERLINEA& line)
{
    return juce::String(line.szName, strnlen(line.szName, sizeof line.szName));
}

} // namespace

// The strip area: the background tile repeated over it.
class CMixerView::Canvas : public juce::Component
{
public:
    Canvas() { setOpaque(true); }
    void paint(juce::Graphics& g) override
    {
        g.setTiledImageFill(viewBackgroundTile(), 0, 0, 1.0f);
        g.fillRect(g.getClipBounds());
    }
};

// A line's name under its strip, as a sunken centred static with blue text.
class CMixerView::LineTitle : public juce::Component
{
public:
    explicit LineTitle(juce::String text) : name(std::move(text)) { setOpaque(true); }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colour(0xffc0c0c0));
        drawSunkenEdge(g, getLocalBounds());
        g.setColour(juce::Colour(0xff0000ff));
        g.setFont(tahomaFont(11.0f));
        g.drawText(name, getLocalBounds().reduced(2, 0), juce::Justification::centred, true);
    }

private:
    juce::String name;
};

CMixerView::CMixerView() : canvas(std::make_unique<Canvas>())
{
    setViewedComponent(canvas.get(), false);
    setScrollBarsShown(false, true);
    canvas->setSize(1024, 768);
}

CMixerView::~CMixerView() = default;

void CMixerView::AddLine(const MIXERLINEA& destination, const MIXERLINEA* source)
{
    if (lineRecords.size() >= maximumLines)
        return;
    Line line;
    line.destination = destination;
    if (source != nullptr)
    {
        line.isSource = true;
        line.source = *source;
    }
    lineRecords.push_back(line);
    auto title = std::make_unique<LineTitle>(nameOf(line.own()));
    canvas->addAndMakeVisible(*title);
    titles.push_back(std::move(title));
}

void CMixerView::UpdateLines(bool extraWidth)
{
    int x = 4;
    const int height = stripTop + titleHeight + 4;
    for (auto& title : titles)
    {
        title->setBounds(x, stripTop, stripWidth, titleHeight);
        x += stripWidth + 4;
    }
    canvas->setSize(std::max(x, 120), height);
    natural = {0, 0, canvas->getWidth() + (extraWidth ? extraRoutingWidth : 0), height};
}

const CMixerView::Line* CMixerView::GetLineByID(DWORD lineId) const
{
    for (const Line& line : lineRecords)
        if (line.own().dwLineID == lineId)
            return &line;
    return nullptr;
}

const CMixerView::Line* CMixerView::GetLineByType(DWORD componentType) const
{
    for (const Line& line : lineRecords)
        if (line.own().dwComponentType == componentType)
            return &line;
    return nullptr;
}

void CMixerView::OnMixerLineChange(DWORD lineId)
{
    for (size_t i = 0; i < lineRecords.size(); ++i)
        if (lineRecords[i].own().dwLineID == lineId)
            titles[i]->repaint();
}

void CMixerView::OnMixerControlChange(DWORD) {}

void CMixerView::OnRefresh()
{
    for (auto& title : titles)
        title->repaint();
}

} // namespace orva::legacy
