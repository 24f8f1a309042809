// What only the calls themselves can show: the order in which creators make
// and release GDI+ objects, the values passed, over-long counts refused, and
// the functions Wine's GDI+ does not implement. Every wrapper in this
// program reaches GDI+ through the recording namespace below.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "tests/gdiplus/call_log.h"

#include <cstring>
#include <map>
#include <string>

namespace recording_gdip {
using namespace Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpFont;
using Gdiplus::GpFontCollection;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpImage;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpRegion;
using Gdiplus::Status;

// Handles that the fake creators hand out: never a real GDI+ object.
inline uintptr_t NextHandle() {
    // The counter starts at 0x1000 and grows by 0x10 before each return, so the first handle is
    // 0x1010, then 0x1020, and so on. It is never reset, so handles keep growing across tests and
    // stay well apart from the small handles (0xA0, 0x61, 0x77…) that tests attach themselves.
    static uintptr_t next = 0x1000;
    return next += 0x10;
}

// The status comes from whatever the test set for this function name with SetResult. Tests that
// set nothing expect Ok from these fakes.
inline Status Result(const std::string& function) { return static_cast<Status>(TheCallLog().ResultOf(function)); }

template <typename... Values>
Status Forward(const std::string& function, const Values&... values) {
    // The call is recorded before the status is read, so a failing call still shows up in the log,
    // in order.
    TheCallLog().Record(function, values...);
    return Result(function);
}

// A creator: records, and on success writes a new handle (as GDI+ does, a
// failing creator writes nothing).
template <typename Handle, typename... Values>
Status Make(const std::string& function, Handle** created, const Values&... values) {
    // Recording comes first, so a creator's call appears in the log ahead of anything the wrapper
    // does after it returns.
    TheCallLog().Record(function, values...);
    Status status = Result(function);
    // On failure `*created` is left untouched, so any handle a wrapper holds after a failed
    // creator comes from the wrapper itself, not from here.
    if (status == Gdiplus::Ok) *created = reinterpret_cast<Handle*>(NextHandle());
    return status;
}

// The UTF-16 name is converted to UTF-8 in a 256-byte buffer so the log can be compared with u8
// literals. A null name is recorded as "(null)".
inline std::string Utf8(const WCHAR* text) {
    if (text == nullptr) return "(null)";
    char utf8[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

// Only Data1 is printed, as eight lowercase hex digits (16 bytes holds them plus the terminator).
// Two GUIDs that differ only after Data1 are recorded alike.
inline std::string GuidText(const GUID* guid) {
    if (guid == nullptr) return "(null)";
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(guid->Data1));
    return text;
}

// The size of the memory block under a stream that an image was loaded from,
// for each image the fake loaded from a stream.
inline std::map<uintptr_t, HGLOBAL>& StreamBlocks() {
    // Entries are keyed by the fake image handle. Stream loads and clones add entries, and
    // GdipDisposeImage removes them.
    static std::map<uintptr_t, HGLOBAL> blocks;
    return blocks;
}

// Every creator passes its out-pointer to Make and everything else as the logged values, in
// parameter order.
inline Status GdipCreateMatrix(GpMatrix** m) { return Make("GdipCreateMatrix", m); }
inline Status GdipCreateMatrix2(float a, float b, float c, float d, float e, float f, GpMatrix** m) {
    return Make("GdipCreateMatrix2", m, a, b, c, d, e, f);
}
// A clone logs the source handle as its value; the new handle goes only to `c`.
inline Status GdipCloneMatrix(GpMatrix* m, GpMatrix** c) { return Make("GdipCloneMatrix", c, m); }
inline Status GdipDeleteMatrix(GpMatrix* m) { return Forward("GdipDeleteMatrix", m); }
// Doubles every coordinate it is given.
inline Status GdipTransformMatrixPoints(GpMatrix* m, Gdiplus::PointF* points, INT count) {
    // Only the first `count` points are rewritten, before recording. With (1,2),(3,4) and count 2
    // the result is (2,4),(6,8), and any point past the count is left as it was.
    for (INT i = 0; i < count; ++i) points[i] = Gdiplus::PointF(points[i].X * 2, points[i].Y * 2);
    return Forward("GdipTransformMatrixPoints", m, count);
}

inline Status GdipCreatePath(Gdiplus::FillMode mode, GpPath** p) { return Make("GdipCreatePath", p, mode); }
inline Status GdipClonePath(GpPath* p, GpPath** c) { return Make("GdipClonePath", c, p); }
inline Status GdipDeletePath(GpPath* p) { return Forward("GdipDeletePath", p); }
inline Status GdipAddPathPolygon(GpPath* p, const Gdiplus::PointF* points, INT count) {
    // The last x shows which points the wrapper packed. A count of zero or less logs "-" and reads
    // no point.
    std::string last = count > 0 ? LogValue(points[count - 1].X) : "-";
    return Forward("GdipAddPathPolygon", p, count, last);
}
// Writes point i as (i, 10 * i).
inline Status GdipGetPathPoints(GpPath* p, Gdiplus::PointF* points, INT count) {
    // Only `count` entries are written, so point 2 becomes (2, 20), which the read test checks.
    for (INT i = 0; i < count; ++i) points[i] = Gdiplus::PointF(float(i), float(10 * i));
    return Forward("GdipGetPathPoints", p, count);
}

inline Status GdipCreateRegion(GpRegion** r) { return Make("GdipCreateRegion", r); }
inline Status GdipCreateRegionRect(const Gdiplus::RectF* rect, GpRegion** r) {
    // The rectangle is read through the pointer, so it must not be null; its four fields are
    // logged as X, Y, Width, Height.
    return Make("GdipCreateRegionRect", r, rect->X, rect->Y, rect->Width, rect->Height);
}
inline Status GdipCreateRegionPath(GpPath* p, GpRegion** r) { return Make("GdipCreateRegionPath", r, p); }
inline Status GdipCloneRegion(GpRegion* r, GpRegion** c) { return Make("GdipCloneRegion", c, r); }
inline Status GdipDeleteRegion(GpRegion* r) { return Forward("GdipDeleteRegion", r); }

inline Status GdipLoadImageFromFile(const WCHAR* name, GpImage** i) {
    return Make("GdipLoadImageFromFile", i, Utf8(name));
}
// Records the stream's size; keeps the stream, as GDI+ does, for as long as
// the image lives.
inline Status GdipLoadImageFromStream(IStream* stream, GpImage** i) {
    // STATFLAG_NONAME asks Stat for no name string, so nothing here needs freeing. The size is
    // logged, so a 5-byte load records "5".
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    Status status = Make("GdipLoadImageFromStream", i, static_cast<unsigned long long>(stat.cbSize.QuadPart));
    // The fake takes no reference on the stream. It only notes the memory block under it, so
    // disposal can later report whether that block is still allocated.
    if (status == Gdiplus::Ok) {
        HGLOBAL block = nullptr;
        GetHGlobalFromStream(stream, &block);
        StreamBlocks()[reinterpret_cast<uintptr_t>(*i)] = block;
    }
    return status;
}
inline Status GdipCreateBitmapFromFile(const WCHAR* name, GpBitmap** b) {
    return Make("GdipCreateBitmapFromFile", b, Utf8(name));
}
inline Status GdipCreateBitmapFromScan0(INT w, INT h, INT stride, Gdiplus::PixelFormat f, BYTE* scan0, GpBitmap** b) {
    return Make("GdipCreateBitmapFromScan0", b, w, h, stride, f, scan0);
}
inline Status GdipCreateBitmapFromGraphics(INT w, INT h, GpGraphics* g, GpBitmap** b) {
    return Make("GdipCreateBitmapFromGraphics", b, w, h, g);
}
inline Status GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** b) {
    return Make("GdipCreateBitmapFromHBITMAP", b, hbm, hpal);
}
inline Status GdipCreateBitmapFromHICON(HICON icon, GpBitmap** b) { return Make("GdipCreateBitmapFromHICON", b, icon); }
// A clone of an image loaded from a stream may go on reading that stream
// (GDI+ on Windows decodes lazily), so the fake clone shares the block.
inline Status GdipCloneImage(GpImage* i, GpImage** c) {
    // The source is looked up after Make but before the clone is stored, and the clone gets an
    // entry only if it succeeded and its source came from a stream. Both handles then map to the
    // same block.
    Status status = Make("GdipCloneImage", c, i);
    auto found = StreamBlocks().find(reinterpret_cast<uintptr_t>(i));
    if (status == Gdiplus::Ok && found != StreamBlocks().end()) {
        StreamBlocks()[reinterpret_cast<uintptr_t>(*c)] = found->second;
    }
    return status;
}
// Records whether the block under the image's stream is still allocated.
inline Status GdipDisposeImage(GpImage* i) {
    // Images not loaded from a stream log only their handle.
    auto found = StreamBlocks().find(reinterpret_cast<uintptr_t>(i));
    if (found == StreamBlocks().end()) return Forward("GdipDisposeImage", i);
    // GlobalSize gives 0 when the handle is no longer an allocated block, which is logged as
    // "block freed". The entry is erased, so a second dispose of the same handle logs no block
    // text.
    const char* block = GlobalSize(found->second) != 0 ? "block held" : "block freed";
    StreamBlocks().erase(found);
    return Forward("GdipDisposeImage", i, block);
}
// The flags pointer is ignored and never written, so any value the caller sees after this call was
// set by the wrapper.
inline Status GdipGetImageFlags(GpImage* i, UINT*) { return Forward("GdipGetImageFlags", i); }
inline Status GdipSaveImageToStream(GpImage* i, IStream*, const CLSID* clsid, const Gdiplus::EncoderParameters* params) {
    // The encoder parameters pointer is logged as given; the tests expect a null one to appear as
    // 0.
    return Forward("GdipSaveImageToStream", i, GuidText(clsid), params);
}
inline Status GdipImageSelectActiveFrame(GpImage* i, const GUID* dimension, UINT index) {
    // A null dimension logs "(null)"; the tests expect an empty GUID array to arrive as a null
    // pointer.
    return Forward("GdipImageSelectActiveFrame", i, GuidText(dimension), index);
}

// An encoder parameter list as GDI+ lays it out: the EncoderParameters
// record, then the values the parameters point at.
struct FakeParameterList {
    // EncoderParameters holds a count and room for one parameter, so the second parameter follows
    // as its own member and the two values come last, all in one block.
    Gdiplus::EncoderParameters head;  // holds the first parameter
    Gdiplus::EncoderParameter second;
    ULONG values[2];
};
// The size is written only on Ok. The wrapper must pass this size to the list call, where it is
// recorded.
inline Status GdipGetEncoderParameterListSize(GpImage* i, const CLSID* clsid, UINT* size) {
    Status status = Forward("GdipGetEncoderParameterListSize", i, GuidText(clsid));
    if (status == Gdiplus::Ok) *size = sizeof(FakeParameterList);
    return status;
}
// The whole record is written without looking at `size` or the status, so the caller's buffer must
// be at least the size the query reported.
inline Status GdipGetEncoderParameterList(GpImage* i, const CLSID* clsid, UINT size, Gdiplus::EncoderParameters* out) {
    auto* list = reinterpret_cast<FakeParameterList*>(out);
    list->head.Count = 2;
    // Each value pointer points into the caller's own buffer, at values[0] and values[1], which
    // hold 75 and 24.
    list->head.Parameter[0] = {Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &list->values[0]};
    list->second = {Gdiplus::EncoderColorDepth, 1, Gdiplus::EncoderParameterValueTypeLong, &list->values[1]};
    list->values[0] = 75;
    list->values[1] = 24;
    return Forward("GdipGetEncoderParameterList", i, GuidText(clsid), size);
}

// Frame dimensions: the count is what the test sets in kFrameDimensions.
inline UINT& FrameDimensions() {
    // The count is shared with the tests; SetUp sets it back to 0 so one test's dimensions do not
    // reach the next.
    static UINT count = 0;
    return count;
}
inline Status GdipImageGetFrameDimensionsCount(GpImage* i, UINT* count) {
    *count = FrameDimensions();
    // The count is written before recording, even when the test set a failing status.
    return Forward("GdipImageGetFrameDimensionsCount", i);
}
inline Status GdipImageGetFrameDimensionsList(GpImage* i, GUID* list, UINT count) {
    // Exactly `count` entries are written: FrameDimensionTime first, then FrameDimensionPage. The
    // caller's array must hold `count` GUIDs.
    for (UINT n = 0; n < count; ++n) list[n] = n == 0 ? Gdiplus::FrameDimensionTime : Gdiplus::FrameDimensionPage;
    return Forward("GdipImageGetFrameDimensionsList", i, count);
}
inline Status GdipImageGetFrameCount(GpImage* i, const GUID* dimension, UINT* count) {
    *count = 4;
    // Whatever dimension is asked about, the fake reports 4 frames; the dimension is logged as
    // GuidText.
    return Forward("GdipImageGetFrameCount", i, GuidText(dimension));
}

inline Status GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* fonts, GpFontFamily** f) {
    // The collection pointer is logged after the name; the tests expect a null collection as 0.
    return Make("GdipCreateFontFamilyFromName", f, Utf8(name), fonts);
}
inline Status GdipCloneFontFamily(GpFontFamily* f, GpFontFamily** c) { return Make("GdipCloneFontFamily", c, f); }
inline Status GdipDeleteFontFamily(GpFontFamily* f) { return Forward("GdipDeleteFontFamily", f); }
inline Status GdipCreateFont(const GpFontFamily* family, float size, INT style, Gdiplus::Unit unit, GpFont** f) {
    // The logged values are the family handle, size, style and unit, so a 12-point font with style
    // 1 and unit 2 records {family, "12", "1", "2"}.
    return Make("GdipCreateFont", f, family, size, style, unit);
}
inline Status GdipCreateFontFromDC(HDC dc, GpFont** f) { return Make("GdipCreateFontFromDC", f, dc); }
inline Status GdipCloneFont(GpFont* f, GpFont** c) { return Make("GdipCloneFont", c, f); }
inline Status GdipDeleteFont(GpFont* f) { return Forward("GdipDeleteFont", f); }
// Height is set to 0 before recording, whatever the status.
inline Status GdipGetFontHeight(const GpFont* f, const GpGraphics* g, float* height) {
    *height = 0;
    return Forward("GdipGetFontHeight", f, g);
}
inline Status GdipDeleteGraphics(GpGraphics* g) { return Forward("GdipDeleteGraphics", g); }
}  // namespace recording_gdip

