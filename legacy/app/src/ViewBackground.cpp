#include "orva/legacy/app/ViewBackground.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{

const juce::Image& viewBackgroundTile()
{
    static const juce::Image tile = []
    {
        constexpr int size = 32;
        juce::Image image(juce::Image::RGB, size, size, false);
        juce::Graphics g(image);
        g.fillAll(juce::Colour(palette::viewGround));
        // A fine diagonal weave: light and dark threads a few steps apart, so the tile repeats
        // without a visible seam.
        for (int i = -size; i < size; i += 4)
        {
            g.setColour(juce::Colour(palette::viewWeaveLight));
            g.drawLine(static_cast<float>(i), 0.0f, static_cast<float>(i + size), static_cast<float>(size),
                       1.0f);
            g.setColour(juce::Colour(palette::viewWeaveDark));
            g.drawLine(static_cast<float>(i + 2), static_cast<float>(size), static_cast<float>(i + 2 + size),
                       0.0f, 1.0f);
        }
        return image;
    }();
    return tile;
}

} // namespace orva::legacy
