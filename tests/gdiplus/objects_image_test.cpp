// Image and MemoryStream against the real GDI+: loading from bytes and
// files, saving to bytes and files, pixels, properties, encoders and frames.
#include "gdiplus/graphics.h"
#include "gdiplus/image.h"
#include "gdiplus/memory_stream.h"
#include "tests/gdiplus/objects_fixtures.h"
#include "tests/gdiplus/objects_gdiplus_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests Image and MemoryStream against GDI+. The inputs are two byte fixtures and files written to
// the Windows temp folder: kPatternPng is a 32x32 image whose every pixel PatternPixel computes,
// and kTwoFrameGif has two timed frames. Helpers compare an image to that formula within a
// per-channel tolerance, measure a PNG by walking its chunks, query the page state of memory, and
// load a stream straight through the flat API. The MemoryStream tests cover copying caller bytes,
// growth on write, Destroy, copies, and how long the block lives. The Image tests cover loads,
// saves, failures that leave handle 0, pixels, resolution, encoders, frames, multi-page TIFF, and
// HBITMAP and HICON round trips.
const char kPngEncoder[] = "{557CF406-1A04-11D3-9A73-0000F81EF32E}";
// Encoder CLSIDs in the text form that SaveToBytes and SaveToFile take.
const char kTiffEncoder[] = "{557CF405-1A04-11D3-9A73-0000F81EF32E}";
const int32_t kFormat32bppArgb = 0x26200A;
const int32_t kImageTypeBitmap = 1;
const int32_t kUnitPixel = 2;
const uint32_t kOpaqueRed = 0xFFFF0000;
const uint32_t kOpaqueBlue = 0xFF0000FF;

ByteArray GuidBytes(const GUID& guid) {
    // The raw in-memory bytes of the GUID, so it can be compared with ByteArray fields such as
    // rawFormat, clsid and formatId.
    ByteArray bytes(sizeof guid);
    std::memcpy(bytes.data(), &guid, sizeof guid);
    return bytes;
}

ByteArray PatternPng() { return ByteArray(std::begin(kPatternPng), std::end(kPatternPng)); }
ByteArray TwoFrameGif() { return ByteArray(std::begin(kTwoFrameGif), std::end(kTwoFrameGif)); }

// The colour of pixel (x, y) of kPatternPng.
uint32_t PatternPixel(int x, int y) {
    uint32_t alpha = y % 4 == 3 ? 0x80 : 0xFF;
    // Worked example: pixel (3, 3) has y % 4 == 3, so alpha is 0x80. Red, green and blue are all
    // 24 (0x18), which gives 0x80181818. For x and y from 0 to 31 no channel exceeds 248.
    uint32_t red = x * 8, green = y * 8, blue = ((x + y) * 4) & 0xFF;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// The length of the PNG at the front of `data`: up to the end of its IEND
// chunk (length, type, data, CRC); 0 when the chunks run past `data`.
size_t PngLength(const ByteArray& data) {
    // The walk starts past the 8-byte PNG signature.
    size_t at = 8;
    // Each chunk needs at least 12 bytes: a 4-byte length, a 4-byte type and a 4-byte CRC around
    // its data.
    while (at + 12 <= data.size()) {
        // The chunk length is stored big-endian.
        size_t length = size_t{data[at]} << 24 | size_t{data[at + 1]} << 16 | size_t{data[at + 2]} << 8 | data[at + 3];
        size_t end = at + 12 + length;
        // Checking length against the size first keeps at + 12 + length from wrapping around on a
        // huge length read from bad data.
        if (length > data.size() || end > data.size()) return 0;
        // Example: an IEND chunk at offset 100 has length 0, so the PNG ends at 112.
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) return end;
        at = end;
    }
    return 0;
}

// The state of the pages at address: MEM_COMMIT, MEM_RESERVE or MEM_FREE.
DWORD PageState(const void* address) {
    MEMORY_BASIC_INFORMATION region = {};
    // A failed query returns 0, which matches none of the three states.
    if (VirtualQuery(address, &region, sizeof region) == 0) return 0;
    return region.State;
}