// The wrapper headers below read this macro, so it must be defined before they are included for
// their flat calls to reach the recording namespace.
#define GDIPLUS_FLAT_API recording_gdip
#include "gdiplus/font.h"
#include "gdiplus/font_family.h"
#include "gdiplus/graphics.h"
#include "gdiplus/graphics_path.h"
#include "gdiplus/image.h"
#include "gdiplus/matrix.h"
#include "gdiplus/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// kOld is only ever attached, never made by NextHandle, whose handles start at 0x1010, so a new
// handle can never equal it.
const uintptr_t kOld = 0xA0;
// Make writes a handle only on Ok, so any other status serves as a failing creator.
const Gdiplus::Status kFailure = Gdiplus::OutOfMemory;

class Seam : public testing::Test {
protected:
    void SetUp() override {
        // Clear, used inside tests, keeps statuses set with SetResult (the size query test relies
        // on that). Reset starts each test from an empty log and no set statuses.
        TheCallLog().Reset();
        recording_gdip::FrameDimensions() = 0;
    }
    const std::vector<LoggedCall>& Calls() const { return TheCallLog().Calls(); }
};

struct Outcome {
    Gdiplus::Status status;
    // The wrapper's handle read right after the creator returns: 0 after a failure, a fresh fake
    // handle after success.
    uintptr_t handleAfter;
    std::vector<LoggedCall> calls;
};

