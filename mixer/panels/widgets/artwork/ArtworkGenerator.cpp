// Draws the strips' artwork and writes it as PNG files with alpha into the folder given as the only
// argument. The PNGs are committed under images/ and embedded from there; run this again after a
// change to the drawing:  orva_panel_artwork mixer/panels/widgets/images

#include "orva/panels/widgets/PanelFonts.h"

#include <cmath>
#include <cstdio>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{

using juce::Colour;
using juce::Graphics;
using juce::Image;

constexpr float pi = juce::MathConstants<float>::pi;

Image blank(int w, int h)
{
    // The last argument clears the image to transparent, so whatever is not drawn on stays
    // see-through in the PNG.
    return Image(Image::ARGB, w, h, true);
}

// Dark recess the knob sits in, with a ring of dots from hard left to hard right.
Image drawPanScale()
{
    // As wide as the knob image and with the same centre (16.5, 16.5), so the two line up when
    // laid over each other at the same origin. The three extra rows make room for the letters.
    Image image = blank(33, 36);
    Graphics g(image);
    const float cx = 16.5f, cy = 16.5f;

    g.setGradientFill(
        juce::ColourGradient(Colour(0xff151515), cx, cy - 14, Colour(0xff3a3a3a), cx, cy + 14, false));
    g.fillEllipse(cx - 13.0f, cy - 13.0f, 26.0f, 26.0f);
    g.setColour(Colour(0xff0b0b0b));
    g.drawEllipse(cx - 12.5f, cy - 12.5f, 25.0f, 25.0f, 1.0f);

    for (int k = -6; k <= 6; ++k)
    {
        // Angles run clockwise from 12 o'clock, hence sine for x and minus cosine for y. 2.5132742
        // is 0.8 pi, or 144 degrees, so the 13 dots are 24 degrees apart. The last one, k = 6,
        // lands at about (25.3, 28.6), low on the right.
        const float angle = float(k) * (2.5132742f / 6.0f);
        const float r = 15.0f;
        const float x = cx + r * std::sin(angle);
        const float y = cy - r * std::cos(angle);
        const bool major = k == 0 || k == 6 || k == -6;
        g.setColour(major ? Colour(0xffd8d8d8) : Colour(0xff8a8a8a));
        const float d = major ? 2.2f : 1.5f;
        g.fillEllipse(x - d / 2, y - d / 2, d, d);
    }

    g.setColour(Colour(0xffb8b8b8));
    g.setFont(juce::Font(orva::availableTypeface("Verdana"), 8.5f, juce::Font::bold));
    g.drawText("L", 0, 26, 9, 10, juce::Justification::centred, false);
    g.drawText("R", 24, 26, 9, 10, juce::Justification::centred, false);
    return image;
}

// Grey cap with a knurled rim and a dark pointer notch at 12 o'clock.
Image drawPanKnob()
{
    Image image = blank(33, 33);
    Graphics g(image);
    const float cx = 16.5f, cy = 16.5f, r = 10.0f;

    g.setColour(Colour(0x90000000));
    // The shadow reaches from y 7.5 to 28.5 and the cap from 6.5 to 26.5, so about two pixels of
    // it show below the cap.
    g.fillEllipse(cx - r - 0.5f, cy - r + 1.0f, 2 * r + 1.0f, 2 * r + 1.0f);
    g.setGradientFill(
        juce::ColourGradient(Colour(0xff9a9a9a), cx, cy - r, Colour(0xff4a4a4a), cx, cy + r, false));
    g.fillEllipse(cx - r, cy - r, 2 * r, 2 * r);
    for (int k = 0; k < 24; ++k)
    {
        // 24 notches, 15 degrees apart, from radius 8.5 to 10. The inner disc drawn next has
        // radius 7.5 and so leaves them uncovered.
        const float a = float(k) * 2.0f * pi / 24.0f;
        g.setColour(Colour(0x40000000));
        g.drawLine(cx + (r - 1.5f) * std::sin(a), cy - (r - 1.5f) * std::cos(a), cx + r * std::sin(a),
                   cy - r * std::cos(a), 0.8f);
    }
    const float ri = r - 2.5f;
    g.setGradientFill(
        juce::ColourGradient(Colour(0xff8c8c8c), cx, cy - ri, Colour(0xff5e5e5e), cx, cy + ri, false));
    g.fillEllipse(cx - ri, cy - ri, 2 * ri, 2 * ri);
    g.setColour(Colour(0x30ffffff));
    g.drawEllipse(cx - ri, cy - ri, 2 * ri, 2 * ri, 0.7f);

    g.setColour(Colour(0xff141414));
    // Drawn last so that it lies over rim and disc. Unturned, it points at the middle dot of the
    // pan scale.
    g.fillRoundedRectangle(cx - 1.1f, cy - r + 0.5f, 2.2f, 6.5f, 1.0f);
    return image;
}