// Whether every channel of two colours differs by at most `tolerance`.
bool Near(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Each of the four bytes is compared in turn. For example, 0xFF101011 against 0xFF101010
        // differs by 1 in blue, which passes with a tolerance of 1.
        int difference = static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        if (difference > tolerance || difference < -tolerance) return false;
    }
    return true;
}

// Every pixel of `image` against kPatternPng, each channel within
// `tolerance`; stops at the first mismatch.
void ExpectPattern(const Image& image, int tolerance = 0) {
    uint32_t width = 0, height = 0;
    ASSERT_EQ(Gdiplus::Ok, image.GetWidth(width));
    ASSERT_EQ(Gdiplus::Ok, image.GetHeight(height));
    ASSERT_EQ(32u, width);
    ASSERT_EQ(32u, height);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint32_t color = 0;
            ASSERT_EQ(Gdiplus::Ok, image.GetPixel(x, y, color));
            // The ASSERT ends the test at the first mismatch and prints both colours and the
            // tolerance.
            ASSERT_PRED3(Near, color, PatternPixel(x, y), tolerance) << "pixel " << x << "," << y;
        }
    }
}

void MakeFilledBitmap(Image& image, int32_t size, uint32_t color) {
    // The bitmap is created with no caller buffer, then painted one pixel at a time.
    ASSERT_EQ(Gdiplus::Ok, image.CreateBitmapFromScan0(size, size, 0, kFormat32bppArgb, nullptr));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) ASSERT_EQ(Gdiplus::Ok, image.SetPixel(x, y, color));
    }
}

// The width of the image that GDI+ loads from `stream`; 0 when it loads none.
UINT WidthLoadedFrom(IStream* stream) {
    Gdiplus::GpImage* image = nullptr;
    // The stream is loaded through the flat API rather than through Image, and the image is
    // disposed before the width is returned.
    if (Gdiplus::DllExports::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok) return 0;
    UINT width = 0;
    Gdiplus::DllExports::GdipGetImageWidth(image, &width);
    Gdiplus::DllExports::GdipDisposeImage(image);
    return width;
}