// One creator, run on an object that holds kOld. It must make `creatorCall`,
// then release kOld with `release`; `after` are the calls that follow (the
// release of a wrapper passed as an argument).
struct CreatorCase {
    const char* name;
    LoggedCall creatorCall;
    const char* release;
    std::function<Outcome()> run;
    // Left empty for creators that take no wrapper argument.
    std::vector<LoggedCall> after = {};
};

template <typename Wrapper, typename Creator>
std::function<Outcome()> OnHeldObject(Creator creator) {
    return [creator]() {
        Wrapper object;
        // kOld is attached before the log is cleared, so only the creator's own calls reach the
        // outcome.
        object.Attach(kOld);
        TheCallLog().Clear();
        Outcome outcome;
        outcome.status = creator(object);
        outcome.handleAfter = object.GetHandle();
        // The calls are copied while `object` still lives. Its destructor's release of the new
        // handle therefore stays out of `calls`, while wrappers made inside the creator lambda are
        // destroyed earlier and land in `after`.
        outcome.calls = TheCallLog().Calls();
        return outcome;
    };
}

std::vector<CreatorCase> CreatorCases() {
    // Each expected creator call lists its logged values. CreateFromRect logs four floats,
    // LoadFromBytes logs the stream size (5 bytes gives 5), and handles and pointers are logged as
    // integers.
    return {
        {"Matrix::Create", Call("GdipCreateMatrix"), "GdipDeleteMatrix",
         OnHeldObject<Matrix>([](Matrix& m) { return m.Create(); })},
        {"Matrix::CreateFromElements", Call("GdipCreateMatrix2", 1.f, 2.f, 3.f, 4.f, 5.5f, 6.f), "GdipDeleteMatrix",
         OnHeldObject<Matrix>([](Matrix& m) { return m.CreateFromElements(1, 2, 3, 4, 5.5f, 6); })},
        {"GraphicsPath::Create", Call("GdipCreatePath", 0), "GdipDeletePath",
         OnHeldObject<GraphicsPath>([](GraphicsPath& p) { return p.Create(); })},
        {"GraphicsPath::Create winding", Call("GdipCreatePath", 1), "GdipDeletePath",
         OnHeldObject<GraphicsPath>([](GraphicsPath& p) { return p.Create(1); })},
        {"Region::Create", Call("GdipCreateRegion"), "GdipDeleteRegion",
         OnHeldObject<Region>([](Region& r) { return r.Create(); })},
        {"Region::CreateFromRect", Call("GdipCreateRegionRect", 1.f, 2.f, 30.f, 40.f), "GdipDeleteRegion",
         OnHeldObject<Region>([](Region& r) { return r.CreateFromRect(RectF{1, 2, 30, 40}); })},
        {"Region::CreateFromPath", Call("GdipCreateRegionPath", uintptr_t(0x77)), "GdipDeleteRegion",
         OnHeldObject<Region>([](Region& r) {
             // This path lives only inside the lambda; its destruction releases 0x77 after kOld is
             // released, which is the `after` call.
             GraphicsPath path;
             path.Attach(0x77);
             return r.CreateFromPath(path);
         }),
         {Call("GdipDeletePath", uintptr_t(0x77))}},
        {"Image::LoadFromFile", Call("GdipLoadImageFromFile", u8"图标.png"), "GdipDisposeImage",
         OnHeldObject<Image>([](Image& i) { return i.LoadFromFile("图标.png"); })},
        {"Image::LoadFromBytes", Call("GdipLoadImageFromStream", 5), "GdipDisposeImage",
         OnHeldObject<Image>([](Image& i) { return i.LoadFromBytes(ByteArray{1, 2, 3, 4, 5}); })},
        {"Image::CreateBitmapFromFile", Call("GdipCreateBitmapFromFile", u8"a.bmp"), "GdipDisposeImage",
         OnHeldObject<Image>([](Image& i) { return i.CreateBitmapFromFile("a.bmp"); })},
        {"Image::CreateBitmapFromScan0", Call("GdipCreateBitmapFromScan0", 3, 4, 12, 0x26200A, uintptr_t(0x5678)),
         "GdipDisposeImage", OnHeldObject<Image>([](Image& i) {
             // The scan0 pointer is never read by the fake; 0x5678 only shows the value is passed
             // through.
             return i.CreateBitmapFromScan0(3, 4, 12, 0x26200A, reinterpret_cast<void*>(0x5678));
         })},
        {"Image::CreateBitmapFromGraphics", Call("GdipCreateBitmapFromGraphics", 5, 6, uintptr_t(0x44)),
         "GdipDisposeImage", OnHeldObject<Image>([](Image& i) {
             // As with the path above, the graphics object's release of 0x44 comes after the
             // creator's own calls.
             Graphics target;
             target.Attach(0x44);
             return i.CreateBitmapFromGraphics(5, 6, target);
         }),
         {Call("GdipDeleteGraphics", uintptr_t(0x44))}},
        {"Image::CreateBitmapFromHBITMAP", Call("GdipCreateBitmapFromHBITMAP", uintptr_t(0x11), uintptr_t(0x22)),
         "GdipDisposeImage", OnHeldObject<Image>([](Image& i) {
             // Both GDI handles are logged as integers, in parameter order.
             return i.CreateBitmapFromHBITMAP(reinterpret_cast<HBITMAP>(0x11), reinterpret_cast<HPALETTE>(0x22));
         })},
        {"Image::CreateBitmapFromHICON", Call("GdipCreateBitmapFromHICON", uintptr_t(0x33)), "GdipDisposeImage",
         OnHeldObject<Image>([](Image& i) { return i.CreateBitmapFromHICON(reinterpret_cast<HICON>(0x33)); })},
        {"Font::CreateFromDC", Call("GdipCreateFontFromDC", uintptr_t(0x55)), "GdipDeleteFont",
         OnHeldObject<Font>([](Font& f) { return f.CreateFromDC(reinterpret_cast<HDC>(0x55)); })},
        // The family name reaches GDI+ in UTF-16 (recorded here as UTF-8),
        // always with the installed fonts (a null collection).
        {"FontFamily::CreateFromName", Call("GdipCreateFontFamilyFromName", u8"宋体", 0), "GdipDeleteFontFamily",
         OnHeldObject<FontFamily>([](FontFamily& f) { return f.CreateFromName("宋体"); })},
    };
}

