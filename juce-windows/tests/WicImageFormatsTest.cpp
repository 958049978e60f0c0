/*
 * Checks the PNG and JPEG formats by encoding pictures to memory and decoding them again through
 * JUCE's public format classes. The helpers encode, decode and understands wrap the streams, so
 * each test works on plain memory blocks. PNG must return the pixels almost exactly, JPEG only
 * flat colours within a tolerance, and bytes that are no complete picture must give an invalid
 * image.
 */
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace
{

// A picture whose every pixel differs, with opaque, half-transparent and clear ones, so that a
// swapped channel, a wrong row stride or lost transparency shows.
juce::Image testPicture()
{
    juce::Image image(juce::Image::ARGB, 37, 23, true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Columns 0 to 11 are opaque, 12 to 23 half-transparent and 24 to 36 clear. The colour
            // values stay within a byte: at most 36 * 6 = 216 for red and 22 * 11 = 242 for green.
            const auto alpha = juce::uint8(x < 12 ? 255 : x < 24 ? 128 : 0);
            image.setPixelAt(
                x, y, juce::Colour(juce::uint8(x * 6), juce::uint8(y * 11), juce::uint8(200 - x), alpha));
        }
    return image;
}

juce::MemoryBlock encode(juce::ImageFileFormat& format, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    // EXPECT records a failure but goes on, so the caller still gets whatever was written.
    EXPECT_TRUE(format.writeImageToStream(image, out));
    return out.getMemoryBlock();
}

juce::Image decode(juce::ImageFileFormat& format, const juce::MemoryBlock& bytes)
{
    // False means the stream reads the caller's block without copying it, so the block must
    // outlive the stream.
    juce::MemoryInputStream in(bytes, false);
    return format.decodeImage(in);
}

bool understands(juce::ImageFileFormat& format, const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream in(bytes, false);
    return format.canUnderstand(in);
}

TEST(WicImageFormatsTest, PngKeepsEveryPixelAndItsTransparency)
{
    juce::PNGImageFormat png;
    const juce::Image original = testPicture();
    const juce::MemoryBlock bytes = encode(png, original);
    ASSERT_TRUE(understands(png, bytes));
    const juce::Image decoded = decode(png, bytes);
    ASSERT_TRUE(decoded.isValid());
    ASSERT_EQ(decoded.getBounds(), original.getBounds());
    for (int y = 0; y < original.getHeight(); ++y)
        for (int x = 0; x < original.getWidth(); ++x)
        {
            const juce::Colour want = original.getPixelAt(x, y), got = decoded.getPixelAt(x, y);
            // Premultiplied storage rounds the colour of half-transparent pixels a little.
            const int tolerance = want.getAlpha() == 255 ? 0 : 2;
            ASSERT_EQ(got.getAlpha(), want.getAlpha()) << x << "," << y;
            // Premultiplying by an alpha of zero wipes the colour, so only the alpha can be
            // compared.
            if (want.getAlpha() == 0)
                continue;
            ASSERT_NEAR(got.getRed(), want.getRed(), tolerance) << x << "," << y;
            ASSERT_NEAR(got.getGreen(), want.getGreen(), tolerance) << x << "," << y;
            ASSERT_NEAR(got.getBlue(), want.getBlue(), tolerance) << x << "," << y;
        }
    // The general loader finds the format by its signature.
    EXPECT_TRUE(juce::ImageFileFormat::loadFrom(bytes.getData(), bytes.getSize()).isValid());
}

TEST(WicImageFormatsTest, JpegKeepsThePictureWithinItsLoss)
{
    juce::JPEGImageFormat jpeg;
    // An RGB source also exercises the conversion to ARGB that the encoder starts with.
    juce::Image original(juce::Image::RGB, 64, 48, true);
    original.clear({0, 0, 32, 48}, juce::Colours::red);
    original.clear({32, 0, 32, 48}, juce::Colours::blue);
    // No quality is set, so this uses the encoder's default.
    const juce::MemoryBlock best = encode(jpeg, original);
    ASSERT_TRUE(understands(jpeg, best));
    const juce::Image decoded = decode(jpeg, best);
    ASSERT_TRUE(decoded.isValid());
    ASSERT_EQ(decoded.getBounds(), original.getBounds());
    // The colours meet at x = 32. Columns 8 and 56 lie 24 pixels or more from that edge, away from
    // the smearing JPEG causes there.
    for (const auto& [x, colour] : {std::pair{8, juce::Colours::red}, std::pair{56, juce::Colours::blue}})
    {
        const juce::Colour got = decoded.getPixelAt(x, 24);
        EXPECT_NEAR(got.getRed(), colour.getRed(), 12) << x;
        EXPECT_NEAR(got.getGreen(), colour.getGreen(), 12) << x;
        EXPECT_NEAR(got.getBlue(), colour.getBlue(), 12) << x;
    }
}

TEST(WicImageFormatsTest, WhatIsNoPictureDecodesToNothing)
{
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    const juce::MemoryBlock pngBytes = encode(png, testPicture());
    const char text[] = "no picture at all";
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so the 40-byte case keeps a valid
    // start and breaks off in the next chunk. The text case includes its terminating zero.
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {text, sizeof text}},
        {"cut short", {pngBytes.getData(), 40}},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(decode(png, c.bytes).isValid()) << c.what;
        EXPECT_FALSE(decode(jpeg, c.bytes).isValid()) << c.what;
    }
    // Each format must also refuse a signature that is not its own.
    EXPECT_FALSE(understands(jpeg, pngBytes));
    EXPECT_FALSE(understands(png, {text, sizeof text}));
}

} // namespace