// A file name in the Windows temp folder (inside the test's own prefix).
std::string TempFileName(const std::string& name) {
    char folder[MAX_PATH] = {};
    // GetTempPathA returns the folder with a trailing backslash, so the name can be appended
    // directly.
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

TEST(MemoryStream, HoldsACopyOfTheBytesThatGdiplusLoadsFrom) {
    ByteArray png = PatternPng();
    MemoryStream stream;
    IStream* istream = stream.Create(&png);
    ASSERT_NE(nullptr, istream);
    EXPECT_EQ(istream, stream.GetIStream());
    // The block may be larger than the bytes put in, so only a lower bound is checked.
    EXPECT_GE(stream.GetSize(), png.size());
    ByteArray held = stream.GetBytes();
    ASSERT_GE(held.size(), png.size());
    // Only the front of the held bytes is compared, for the same reason.
    EXPECT_TRUE(std::equal(png.begin(), png.end(), held.begin()));
    // Loading through the IStream shows that GDI+ can read the copied bytes.
    EXPECT_EQ(32u, WidthLoadedFrom(istream));
}

TEST(MemoryStream, EmptyCreatedOrDestroyedStreamsHoldNothing) {
    MemoryStream stream;
    // Before any Create the stream reports no size and no bytes.
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_TRUE(stream.GetBytes().empty());

    // Create without data still gives a stream, with nothing in it.
    ASSERT_NE(nullptr, stream.Create());
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_TRUE(stream.GetBytes().empty());

    // (An empty array also gives a stream; Wine reports a zero-byte fixed
    // block as 1 byte long, so its size is not checked here.)
    ByteArray none;
    ASSERT_NE(nullptr, stream.Create(&none));

    ByteArray png = PatternPng();
    stream.Create(&png);
    stream.Destroy();
    // A second Destroy is allowed, and afterwards every getter reports an empty stream.
    stream.Destroy();
    EXPECT_EQ(0u, stream.GetSize());
    EXPECT_TRUE(stream.GetBytes().empty());
    EXPECT_EQ(nullptr, stream.GetIStream());

    ByteArray three = {1, 2, 3};
    stream.Create(&three);
    // After a Destroy, a new Create works again and GetBytes returns exactly the three bytes here.
    EXPECT_EQ(three, stream.GetBytes());
}

TEST(MemoryStream, AStreamWithoutDataGrowsAsItIsWritten) {
    MemoryStream stream;
    IStream* istream = stream.Create();
    const char text[] = "written";
    ULONG written = 0;
    // The text and its terminating zero are written through the IStream itself, not through the
    // wrapper.
    ASSERT_EQ(S_OK, istream->Write(text, sizeof text, &written));
    // The block may have grown by more than the bytes written.
    EXPECT_GE(stream.GetSize(), sizeof text);
    ByteArray held = stream.GetBytes();
    // GetSize and GetBytes agree on the length of the block.
    EXPECT_EQ(stream.GetSize(), held.size());
    ASSERT_GE(held.size(), sizeof text);
    EXPECT_EQ(0, std::memcmp(held.data(), text, sizeof text));
}

// GDI+ may go on reading a stream after the call that loaded from it (a
// lazily decoded image, its clones, a texture brush made from it), so the
// block must live as long as anybody holds the stream. A megabyte: a heap
// hands a block that large back to the system as soon as it is freed.
TEST(MemoryStream, TheBlockLivesUntilTheStreamsLastRelease) {
    ByteArray bytes(1 << 20);
    // Each byte is i * 7 + i / 256, truncated, so neighbouring blocks differ. For example, byte
    // 256 is 1793 truncated to 1.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    MemoryStream memory;
    IStream* stream = memory.Create(&bytes);
    ASSERT_NE(nullptr, stream);
    stream->AddRef();  // a second holder, as GDI+ is for an image loaded from it
    HGLOBAL block = nullptr;
    // The HGLOBAL is taken now so the block can still be inspected after Destroy.
    ASSERT_EQ(S_OK, GetHGlobalFromStream(stream, &block));

    memory.Destroy();
    EXPECT_EQ(0u, memory.GetSize());
    LARGE_INTEGER start = {};
    // The read starts from offset 0 wherever the position was left, so the whole megabyte is
    // compared.
    ASSERT_EQ(S_OK, stream->Seek(start, STREAM_SEEK_SET, nullptr));
    ByteArray read(bytes.size());
    ULONG count = 0;
    EXPECT_EQ(S_OK, stream->Read(read.data(), static_cast<ULONG>(read.size()), &count));
    EXPECT_EQ(bytes.size(), count);
    EXPECT_TRUE(read == bytes) << "the bytes read after Destroy differ";

    // The block is read only while it lives; after the last release its
    // pages tell whether it went back to the system.
    EXPECT_GE(GlobalSize(block), bytes.size());
    // The lock only yields the block's address; it is released at once, before the pages are
    // checked.
    const void* data = GlobalLock(block);
    GlobalUnlock(block);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(static_cast<DWORD>(MEM_COMMIT), PageState(data));
    // Release returning 0 means the extra reference taken above was the last one.
    EXPECT_EQ(0u, stream->Release()) << "Destroy let go of the MemoryStream's own reference";
    EXPECT_NE(static_cast<DWORD>(MEM_COMMIT), PageState(data)) << "the last release frees the block";
}

TEST(MemoryStream, ACopyHoldsBytesOfItsOwn) {
    ByteArray png = PatternPng();
    auto original = std::make_unique<MemoryStream>();
    ASSERT_NE(nullptr, original->Create(&png));
    std::unique_ptr<MemoryStream> copy = original->CopyFrom();
    IStream* copied = copy->GetIStream();
    ASSERT_NE(nullptr, copied);
    // The copy has an IStream of its own, not the original's.
    EXPECT_NE(original->GetIStream(), copied);
    EXPECT_EQ(original->GetBytes(), copy->GetBytes());

    // Writing into the original leaves the copy as it was, and the copy
    // outlives it.
    const char text[] = "overwritten";
    // The write goes into the original's stream after the copy was taken.
    ASSERT_EQ(S_OK, original->GetIStream()->Write(text, sizeof text, nullptr));
    original.reset();
    ByteArray held = copy->GetBytes();
    ASSERT_GE(held.size(), png.size());
    EXPECT_TRUE(std::equal(png.begin(), png.end(), held.begin()));
    // The copy's stream still loads as the 32-pixel-wide pattern after the original is gone.
    EXPECT_EQ(32u, WidthLoadedFrom(copied));

    MemoryStream empty;
    std::unique_ptr<MemoryStream> none = empty.CopyFrom();
    // Copying a stream that was never created gives a copy with no IStream and size 0.
    EXPECT_EQ(nullptr, none->GetIStream());
    EXPECT_EQ(0u, none->GetSize());
}

TEST(Image, LoadsPngBytesThatStayReadableAfterTheCallersCopyIsGone) {
    Image image;
    {
        ByteArray png = PatternPng();
        ASSERT_EQ(Gdiplus::Ok, image.LoadFromBytes(png));
        // The caller's bytes are zeroed and then go out of scope, so the checks below rely only on
        // what the image kept.
        std::fill(png.begin(), png.end(), 0);
    }
    ExpectPattern(image);
    int32_t type = 0, format = 0;
    EXPECT_EQ(Gdiplus::Ok, image.GetType(type));
    EXPECT_EQ(kImageTypeBitmap, type);
    EXPECT_EQ(Gdiplus::Ok, image.GetPixelFormat(format));
    EXPECT_EQ(kFormat32bppArgb, format);
    // rawFormat starts with junk to show that GetRawFormat replaces it with the 16 GUID bytes.
    ByteArray rawFormat = {1, 2, 3};
    EXPECT_EQ(Gdiplus::Ok, image.GetRawFormat(rawFormat));
    EXPECT_EQ(GuidBytes(Gdiplus::ImageFormatPNG), rawFormat);
}

// A texture brush made from an image loaded from bytes may read that
// image's stream when it fills (GDI+ on Windows decodes lazily).
TEST(Image, ATextureBrushStillFillsAfterItsImageAndBytesAreGone) {
    auto image = std::make_unique<Image>();
    // The bytes passed are a temporary, gone once this line finishes.
    ASSERT_EQ(Gdiplus::Ok, image->LoadFromBytes(PatternPng()));
    Brush brush;
    ASSERT_EQ(Gdiplus::Ok, brush.CreateTexture(*image));
    image.reset();  // the image, then its stream

    Image canvas;
    ASSERT_EQ(Gdiplus::Ok, canvas.CreateBitmapFromScan0(32, 32, 0, kFormat32bppArgb, nullptr));
    Graphics graphics;
    ASSERT_EQ(Gdiplus::Ok, graphics.FromImage(canvas));
    // The texture tiles the 32x32 pattern once over the 32x32 canvas, starting at the origin.
    ASSERT_EQ(Gdiplus::Ok, graphics.FillRectangle(brush, 0, 0, 32, 32));
    graphics.Destroy();
    // The half-transparent rows are blended onto transparent pixels, which
    // may round a channel by one.
    ExpectPattern(canvas, 1);
}

TEST(Image, BytesThatAreNoImageLeaveTheImageEmpty) {
    Image image;
    ASSERT_EQ(Gdiplus::Ok, image.LoadFromBytes(PatternPng()));
    // A failed load after a good one drops the image held before, leaving handle 0.
    EXPECT_NE(Gdiplus::Ok, image.LoadFromBytes(ByteArray{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
    EXPECT_EQ(0u, image.GetHandle());
    // Empty bytes fail the same way.
    EXPECT_NE(Gdiplus::Ok, image.LoadFromBytes(ByteArray()));
    EXPECT_EQ(0u, image.GetHandle());
}

TEST(Image, PngSavedToBytesDecodesToTheSamePixels) {
    Image original;
    ASSERT_EQ(Gdiplus::Ok, original.LoadFromBytes(PatternPng()));
    ByteArray saved;
    ASSERT_EQ(Gdiplus::Ok, original.SaveToBytes(saved, kPngEncoder));
    // The whole memory block, which the system may have made larger than
    // the bytes written: a complete PNG at its front.
    ASSERT_GT(saved.size(), 8u);
    EXPECT_EQ(0, std::memcmp(saved.data(), "\x89PNG\r\n\x1a\n", 8));
    size_t length = PngLength(saved);
    ASSERT_NE(0u, length) << "no IEND chunk within the " << saved.size() << " bytes";
    // The four bytes just before the end that PngLength found are compared.
    EXPECT_EQ(0, std::memcmp(saved.data() + length - 4, "\xae\x42\x60\x82", 4)) << "the CRC of IEND";

    Image reloaded;
    // The whole block is loaded, including any bytes past IEND.
    ASSERT_EQ(Gdiplus::Ok, reloaded.LoadFromBytes(saved));
    ExpectPattern(reloaded);
    // Loading again replaces image and bytes; the new image is whole.
    ASSERT_EQ(Gdiplus::Ok, reloaded.LoadFromBytes(saved));
    ExpectPattern(reloaded);
}

TEST(Image, AnEncoderTextThatIsNoClsidFailsTheSave) {
    Image image;
    ASSERT_EQ(Gdiplus::Ok, image.LoadFromBytes(PatternPng()));
    const char* const texts[] = {"not a clsid", "", "{00000000-0000-0000-0000-000000000000}"};
    for (const char* text : texts) {
        ByteArray data = {1, 2, 3};
        // Every one of these texts must fail both the save to bytes and the save to a file.
        EXPECT_NE(Gdiplus::Ok, image.SaveToBytes(data, text)) << text;
        EXPECT_TRUE(data.empty()) << text << ": data is replaced by what the stream holds";
        EXPECT_NE(Gdiplus::Ok, image.SaveToFile(TempFileName("never.png"), text)) << text;
    }
}

TEST(Image, SavesToAndLoadsFromAFileWithAChineseName) {
    const std::string fileName = TempFileName("图标 测试.png");
    Image original;
    ASSERT_EQ(Gdiplus::Ok, original.LoadFromBytes(PatternPng()));
    ASSERT_EQ(Gdiplus::Ok, original.SaveToFile(fileName, kPngEncoder));
    // The same narrow string is given to the wrapper and to the A-suffixed file calls, so both
    // must read its Chinese characters the same way.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(fileName.c_str()));

    Image loaded;
    ASSERT_EQ(Gdiplus::Ok, loaded.LoadFromFile(fileName));
    ExpectPattern(loaded);
    Image bitmap;
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromFile(fileName));
    ExpectPattern(bitmap);
    // Both images are destroyed before the delete, because GDI+ keeps a file it loaded from open.
    loaded.Destroy();
    bitmap.Destroy();
    EXPECT_TRUE(DeleteFileA(fileName.c_str()));

    // Loading the deleted file fails and leaves handle 0.
    EXPECT_NE(Gdiplus::Ok, loaded.LoadFromFile(fileName));
    EXPECT_EQ(0u, loaded.GetHandle());
}

TEST(Image, ABitmapOnTheCallersPixelsReadsAndWritesThem) {
    // At 32 bits per pixel a row of 3 pixels is 12 bytes.
    const int32_t width = 3, height = 2, stride = width * 4;
    std::vector<uint32_t> pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0x80000004, 0x80000005, 0x80000006};
    Image image;
    ASSERT_EQ(Gdiplus::Ok, image.CreateBitmapFromScan0(width, height, stride, kFormat32bppArgb, pixels.data()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t color = 0;
            EXPECT_EQ(Gdiplus::Ok, image.GetPixel(x, y, color));
            // The half-transparent pixels come back unchanged as well, so the bitmap reads the
            // caller's values exactly as stored.
            EXPECT_EQ(pixels[y * width + x], color);
        }
    }
    ASSERT_EQ(Gdiplus::Ok, image.SetPixel(2, 1, 0xFF123456));
    // Pixel (2, 1) is index 1 * 3 + 2 = 5, so SetPixel writes straight into the caller's vector.
    EXPECT_EQ(0xFF123456u, pixels[5]);

    float w = 0, h = 0;
    EXPECT_EQ(Gdiplus::Ok, image.GetDimension(w, h));
    EXPECT_EQ(3.0f, w);
    EXPECT_EQ(2.0f, h);
    // bounds and unit start at -1 to show that GetBounds writes them.
    RectF bounds = {-1, -1, -1, -1};
    int32_t unit = -1;
    EXPECT_EQ(Gdiplus::Ok, image.GetBounds(bounds, unit));
    EXPECT_EQ(0.0f, bounds.x);
    EXPECT_EQ(0.0f, bounds.y);
    EXPECT_EQ(3.0f, bounds.width);
    EXPECT_EQ(2.0f, bounds.height);
    EXPECT_EQ(kUnitPixel, unit);
    uint32_t flags = 0;
    EXPECT_EQ(Gdiplus::Ok, image.GetFlags(flags));
    // The alpha flag follows from the ARGB pixel format.
    EXPECT_NE(0u, flags & Gdiplus::ImageFlagsHasAlpha);
}

TEST(Image, ABitmapForAGraphicsHasTheAskedSize) {
    Image screenLike;
    ASSERT_EQ(Gdiplus::Ok, screenLike.CreateBitmapFromScan0(4, 4, 0, kFormat32bppArgb, nullptr));
    Graphics target;
    ASSERT_EQ(Gdiplus::Ok, target.FromImage(screenLike));
    Image bitmap;
    // The new bitmap takes the asked 24x10 size, not the target's 4x4.
    ASSERT_EQ(Gdiplus::Ok, bitmap.CreateBitmapFromGraphics(24, 10, target));
    uint32_t width = 0, height = 0;
    EXPECT_EQ(Gdiplus::Ok, bitmap.GetWidth(width));
    EXPECT_EQ(Gdiplus::Ok, bitmap.GetHeight(height));
    EXPECT_EQ(24u, width);
    EXPECT_EQ(10u, height);
}

TEST(Image, SetAndGetRoundTrip) {
    Image image;
    ASSERT_EQ(Gdiplus::Ok, image.CreateBitmapFromScan0(8, 8, 0, kFormat32bppArgb, nullptr));
    struct Pixel {
        int32_t x, y;
        uint32_t color;
    };
    // The pixels include fully transparent and half-transparent colours, and each must come back
    // exactly.
    const Pixel pixels[] = {{0, 0, 0xFF808080}, {7, 0, 0x00000000}, {0, 7, 0x7F102030}, {7, 7, 0xFFFFFFFF}, {3, 4, 0xFF00FF00}};
    for (const Pixel& p : pixels) ASSERT_EQ(Gdiplus::Ok, image.SetPixel(p.x, p.y, p.color));
    for (const Pixel& p : pixels) {
        // color starts at 1 so that an unwritten value fails for every pixel, including the
        // transparent 0x00000000 one.
        uint32_t color = 1;
        EXPECT_EQ(Gdiplus::Ok, image.GetPixel(p.x, p.y, color));
        EXPECT_EQ(p.color, color) << p.x << "," << p.y;
    }

    // The fractional resolution must round-trip exactly.
    ASSERT_EQ(Gdiplus::Ok, image.SetResolution(150.0f, 75.5f));
    float x = 0, y = 0;
    EXPECT_EQ(Gdiplus::Ok, image.GetHorizontalResolution(x));
    EXPECT_EQ(Gdiplus::Ok, image.GetVerticalResolution(y));
    EXPECT_EQ(150.0f, x);
    EXPECT_EQ(75.5f, y);
}

TEST(Image, AnEmptyImageFailsItsQueriesAndLeavesFlagsZero) {
    Image image;
    // Flags start as all ones to show that a failed call sets them to 0.
    uint32_t flags = 0xFFFFFFFF;
    EXPECT_NE(Gdiplus::Ok, image.GetFlags(flags));
    EXPECT_EQ(0u, flags);
    uint32_t width = 0;
    EXPECT_NE(Gdiplus::Ok, image.GetWidth(width));
    uint32_t frames = 7;
    EXPECT_NE(Gdiplus::Ok, image.GetFrameCount(frames));
    EXPECT_EQ(0u, frames);
    std::vector<int32_t> delays = {1, 2};
    // The return value is not checked; only the emptied vector is.
    image.GetFrameDelays(delays);
    EXPECT_TRUE(delays.empty());
}

TEST(Image, ListsTheInstalledEncodersEvenWhenEmpty) {
    Image image;
    std::vector<EncoderInfo> encoders;
    // Encoders can be listed without any image loaded.
    ASSERT_EQ(Gdiplus::Ok, image.GetEncoders(encoders));
    ASSERT_FALSE(encoders.empty());
    const EncoderInfo* png = nullptr;
    for (const EncoderInfo& encoder : encoders) {
        EXPECT_EQ(16u, encoder.clsid.size());
        EXPECT_EQ(16u, encoder.formatId.size());
        EXPECT_FALSE(encoder.codecName.empty());
        // The pattern and mask each hold sigCount signatures of sigSize bytes.
        EXPECT_EQ(encoder.sigCount * encoder.sigSize, encoder.sigPattern.size());
        EXPECT_EQ(encoder.sigCount * encoder.sigSize, encoder.sigMask.size());
        if (encoder.mimeType == "image/png") png = &encoder;
    }
    ASSERT_NE(nullptr, png);
    CLSID pngClsid = {};
    // The PNG encoder's CLSID is parsed from the same text as kPngEncoder.
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &pngClsid);
    EXPECT_EQ(GuidBytes(pngClsid), png->clsid);
    EXPECT_EQ(GuidBytes(Gdiplus::ImageFormatPNG), png->formatId);
    EXPECT_NE(std::string::npos, png->filenameExtension.find("*.PNG"));
    ASSERT_GE(png->sigPattern.size(), 8u);
    EXPECT_EQ(0, std::memcmp(png->sigPattern.data(), "\x89PNG\r\n\x1a\n", 8));

    // A second listing replaces the first rather than adding to it.
    size_t count = encoders.size();
    ASSERT_EQ(Gdiplus::Ok, image.GetEncoders(encoders));
    EXPECT_EQ(count, encoders.size());
}

TEST(Image, StepsThroughTheFramesOfAnAnimation) {
    Image gif;
    ASSERT_EQ(Gdiplus::Ok, gif.LoadFromBytes(TwoFrameGif()));
    uint32_t frames = 0;
    ASSERT_EQ(Gdiplus::Ok, gif.GetFrameCount(frames));
    EXPECT_EQ(2u, frames);
    std::vector<int32_t> delays = {99};
    EXPECT_EQ(Gdiplus::Ok, gif.GetFrameDelays(delays));
    // The seeded {99} must be replaced, not appended to.
    EXPECT_EQ((std::vector<int32_t>{10, 20}), delays);

    const ByteArray time = GuidBytes(Gdiplus::FrameDimensionTime);
    const uint32_t expected[] = {kOpaqueRed, kOpaqueBlue, kOpaqueRed};
    // Going back to frame 0 after frame 1 checks that selection works in both directions.
    const uint32_t order[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Gdiplus::Ok, gif.SelectActiveFrame(time, order[i]));
        uint32_t color = 0;
        EXPECT_EQ(Gdiplus::Ok, gif.GetPixel(1, 1, color));
        EXPECT_EQ(expected[i], color) << "frame " << order[i];
    }
    // A dimension that is not a 16-byte GUID is rejected.
    EXPECT_EQ(Gdiplus::InvalidParameter, gif.SelectActiveFrame(ByteArray{1, 2, 3}, 0));
}