TEST_F(Seam, CreatorsMakeTheNewObjectBeforeReleasingTheOldOneWhateverTheStatus) {
    // Each case runs twice, once with the creator succeeding and once failing.
    for (Gdiplus::Status result : {Gdiplus::Ok, kFailure}) {
        for (const CreatorCase& c : CreatorCases()) {
            SCOPED_TRACE(std::string(c.name) + (result == Gdiplus::Ok ? " succeeding" : " failing"));
            // Resetting per case stops a status set for a previous case's creator from leaking
            // into this one.
            TheCallLog().Reset();
            TheCallLog().SetResult(c.creatorCall.function, result);
            Outcome outcome = c.run();
            EXPECT_EQ(result, outcome.status);
            // The order is the same in both runs: the new object is made first, then kOld is
            // released even if making it failed, then any argument wrappers are released.
            std::vector<LoggedCall> expected = {c.creatorCall, Call(c.release, kOld)};
            expected.insert(expected.end(), c.after.begin(), c.after.end());
            EXPECT_EQ(expected, outcome.calls);
            if (result == Gdiplus::Ok) {
                // After success the wrapper holds the fake's new handle, never kOld; after failure
                // it holds 0, not the old handle.
                EXPECT_NE(0u, outcome.handleAfter);
                EXPECT_NE(kOld, outcome.handleAfter);
            } else {
                EXPECT_EQ(0u, outcome.handleAfter);
            }
        }
    }
}