// Paints the key that both link images share: a dark outline, then a face one pixel further in, so
// that the outline stays visible as an edge, and a faint light line near the top.
void drawKeyBody(Graphics& g, int w, int h)
{
    g.setColour(Colour(0xff181818));
    g.fillRoundedRectangle(0.5f, 0.5f, float(w) - 1.0f, float(h) - 1.0f, 2.5f);
    g.setGradientFill(
        juce::ColourGradient(Colour(0xff464646), 0, 1, Colour(0xff2a2a2a), 0, float(h) - 1, false));
    g.fillRoundedRectangle(1.5f, 1.5f, float(w) - 3.0f, float(h) - 3.0f, 2.0f);
    g.setColour(Colour(0x22ffffff));
    g.drawHorizontalLine(2, 3.0f, float(w) - 3.0f);
}

Image drawLink(bool on)
{
    Image image = blank(23, 18);
    Graphics g(image);
    drawKeyBody(g, 23, 18);
    const Colour ring = on ? Colour(0xff92ddff) : Colour(0xff8a8a8a);
    if (on)
    {
        // Two interlocked rings: draw the left, the right, then the left's arc over the right again.
        g.setColour(ring);
        g.drawEllipse(4.5f, 5.0f, 8.0f, 8.0f, 1.6f);
        g.drawEllipse(10.5f, 5.0f, 8.0f, 8.0f, 1.6f);
        juce::Path over;
        // The rings cross at about 49 and 131 degrees, clockwise from the top of the left ring.
        // This arc runs from 63 to 135 degrees and so covers only the lower crossing: there the
        // left ring passes over, at the upper one the right ring does, which makes them look
        // linked.
        over.addCentredArc(8.5f, 9.0f, 4.0f, 4.0f, 0.0f, 0.35f * pi, 0.75f * pi, true);
        g.setColour(Colour(0xff2e2e2e));
        // The dark stroke is twice as wide as the ring, which leaves a gap of 0.8 pixels on either
        // side of the arc and separates it from the ring beneath.
        g.strokePath(over, juce::PathStrokeType(3.2f));
        g.setColour(ring);
        g.strokePath(over, juce::PathStrokeType(1.6f));
    }
    else
    {
        g.setColour(ring);
        // The single ring is centred on x 11.5, the middle of the key and also the midpoint of the
        // two rings above.
        g.drawEllipse(7.5f, 5.0f, 8.0f, 8.0f, 1.6f);
    }
    return image;
}