TEST(Image, ASingleFrameWithoutDelaysReportsOneZeroDelay) {
    Image png;
    ASSERT_EQ(Gdiplus::Ok, png.LoadFromBytes(PatternPng()));
    uint32_t frames = 0;
    EXPECT_EQ(Gdiplus::Ok, png.GetFrameCount(frames));
    EXPECT_EQ(1u, frames);
    std::vector<int32_t> delays;
    // The call fails for a single-frame PNG, yet still leaves exactly one zero delay.
    EXPECT_NE(Gdiplus::Ok, png.GetFrameDelays(delays));
    EXPECT_EQ(std::vector<int32_t>{0}, delays);
}

TEST(Image, SaveAddBuildsAMultiPageTiff) {
    const std::string fileName = TempFileName("pages.tif");
    Image first, second;
    MakeFilledBitmap(first, 4, kOpaqueRed);
    MakeFilledBitmap(second, 4, kOpaqueBlue);

    Gdiplus::EncoderParameters params = {};
    params.Count = 1;
    ULONG flag = Gdiplus::EncoderValueMultiFrame;
    params.Parameter[0].Guid = Gdiplus::EncoderSaveFlag;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    // Value points at flag, so each later change to flag changes the parameter that the next call
    // sends.
    params.Parameter[0].Value = &flag;
    // The sequence is: the first page is saved with the multi-frame flag, the second page is added
    // with the page flag, and the file is finished with a flush.
    ASSERT_EQ(Gdiplus::Ok, first.SaveToFile(fileName, kTiffEncoder, &params));
    flag = Gdiplus::EncoderValueFrameDimensionPage;
    ASSERT_EQ(Gdiplus::Ok, first.SaveAddImage(second, &params));
    flag = Gdiplus::EncoderValueFlush;
    ASSERT_EQ(Gdiplus::Ok, first.SaveAdd(&params));
    // The first image is destroyed before the file is read back.
    first.Destroy();

    Image pages;
    ASSERT_EQ(Gdiplus::Ok, pages.LoadFromFile(fileName));
    uint32_t frames = 0;
    ASSERT_EQ(Gdiplus::Ok, pages.GetFrameCount(frames));
    EXPECT_EQ(2u, frames);
    // Page index 1 is the second page, the one filled blue.
    ASSERT_EQ(Gdiplus::Ok, pages.SelectActiveFrame(GuidBytes(Gdiplus::FrameDimensionPage), 1));
    uint32_t color = 0;
    EXPECT_EQ(Gdiplus::Ok, pages.GetPixel(0, 0, color));
    EXPECT_EQ(kOpaqueBlue, color);
    pages.Destroy();
    DeleteFileA(fileName.c_str());
}