TEST_F(Seam, FontCreateMakesTheFontFromAShortLivedFamily) {
    Font font;
    font.Attach(kOld);
    FontFamily callersFamily;
    callersFamily.Attach(0xB0);
    TheCallLog().Clear();
    // Create takes a family name, not a family object, so the font comes from a family made and
    // dropped inside the call.
    ASSERT_EQ(Gdiplus::Ok, font.Create("宋体", 12.0f, 1, 2));
    // There are four calls in all: make the family, make the font, release kOld, delete the
    // family.
    ASSERT_EQ(4u, Calls().size());
    EXPECT_EQ(Call("GdipCreateFontFamilyFromName", u8"宋体", 0), Calls()[0]);
    const LoggedCall& createFont = Calls()[1];
    ASSERT_EQ("GdipCreateFont", createFont.function);
    const std::string familyHandle = createFont.values.at(0);
    // The family handle is one NextHandle made, so it is never "0".
    EXPECT_NE("0", familyHandle);
    EXPECT_EQ((std::vector<std::string>{familyHandle, "12", "1", "2"}), createFont.values);
    EXPECT_EQ(Call("GdipDeleteFont", kOld), Calls()[2]);
    // The temporary family is deleted after the old font is released.
    EXPECT_EQ((LoggedCall{"GdipDeleteFontFamily", {familyHandle}}), Calls()[3]);
    // A family the caller holds separately is not touched by Create.
    EXPECT_EQ(0xB0u, callersFamily.GetHandle());
    // This comes after the checks, so any release it causes stays out of the asserted log.
    callersFamily.Attach(0);
}

