// JUCE's PNG and JPEG formats on Windows, over the Windows Imaging Component. The system's JUCE
// comes without its bundled image libraries, and no build of them exists for this compiler, so
// the Windows build takes the codecs Windows itself has. Compiled inside JUCE's graphics module,
// in place of its own two loaders.

#include <wincodec.h>

namespace juce
{
namespace
{

// A COM pointer, released when it goes.
template <typename Interface> class WicPointer
{
public:
    WicPointer() = default;
    ~WicPointer()
    {
        if (object != nullptr)
            object->Release();
    }
    // A copy would release the same reference twice.
    WicPointer(const WicPointer&) = delete;
    WicPointer& operator=(const WicPointer&) = delete;

    // For COM calls that return an object through a pointer. It does not release an object already
    // held, so use it only while the pointer is empty.
    Interface** put() { return &object; }
    Interface* operator->() const { return object; }
    Interface* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }

private:
    Interface* object = nullptr;
};

// COM on this thread for as long as one codec call runs.
class ComScope
{
public:
    // S_FALSE, meaning COM was already started on this thread, also counts as success and needs
    // its own CoUninitialize. If the thread is already in the other apartment model the call
    // fails, and then there is nothing to undo.
    ComScope() : started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope()
    {
        if (started)
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool started;
};

bool createFactory(WicPointer<IWICImagingFactory>& factory)
{
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put())));
}

// Consumes up to length bytes and does not rewind, so the caller must restore the position before
// decoding. A stream shorter than the signature gives false.
bool startsWith(InputStream& in, const uint8* signature, size_t length)
{
    HeapBlock<uint8> head(length);
    return in.read(head, (int)length) == (int)length && std::memcmp(head, signature, length) == 0;
}

// Decodes any image the component knows into JUCE's premultiplied ARGB, which has the
// component's PBGRA byte order.
Image decodeWithWic(InputStream& in)
{
    MemoryBlock bytes;
    in.readIntoMemoryBlock(bytes);
    // The WIC memory stream takes its length as a DWORD, so a larger block would be cut by the
    // cast below.
    if (bytes.getSize() == 0 || bytes.getSize() > (size_t)std::numeric_limits<DWORD>::max())
        return {};

    // Locals are destroyed in reverse order: declared before the pointers, COM ends only after
    // they have released their objects. The bytes come earlier still, since the WIC stream reads
    // them in place without a copy.
    ComScope com;
    WicPointer<IWICImagingFactory> factory;
    WicPointer<IWICStream> stream;
    WicPointer<IWICBitmapDecoder> decoder;
    WicPointer<IWICBitmapFrameDecode> frame;
    WicPointer<IWICFormatConverter> converter;
    // Each step uses the object the step before it filled in, and the || chain stops at the first
    // failure, so no empty pointer is used. The decoder is chosen by content, and only the first
    // frame is read.
    if (!createFactory(factory) || FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes.getData()), (DWORD)bytes.getSize())) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return {};

    UINT width = 0, height = 0;
    // The size comes from the file, so it is checked before it decides an allocation: a side of
    // 32768 passes, 32769 gives a null image.
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 32768 ||
        height > 32768)
        return {};

    // Not cleared, because CopyPixels fills every pixel; if it fails, the image is dropped.
    Image image(Image::ARGB, (int)width, (int)height, false);
    const Image::BitmapData pixels(image, Image::BitmapData::writeOnly);
    // The null rectangle means the whole picture. The stride comes from JUCE's image, whose rows
    // may be longer than width times four.
    if (FAILED(converter->CopyPixels(nullptr, (UINT)pixels.lineStride,
                                     (UINT)(pixels.lineStride * (int)height), pixels.data)))
        return {};
    return image;
}