// Grey ribbed cap; the bright line at row 20 marks the position, level with the scale's ticks.
Image drawFaderThumb()
{
    Image image = blank(24, 45);
    Graphics g(image);
    g.setColour(Colour(0x80000000));
    g.fillRoundedRectangle(1.0f, 1.5f, 22.0f, 43.0f, 2.5f);
    g.setGradientFill(juce::ColourGradient(Colour(0xffa4a4a4), 0, 0, Colour(0xff5c5c5c), 0, 44, false));
    g.fillRoundedRectangle(1.0f, 0.5f, 22.0f, 43.0f, 2.5f);
    g.setGradientFill(juce::ColourGradient(Colour(0xff6a6a6a), 2, 0, Colour(0xff8c8c8c), 12, 0, true));
    g.fillRect(3, 3, 18, 38);
    for (int y = 5; y < 40; y += 3)
    {
        // Of the ribs at 5, 8, 11 and so on, this leaves out those at 20 and 23, which keeps the
        // position line and its dark borders clear. The rib at 17 still fits, as its light row is
        // 18.
        if (y >= 18 && y <= 23)
            continue;
        g.setColour(Colour(0xff3c3c3c));
        g.fillRect(4, y, 16, 1);
        g.setColour(Colour(0x50ffffff));
        g.fillRect(4, y + 1, 16, 1);
    }
    g.setColour(Colour(0xff202020));
    g.fillRect(2, 19, 20, 1);
    g.fillRect(2, 21, 20, 1);
    g.setColour(Colour(0xfff4f4f4));
    g.fillRect(2, 20, 20, 1);
    g.setColour(Colour(0x60000000));
    g.drawRoundedRectangle(1.0f, 0.5f, 22.0f, 43.0f, 2.5f, 1.0f);
    return image;
}

Image drawMenuLogo()
{
    Image image = blank(150, 24);
    Graphics g(image);
    g.setGradientFill(juce::ColourGradient(Colour(0xff2c2c2c), 0, 0, Colour(0xff161616), 0, 24, false));
    g.fillRect(0, 0, 150, 24);
    g.setColour(Colour(0xff0a0a0a));
    g.drawRect(0, 0, 150, 24, 1);

    // A stylised converter mark: three rising bars.
    const Colour accent(0xff4fb8e6);
    for (int k = 0; k < 3; ++k)
    {
        // The bars are 6, 10 and 14 high and all stand on y 18; their opacity rises with them,
        // from 0.55 to 0.75 to 0.95.
        const int bh = 6 + 4 * k;
        g.setColour(accent.withAlpha(0.55f + 0.2f * float(k)));
        g.fillRoundedRectangle(9.0f + 6.0f * float(k), float(18 - bh), 4.0f, float(bh), 1.0f);
    }
    const juce::Font name =
        juce::Font(orva::availableTypeface("Verdana"), 14.0f, juce::Font::bold).withExtraKerningFactor(0.12f);
    // The width is measured because it depends on which typeface is available; the second text
    // starts 6 pixels after it.
    const int nameWidth = juce::roundToInt(name.getStringWidthFloat("ZEPHRA"));
    g.setColour(Colour(0xffe8e8e8));
    g.setFont(name);
    g.drawText("ZEPHRA", 32, 2, nameWidth + 2, 20, juce::Justification::centredLeft, false);
    g.setColour(accent);
    g.setFont(juce::Font(orva::availableTypeface("Verdana"), 9.0f, juce::Font::plain));
    // The text gets what is left, less a margin of 4. With a name 60 wide it starts at 98 and has
    // 48 pixels; if that is too little, it is cut off with an ellipsis.
    g.drawText("converters", 32 + nameWidth + 6, 3, 150 - (32 + nameWidth + 6) - 4, 20,
               juce::Justification::centredLeft, true);
    return image;
}

bool write(const juce::File& folder, const char* name, const Image& image)
{
    juce::PNGImageFormat png;
    const juce::File file = folder.getChildFile(name);
    // FileOutputStream appends to an existing file, so without this a second run would put the new
    // image behind the old one's bytes.
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (!out.openedOk() || !png.writeImageToStream(image, out))
    {
        std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // JUCE has to be running before any font is used and until the last image is written, so this
    // lives to the end of main.
    juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory; an absolute path is taken as
    // it is.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    folder.createDirectory();
    // The chain stops at the first failure: later images are neither drawn nor written, while
    // those already written stay. The exit code is then 1, and 2 stands for wrong usage.
    const bool ok =
        write(folder, "pan_scale.png", drawPanScale()) && write(folder, "pan_knob.png", drawPanKnob()) &&
        write(folder, "link_off.png", drawLink(false)) && write(folder, "link_on.png", drawLink(true)) &&
        write(folder, "fader_thumb.png", drawFaderThumb()) && write(folder, "menu_logo.png", drawMenuLogo());
    return ok ? 0 : 1;
}