TEST_F(Seam, FontCreateWithAnUnknownFamilyPassesNoFamilyAndReturnsTheFontStatus) {
    Font font;
    font.Attach(kOld);
    TheCallLog().Clear();
    // The family lookup fails and the font creation fails with a different status, so the test can
    // see which status Create returns.
    TheCallLog().SetResult("GdipCreateFontFamilyFromName", Gdiplus::FontFamilyNotFound);
    TheCallLog().SetResult("GdipCreateFont", Gdiplus::InvalidParameter);
    EXPECT_EQ(Gdiplus::InvalidParameter, font.Create("NoSuchFamily", 9.0f, 0, 3));
    // With no family made, GdipCreateFont gets a null family (logged 0), no family is deleted,
    // kOld is still released, and the font's status is returned.
    EXPECT_EQ((std::vector<LoggedCall>{Call("GdipCreateFontFamilyFromName", "NoSuchFamily", 0),
                                       Call("GdipCreateFont", 0, 9.0f, 0, 3), Call("GdipDeleteFont", kOld)}),
              Calls());
    EXPECT_EQ(0u, font.GetHandle());
}

// Destroy on an empty object calls nothing; Destroy twice releases once;
// Attach(0) releases what is held; a copy owns a clone of its own.
template <typename Wrapper>
void CheckOwnership(const char* release, const char* clone) {
    SCOPED_TRACE(release);
    TheCallLog().Reset();
    {
        // CopyFrom on an empty wrapper must give a wrapper with handle 0 without calling the clone
        // function.
        Wrapper empty;
        empty.Destroy();
        EXPECT_EQ(0u, empty.CopyFrom()->GetHandle());
    }
    EXPECT_TRUE(TheCallLog().Calls().empty());

    Wrapper held;
    held.Attach(kOld);
    // The second Destroy finds nothing held and logs nothing, so kOld is released once here and
    // once more by Attach(0) below.
    held.Destroy();
    held.Destroy();
    held.Attach(kOld);
    held.Attach(0);
    EXPECT_EQ(0u, held.GetHandle());
    EXPECT_EQ((std::vector<LoggedCall>{Call(release, kOld), Call(release, kOld)}), TheCallLog().Calls());

    TheCallLog().Clear();
    held.Attach(kOld);
    uintptr_t copyHandle = 0;
    {
        // CopyFrom calls the clone function on kOld and gives the copy its own new handle, while
        // `held` keeps kOld.
        std::unique_ptr<Wrapper> copy = held.CopyFrom();
        copyHandle = copy->GetHandle();
        EXPECT_NE(0u, copyHandle);
        EXPECT_NE(kOld, copyHandle);
        EXPECT_EQ(kOld, held.GetHandle());
    }
    // The copy, destroyed at the closing brace, releases its clone first; then `held` releases
    // kOld, giving three calls in that order.
    held.Destroy();
    EXPECT_EQ((std::vector<LoggedCall>{Call(clone, kOld), Call(release, copyHandle), Call(release, kOld)}),
              TheCallLog().Calls());
}

TEST_F(Seam, EachObjectReleasesWhatItOwnsExactlyOnce) {
    CheckOwnership<Matrix>("GdipDeleteMatrix", "GdipCloneMatrix");
    CheckOwnership<GraphicsPath>("GdipDeletePath", "GdipClonePath");
    CheckOwnership<Region>("GdipDeleteRegion", "GdipCloneRegion");
    // For Image, a handle attached directly has no stream block, so its disposal logs only the
    // handle.
    CheckOwnership<Image>("GdipDisposeImage", "GdipCloneImage");
    CheckOwnership<Font>("GdipDeleteFont", "GdipCloneFont");
    CheckOwnership<FontFamily>("GdipDeleteFontFamily", "GdipCloneFontFamily");
}

TEST_F(Seam, LoadingNewBytesDisposesTheOldImageWhileItsBytesAreStillHeld) {
    Image image;
    // The first load goes through a 64-byte stream whose block is recorded under the first handle.
    ASSERT_EQ(Gdiplus::Ok, image.LoadFromBytes(ByteArray(64, 7)));
    const uintptr_t first = image.GetHandle();
    TheCallLog().Clear();
    ASSERT_EQ(Gdiplus::Ok, image.LoadFromBytes(ByteArray(32, 9)));
    const uintptr_t second = image.GetHandle();
    // Only two calls: the new 32-byte load, then disposal of the first image. The new image is
    // made first.
    ASSERT_EQ(2u, Calls().size());
    EXPECT_EQ(Call("GdipLoadImageFromStream", 32), Calls()[0]);
    // "block held" means the first image's bytes were still allocated when it was disposed, so
    // they are released only after that disposal.
    EXPECT_EQ(Call("GdipDisposeImage", first, "block held"), Calls()[1]);

    TheCallLog().Clear();
    image.Destroy();
    // Destroy disposes the second image, again while its bytes are still held.
    EXPECT_EQ(Call("GdipDisposeImage", second, "block held"), Calls().at(0));
}