// Encodes the image with one of the component's encoders into the stream.
bool encodeWithWic(const Image& source, OutputStream& out, const GUID& container, float jpegQuality)
{
    // An RGB image may have three bytes per pixel; the bitmap made further down is declared as
    // 32-bit PBGRA, so the source must have that layout first.
    const Image image = source.convertedToFormat(Image::ARGB);
    const Image::BitmapData pixels(image, Image::BitmapData::readOnly);

    ComScope com;
    WicPointer<IWICImagingFactory> factory;
    WicPointer<IStream> memory;
    WicPointer<IWICBitmapEncoder> encoder;
    WicPointer<IWICBitmapFrameEncode> frame;
    WicPointer<IPropertyBag2> options;
    // TRUE makes the stream own its memory block and free it on release. CreateNewFrame also hands
    // back the options bag, which is filled before the frame is initialised.
    if (!createFactory(factory) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, memory.put())) ||
        FAILED(factory->CreateEncoder(container, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(memory.get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), options.put())))
        return false;

    // A negative quality skips the option and leaves the encoder its default; PNG always comes
    // this way with -1.
    if (jpegQuality >= 0.0f && options)
    {
        PROPBAG2 option{};
        option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_R4;
        // The option's range is 0 to 1, so 1.5 is written as 1.0.
        value.fltVal = jlimit(0.0f, 1.0f, jpegQuality);
        // The result is not checked: if the option is refused, encoding goes on without it.
        options->Write(1, &option, &value);
    }

    // Passed in and out: SetPixelFormat replaces it with the nearest format the encoder supports,
    // and the converter below targets that result.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppPBGRA;
    const UINT width = (UINT)image.getWidth(), height = (UINT)image.getHeight();
    if (FAILED(frame->Initialize(options.get())) || FAILED(frame->SetSize(width, height)) ||
        FAILED(frame->SetPixelFormat(&format)))
        return false;

    // The encoder may ask for another layout (JPEG has no alpha): convert through a bitmap then.
    WicPointer<IWICBitmap> bitmap;
    WicPointer<IWICFormatConverter> converter;
    // Every image passes through the converter, even when the format was accepted unchanged. The
    // frame must be committed before the encoder, and the stream holds the complete file only
    // after both.
    if (FAILED(factory->CreateBitmapFromMemory(
            width, height, GUID_WICPixelFormat32bppPBGRA, (UINT)pixels.lineStride,
            (UINT)(pixels.lineStride * (int)height), pixels.data, bitmap.put())) ||
        FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(bitmap.get(), format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(frame->WriteSource(converter.get(), nullptr)) || FAILED(frame->Commit()) ||
        FAILED(encoder->Commit()))
        return false;

    // The handle still belongs to the stream, so it is not freed here. The length comes from Stat
    // because the memory block itself can be larger than the data written.
    HGLOBAL global = nullptr;
    STATSTG status{};
    if (FAILED(GetHGlobalFromStream(memory.get(), &global)) || FAILED(memory->Stat(&status, STATFLAG_NONAME)))
        return false;
    const void* data = GlobalLock(global);
    // A failed lock gives null and is reported as a failed write.
    const bool written = data != nullptr && out.write(data, (size_t)status.cbSize.QuadPart);
    GlobalUnlock(global);
    return written;
}

const uint8 pngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const uint8 jpegSignature[] = {0xFF, 0xD8, 0xFF};

} // namespace

PNGImageFormat::PNGImageFormat() {}
PNGImageFormat::~PNGImageFormat() {}

String PNGImageFormat::getFormatName()
{
    return "PNG";
}

bool PNGImageFormat::usesFileExtension(const File& f)
{
    return f.hasFileExtension("png");
}

bool PNGImageFormat::canUnderstand(InputStream& in)
{
    return startsWith(in, pngSignature, sizeof pngSignature);
}

Image PNGImageFormat::decodeImage(InputStream& in)
{
    // The decoder goes by content, so this would decode a JPEG too; canUnderstand is what tells
    // the formats apart.
    return decodeWithWic(in);
}

bool PNGImageFormat::writeImageToStream(const Image& image, OutputStream& out)
{
    return encodeWithWic(image, out, GUID_ContainerFormatPng, -1.0f);
}

// Negative until setQuality is called, which means the encoder's own default.
JPEGImageFormat::JPEGImageFormat() : quality(-1.0f) {}
JPEGImageFormat::~JPEGImageFormat() {}

void JPEGImageFormat::setQuality(float newQuality)
{
    // Stored as given; the encoder call limits values above 1, and a negative one brings the
    // default back.
    quality = newQuality;
}

String JPEGImageFormat::getFormatName()
{
    return "JPEG";
}

bool JPEGImageFormat::usesFileExtension(const File& f)
{
    // JUCE takes a semicolon-separated list of extensions here.
    return f.hasFileExtension("jpeg;jpg");
}

bool JPEGImageFormat::canUnderstand(InputStream& in)
{
    return startsWith(in, jpegSignature, sizeof jpegSignature);
}

Image JPEGImageFormat::decodeImage(InputStream& in)
{
    return decodeWithWic(in);
}

bool JPEGImageFormat::writeImageToStream(const Image& image, OutputStream& out)
{
    return encodeWithWic(image, out, GUID_ContainerFormatJpeg, quality);
}

} // namespace juce