TEST(Image, ConvertsToAndFromHbitmapAndHicon) {
    Image source;
    MakeFilledBitmap(source, 16, kOpaqueRed);
    ASSERT_EQ(Gdiplus::Ok, source.SetPixel(3, 5, kOpaqueBlue));

    HBITMAP hbm = nullptr;
    ASSERT_EQ(Gdiplus::Ok, source.CreateHBITMAP(hbm));
    Image fromBitmap;
    // No palette is given for the HBITMAP.
    ASSERT_EQ(Gdiplus::Ok, fromBitmap.CreateBitmapFromHBITMAP(hbm, nullptr));
    uint32_t color = 0;
    EXPECT_EQ(Gdiplus::Ok, fromBitmap.GetPixel(3, 5, color));
    EXPECT_EQ(kOpaqueBlue, color);
    EXPECT_EQ(Gdiplus::Ok, fromBitmap.GetPixel(0, 0, color));
    EXPECT_EQ(kOpaqueRed, color);
    // The HBITMAP is deleted only after the pixels read from it were checked.
    DeleteObject(hbm);

    HICON icon = nullptr;
    ASSERT_EQ(Gdiplus::Ok, source.CreateHICON(icon));
    Image fromIcon;
    ASSERT_EQ(Gdiplus::Ok, fromIcon.CreateBitmapFromHICON(icon));
    uint32_t width = 0;
    EXPECT_EQ(Gdiplus::Ok, fromIcon.GetWidth(width));
    EXPECT_EQ(16u, width);
    EXPECT_EQ(Gdiplus::Ok, fromIcon.GetPixel(3, 5, color));
    EXPECT_EQ(kOpaqueBlue, color);
    DestroyIcon(icon);
}

TEST(Image, ACopyOwnsACloneThatOutlivesTheOriginal) {
    auto original = std::make_unique<Image>();
    ASSERT_EQ(Gdiplus::Ok, original->LoadFromBytes(PatternPng()));
    std::unique_ptr<Image> copy = original->CopyFrom();
    ASSERT_NE(0u, copy->GetHandle());
    // The copy must hold a different handle, and it must still show the full pattern after the
    // original is destroyed.
    EXPECT_NE(original->GetHandle(), copy->GetHandle());
    original.reset();
    ExpectPattern(*copy);

    Image empty;
    // Copying an empty image gives a copy with handle 0.
    EXPECT_EQ(0u, empty.CopyFrom()->GetHandle());
}

}  // namespace