TEST_F(Seam, ACopyKeepsTheBytesItsCloneMayReadAfterTheOriginalIsGone) {
    auto original = std::make_unique<Image>();
    ASSERT_EQ(Gdiplus::Ok, original->LoadFromBytes(ByteArray(16, 1)));
    // The clone shares the original's stream block in StreamBlocks.
    std::unique_ptr<Image> copy = original->CopyFrom();
    const uintptr_t clone = copy->GetHandle();
    // The original is destroyed before the log is cleared, so its disposal is not checked here.
    original.reset();
    TheCallLog().Clear();
    copy.reset();
    // The block is still allocated when the copy is disposed, so the copy keeps the bytes alive
    // after the original is gone.
    EXPECT_EQ((std::vector<LoggedCall>{Call("GdipDisposeImage", clone, "block held")}), Calls());
}

TEST_F(Seam, CountsLargerThanTheirArraysAreRefusedWithoutCallingGdiplus) {
    struct Case {
        const char* function;
        std::function<Gdiplus::Status(std::vector<PointF>&, int32_t count)> run;
    };
    Matrix matrix;
    matrix.Attach(0x61);
    GraphicsPath path;
    path.Attach(0x62);
    const Case cases[] = {
        {"GdipTransformMatrixPoints", [&](std::vector<PointF>& p, int32_t n) { return matrix.TransformPoints(p, n); }},
        {"GdipAddPathPolygon", [&](std::vector<PointF>& p, int32_t n) { return path.AddPolygon(p, n); }},
        {"GdipGetPathPoints", [&](std::vector<PointF>& p, int32_t n) { return path.GetPoints(p, n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        std::vector<PointF> points = {{1, 2}, {3, 4}};
        TheCallLog().Clear();
        // A count of 3 for a 2-point vector is refused with InvalidParameter, and the fake is
        // never reached.
        EXPECT_EQ(Gdiplus::InvalidParameter, c.run(points, 3));
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(Gdiplus::Ok, c.run(points, 2));
        ASSERT_EQ(1u, Calls().size());
        EXPECT_EQ(c.function, Calls()[0].function);
        // values[0] is the handle and values[1] the count, so a count equal to the vector size
        // passes through as "2".
        EXPECT_EQ("2", Calls()[0].values.at(1));
    }
    matrix.Attach(0);
    path.Attach(0);
}

TEST_F(Seam, PointsWrittenByGdiplusReachTheCallersRecords) {
    Matrix matrix;
    matrix.Attach(0x61);
    std::vector<PointF> points = {{1, 2}, {3, 4}, {5, 6}};
    // Only the first two points are sent; the fake doubles them, giving (2,4) and (6,8).
    ASSERT_EQ(Gdiplus::Ok, matrix.TransformPoints(points, 2));
    EXPECT_EQ(2.0f, points[0].x);
    EXPECT_EQ(8.0f, points[1].y);
    // The third point stays (5,6), so the wrapper copies back only `count` points.
    EXPECT_EQ(5.0f, points[2].x) << "beyond the count GDI+ was given nothing";

    GraphicsPath path;
    path.Attach(0x62);
    std::vector<PointF> read(3, PointF{-1, -1});
    // The fake writes (i, 10 * i), so read[2] becomes (2,20), overwriting the -1 fill.
    ASSERT_EQ(Gdiplus::Ok, path.GetPoints(read, 3));
    EXPECT_EQ(2.0f, read[2].x);
    EXPECT_EQ(20.0f, read[2].y);
    // The polygon gets the packed points: the fake records the last x.
    TheCallLog().Clear();
    // After the transform the points are (2,4),(6,8),(5,6); the last x logged is 5.
    path.AddPolygon(points, 3);
    EXPECT_EQ(Call("GdipAddPathPolygon", uintptr_t(0x62), 3, 5.0f), Calls().at(0));

    matrix.Attach(0);
    path.Attach(0);
}

TEST_F(Seam, EncoderParametersAreListedAndTheirValuesStayReadable) {
    Image image;
    image.Attach(0x71);
    CLSID clsid = {};
    CLSIDFromString(L"{557CF401-1A04-11D3-9A73-0000F81EF32E}", &clsid);
    ByteArray clsidBytes(16);
    // GetEncoderParameterList takes the CLSID as a 16-byte array, so the GUID is copied in raw.
    std::memcpy(clsidBytes.data(), &clsid, 16);

    // The list starts with one entry, and the wrapper must resize it to the two parameters the
    // fake reports.
    std::vector<EncoderParameterInfo> list(1);
    TheCallLog().Clear();
    ASSERT_EQ(Gdiplus::Ok, image.GetEncoderParameterList(clsidBytes, list));
    // The size query comes first, and the list call gets exactly the size it returned.
    EXPECT_EQ((std::vector<LoggedCall>{
                  Call("GdipGetEncoderParameterListSize", uintptr_t(0x71), "557cf401"),
                  Call("GdipGetEncoderParameterList", uintptr_t(0x71), "557cf401", sizeof(recording_gdip::FakeParameterList))}),
              Calls());
    ASSERT_EQ(2u, list.size());
    ByteArray quality(16);
    std::memcpy(quality.data(), &Gdiplus::EncoderQuality, 16);
    EXPECT_EQ(quality, list[0].guid);
    EXPECT_EQ(1u, list[0].numberOfValues);
    EXPECT_EQ(uint32_t(Gdiplus::EncoderParameterValueTypeLong), list[0].type);
    // The second parameter is copied out and the list cleared. Reading 24 afterwards shows each
    // entry's value does not depend on the list's own storage.
    std::vector<EncoderParameterInfo> kept = {list[1]};
    list.clear();
    EXPECT_EQ(24u, *reinterpret_cast<const ULONG*>(kept[0].value));

    // A failing size query returns its status and leaves the list alone;
    // a CLSID array of the wrong length never reaches GDI+.
    std::vector<EncoderParameterInfo> untouched(3);
    // Clear below keeps this status, so the size query fails with NotImplemented.
    TheCallLog().SetResult("GdipGetEncoderParameterListSize", Gdiplus::NotImplemented);
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::NotImplemented, image.GetEncoderParameterList(clsidBytes, untouched));
    EXPECT_EQ(3u, untouched.size());
    // Only the failed size query was made; the list call never followed.
    EXPECT_EQ(1u, Calls().size());
    TheCallLog().Clear();
    // A 3-byte CLSID is refused before any call is made.
    EXPECT_EQ(Gdiplus::InvalidParameter, image.GetEncoderParameterList(ByteArray{1, 2, 3}, untouched));
    EXPECT_TRUE(Calls().empty());
    image.Attach(0);
}

TEST_F(Seam, FrameCountAsksAboutTheFirstFrameDimension) {
    Image image;
    image.Attach(0x72);
    // With two dimensions, the list call must be asked for exactly 2.
    recording_gdip::FrameDimensions() = 2;
    uint32_t count = 0;
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::Ok, image.GetFrameCount(count));
    EXPECT_EQ(4u, count);
    // The recorded dimension is the GuidText of the first entry the fake list wrote, so the
    // wrapper asks about list[0].
    EXPECT_EQ((std::vector<LoggedCall>{Call("GdipImageGetFrameDimensionsCount", uintptr_t(0x72)),
                                       Call("GdipImageGetFrameDimensionsList", uintptr_t(0x72), 2),
                                       Call("GdipImageGetFrameCount", uintptr_t(0x72), "6aedbd6d")}),
              Calls());

    // Without any frame dimension there is no GUID to ask about.
    recording_gdip::FrameDimensions() = 0;
    // The 9 shows the wrapper writes 0 to count on this path.
    count = 9;
    TheCallLog().Clear();
    EXPECT_EQ(Gdiplus::InvalidParameter, image.GetFrameCount(count));
    EXPECT_EQ(0u, count);
    // Only the dimension count query was made; no list or frame count call followed.
    EXPECT_EQ(1u, Calls().size());
    image.Attach(0);
}

TEST_F(Seam, ValuesPassedAsTheyStand) {
    Image image;
    image.Attach(0x73);
    TheCallLog().Clear();

    uint32_t flags = 0xFFFF;
    TheCallLog().SetResult("GdipGetImageFlags", Gdiplus::InvalidParameter);
    // The failing status is returned as it stands.
    EXPECT_EQ(Gdiplus::InvalidParameter, image.GetFlags(flags));
    EXPECT_EQ(0u, flags) << "set to 0 before the call, which wrote nothing";

    ByteArray data;
    Gdiplus::EncoderParameters params = {};
    // No parameters are passed here, so the pointer is logged as 0; the second call passes
    // `params`, logged as its address.
    image.SaveToBytes(data, "{557CF406-1A04-11D3-9A73-0000F81EF32E}");
    image.SaveToBytes(data, "{557CF406-1A04-11D3-9A73-0000F81EF32E}", &params);
    // An empty GUID array is passed as a null dimension, logged as "(null)", and the index 3 is
    // passed unchanged.
    image.SelectActiveFrame(ByteArray(), 3);

    Font font;
    font.Attach(0x74);
    Graphics graphics;
    graphics.Attach(0x75);
    float height = -1;
    // The results of these calls are not checked; only the logged order and values are.
    font.GetHeight(graphics, height);

    EXPECT_EQ((std::vector<LoggedCall>{
                  Call("GdipGetImageFlags", uintptr_t(0x73)),
                  Call("GdipSaveImageToStream", uintptr_t(0x73), "557cf406", 0),
                  Call("GdipSaveImageToStream", uintptr_t(0x73), "557cf406", &params),
                  Call("GdipImageSelectActiveFrame", uintptr_t(0x73), "(null)", 3),
                  Call("GdipGetFontHeight", uintptr_t(0x74), uintptr_t(0x75)),
              }),
              Calls());
    // Detaching after the comparison keeps any releases out of the checked log.
    image.Attach(0);
    font.Attach(0);
    graphics.Attach(0);
}

}  // namespace
