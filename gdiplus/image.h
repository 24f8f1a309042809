#pragma once
// Image: owns one GDI+ image or bitmap, and the memory stream that holds the
// bytes of an image loaded from memory.
//
// Same shape as every wrapper class (see matrix.h). Destruction disposes the
// image first and lets go of the stream after it, so the bytes outlive the
// image that reads them. The stream is held shared: CopyFrom returns a new
// Image owning a clone made by GdipCloneImage, and since a clone of an image
// loaded from a stream may still read that stream, the copy keeps the same
// stream alive too.
//
// Arrays and GUIDs: a GUID travels as a 16-byte array in GDI+'s memory
// layout. An array that is neither empty nor 16 bytes long is refused with
// InvalidParameter before GDI+ is called, so GDI+ never reads past it.
#include "gdiplus/flat_api.h"
#include "gdiplus/geometry.h"
#include "gdiplus/memory_stream.h"
#include "gdiplus/text_conversion.h"
#include "gdiplus/wrapper_handle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class Graphics;

// One image encoder, as GDI+ describes it (ImageCodecInfo). The texts are in
// the OEM code page.
struct EncoderInfo {
    ByteArray clsid;     // 16 bytes
    ByteArray formatId;  // 16 bytes
    std::string codecName;
    std::string dllName;
    std::string formatDescription;
    std::string filenameExtension;
    std::string mimeType;
    uint32_t flags = 0;
    uint32_t version = 0;
    uint32_t sigCount = 0;
    uint32_t sigSize = 0;
    ByteArray sigPattern;  // sigCount * sigSize bytes
    ByteArray sigMask;     // sigCount * sigSize bytes
};

// One parameter an encoder accepts (EncoderParameter).
struct EncoderParameterInfo {
    ByteArray guid;  // 16 bytes
    uint32_t numberOfValues = 0;
    uint32_t type = 0;
    // Address of the values as GDI+ reported it. It points into the list
    // GDI+ filled, which `storage` keeps alive as long as this element.
    uintptr_t value = 0;
    std::shared_ptr<const void> storage;
};

class Image {
public:
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Finalize: disposes the image, then the stream (member) goes.
    virtual ~Image() { Destroy(); }

    virtual std::unique_ptr<Image> CopyFrom() const {
        auto copy = std::make_unique<Image>();
        copy->stream = stream;
        if (handle != 0) {
            Gdiplus::GpImage* clone = nullptr;
            gdip::GdipCloneImage(Native(), &clone);
            copy->Attach(reinterpret_cast<uintptr_t>(clone));
        }
        return copy;
    }

    // Disposes the image; the bytes in the stream stay until the next
    // LoadFromBytes or the end of the object.
    virtual void Destroy() {
        if (handle == 0) return;
        gdip::GdipDisposeImage(Native());
        handle = 0;
    }

    virtual uintptr_t GetHandle() const { return handle; }

    virtual void Attach(uintptr_t newHandle) {
        Destroy();
        handle = newHandle;
    }

    virtual Gdiplus::Status LoadFromFile(const std::string& fileName) {
        ByteArray name = AnsiToUtf16(fileName);
        Gdiplus::GpImage* created = nullptr;
        Gdiplus::Status status = gdip::GdipLoadImageFromFile(Utf16Pointer(name), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    // Copies the bytes into a new stream and loads the image from it. The
    // stream held so far is let go only after the image read from it has
    // been disposed (by Attach).
    virtual Gdiplus::Status LoadFromBytes(const ByteArray& data) {
        auto fresh = std::make_shared<MemoryStream>();
        IStream* source = fresh->Create(&data);
        Gdiplus::GpImage* created = nullptr;
        Gdiplus::Status status = gdip::GdipLoadImageFromStream(source, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        stream = std::move(fresh);
        return status;
    }

    // Encodes the image with the encoder named by its CLSID text (such as
    // "{557CF406-1A04-11D3-9A73-0000F81EF32E}" for PNG) and replaces `data`
    // with what was written, whatever the status.
    virtual Gdiplus::Status SaveToBytes(ByteArray& data, const std::string& encoderClsid,
                                        const Gdiplus::EncoderParameters* params = nullptr) {
        MemoryStream target;
        IStream* output = target.Create();
        CLSID clsid = ClsidFromText(encoderClsid);
        Gdiplus::Status status = gdip::GdipSaveImageToStream(Native(), output, &clsid, params);
        data = target.GetBytes();
        return status;
    }

    virtual Gdiplus::Status GetType(int32_t& type) const {
        return gdip::GdipGetImageType(Native(), reinterpret_cast<Gdiplus::ImageType*>(&type));
    }

    virtual Gdiplus::Status CreateBitmapFromFile(const std::string& fileName) {
        ByteArray name = AnsiToUtf16(fileName);
        Gdiplus::GpBitmap* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateBitmapFromFile(Utf16Pointer(name), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status GetWidth(uint32_t& width) const {
        return gdip::GdipGetImageWidth(Native(), &width);
    }

    virtual Gdiplus::Status GetHeight(uint32_t& height) const {
        return gdip::GdipGetImageHeight(Native(), &height);
    }

    virtual Gdiplus::Status CreateBitmapFromGraphics(int32_t width, int32_t height, const Graphics& target) {
        Gdiplus::GpBitmap* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateBitmapFromGraphics(
            width, height, reinterpret_cast<Gdiplus::GpGraphics*>(WrapperHandle(target)), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    // format: a GDI+ pixel format such as PixelFormat32bppARGB (0x26200A).
    // scan0 null lets GDI+ allocate the pixels.
    virtual Gdiplus::Status CreateBitmapFromScan0(int32_t width, int32_t height, int32_t stride,
                                                  int32_t format, void* scan0) {
        Gdiplus::GpBitmap* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateBitmapFromScan0(
            width, height, stride, format, static_cast<BYTE*>(scan0), &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal) {
        Gdiplus::GpBitmap* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateBitmapFromHBITMAP(hbm, hpal, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    virtual Gdiplus::Status CreateBitmapFromHICON(HICON hicon) {
        Gdiplus::GpBitmap* created = nullptr;
        Gdiplus::Status status = gdip::GdipCreateBitmapFromHICON(hicon, &created);
        Attach(reinterpret_cast<uintptr_t>(created));
        return status;
    }

    // background: the ARGB colour that transparent pixels are blended onto.
    virtual Gdiplus::Status CreateHBITMAP(HBITMAP& hbm, uint32_t background = 0) const {
        return gdip::GdipCreateHBITMAPFromBitmap(NativeBitmap(), &hbm, background);
    }

    virtual Gdiplus::Status CreateHICON(HICON& hicon) const {
        return gdip::GdipCreateHICONFromBitmap(NativeBitmap(), &hicon);
    }

    virtual Gdiplus::Status SetPixel(int32_t x, int32_t y, uint32_t color) {
        return gdip::GdipBitmapSetPixel(NativeBitmap(), x, y, color);
    }

    virtual Gdiplus::Status GetPixel(int32_t x, int32_t y, uint32_t& color) const {
        return gdip::GdipBitmapGetPixel(NativeBitmap(), x, y, reinterpret_cast<Gdiplus::ARGB*>(&color));
    }

    virtual Gdiplus::Status SetResolution(float xDpi, float yDpi) {
        return gdip::GdipBitmapSetResolution(NativeBitmap(), xDpi, yDpi);
    }

    // Replaces `format` with 16 bytes: the raw-format GUID.
    virtual Gdiplus::Status GetRawFormat(ByteArray& format) const {
        format.assign(sizeof(GUID), 0);
        return gdip::GdipGetImageRawFormat(Native(), reinterpret_cast<GUID*>(format.data()));
    }

    virtual Gdiplus::Status SaveToFile(const std::string& fileName, const std::string& encoderClsid,
                                       const Gdiplus::EncoderParameters* params = nullptr) const {
        CLSID clsid = ClsidFromText(encoderClsid);
        ByteArray name = AnsiToUtf16(fileName);
        return gdip::GdipSaveImageToFile(Native(), Utf16Pointer(name), &clsid, params);
    }

    // Replaces `list` with the parameters the encoder accepts; a failing size
    // query leaves `list` as it was.
    virtual Gdiplus::Status GetEncoderParameterList(const ByteArray& encoderClsid,
                                                    std::vector<EncoderParameterInfo>& list) const {
        if (!IsGuidArray(encoderClsid)) return Gdiplus::InvalidParameter;
        const CLSID* clsid = GuidPointer(encoderClsid);
        UINT size = 0;
        Gdiplus::Status status = gdip::GdipGetEncoderParameterListSize(Native(), clsid, &size);
        if (status != Gdiplus::Ok) return status;
        auto buffer = std::make_shared<std::vector<uint64_t>>((size + 7) / 8, 0);
        auto* parameters = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer->data());
        status = gdip::GdipGetEncoderParameterList(Native(), clsid, size, size == 0 ? nullptr : parameters);
        list.clear();
        size_t headerSize = offsetof(Gdiplus::EncoderParameters, Parameter);
        if (size < headerSize) return status;
        size_t count = std::min<size_t>(parameters->Count,
                                        (size - headerSize) / sizeof(Gdiplus::EncoderParameter));
        for (size_t i = 0; i < count; ++i) {
            const Gdiplus::EncoderParameter& parameter = parameters->Parameter[i];
            EncoderParameterInfo info;
            info.guid = GuidBytes(parameter.Guid);
            info.numberOfValues = parameter.NumberOfValues;
            info.type = parameter.Type;
            info.value = reinterpret_cast<uintptr_t>(parameter.Value);
            info.storage = buffer;
            list.push_back(std::move(info));
        }
        return status;
    }

    virtual Gdiplus::Status GetDimension(float& width, float& height) const {
        return gdip::GdipGetImageDimension(Native(), &width, &height);
    }

    virtual Gdiplus::Status GetBounds(RectF& bounds, int32_t& unit) const {
        return gdip::GdipGetImageBounds(Native(), reinterpret_cast<Gdiplus::RectF*>(&bounds),
                                        reinterpret_cast<Gdiplus::Unit*>(&unit));
    }

    virtual Gdiplus::Status GetHorizontalResolution(float& dpi) const {
        return gdip::GdipGetImageHorizontalResolution(Native(), &dpi);
    }

    virtual Gdiplus::Status GetVerticalResolution(float& dpi) const {
        return gdip::GdipGetImageVerticalResolution(Native(), &dpi);
    }

    virtual Gdiplus::Status GetFlags(uint32_t& flags) const {
        flags = 0;
        return gdip::GdipGetImageFlags(Native(), &flags);
    }

    virtual Gdiplus::Status GetPixelFormat(int32_t& format) const {
        return gdip::GdipGetImagePixelFormat(Native(), &format);
    }

    // Replaces `list` with the installed image encoders (the image itself is
    // not used); a failing size query leaves `list` as it was.
    virtual Gdiplus::Status GetEncoders(std::vector<EncoderInfo>& list) const {
        UINT numEncoders = 0;
        UINT size = 0;
        Gdiplus::Status status = gdip::GdipGetImageEncodersSize(&numEncoders, &size);
        if (status != Gdiplus::Ok) return status;
        std::vector<uint64_t> buffer((size + 7) / 8, 0);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        status = gdip::GdipGetImageEncoders(numEncoders, size, size == 0 ? nullptr : codecs);
        size_t count = std::min<size_t>(numEncoders, size / sizeof(Gdiplus::ImageCodecInfo));
        list.clear();
        for (size_t i = 0; i < count; ++i) list.push_back(ToEncoderInfo(codecs[i]));
        return status;
    }

    // params: encoder parameters such as the frame dimension to add; null for none.
    virtual Gdiplus::Status SaveAdd(const Gdiplus::EncoderParameters* params = nullptr) {
        return gdip::GdipSaveAdd(Native(), params);
    }

    virtual Gdiplus::Status SaveAddImage(const Image& image, const Gdiplus::EncoderParameters* params = nullptr) {
        return gdip::GdipSaveAddImage(Native(), image.Native(), params);
    }

    // Replaces `delays` with one delay per frame (in 1/100 s) from the
    // frame-delay property; frames the property has no value for get 0.
    virtual Gdiplus::Status GetFrameDelays(std::vector<int32_t>& delays) const {
        const PROPID kFrameDelay = 0x5100;
        UINT size = 0;
        gdip::GdipGetPropertyItemSize(Native(), kFrameDelay, &size);
        std::vector<uint64_t> buffer((size + 7) / 8, 0);
        auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        Gdiplus::Status status =
            gdip::GdipGetPropertyItem(Native(), kFrameDelay, size, size == 0 ? nullptr : item);
        delays.clear();
        uint32_t frames = 0;
        GetFrameCount(frames);
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        size_t valuesStart = sizeof(Gdiplus::PropertyItem);
        size_t available = size > valuesStart ? (size - valuesStart) / sizeof(int32_t) : 0;
        for (uint32_t frame = 0; frame < frames; ++frame) {
            int32_t delay = 0;
            if (frame < available) std::memcpy(&delay, bytes + valuesStart + frame * sizeof(int32_t), sizeof delay);
            delays.push_back(delay);
        }
        return status;
    }

    // The number of frames in the image's first frame dimension. Without any
    // frame dimension, `count` becomes 0 and the status of the dimension
    // query is returned (InvalidParameter when that query succeeded).
    virtual Gdiplus::Status GetFrameCount(uint32_t& count) const {
        UINT dimensionCount = 0;
        Gdiplus::Status status = gdip::GdipImageGetFrameDimensionsCount(Native(), &dimensionCount);
        if (dimensionCount == 0) {
            count = 0;
            return status != Gdiplus::Ok ? status : Gdiplus::InvalidParameter;
        }
        std::vector<GUID> dimensions(dimensionCount);
        gdip::GdipImageGetFrameDimensionsList(Native(), dimensions.data(), dimensionCount);
        return gdip::GdipImageGetFrameCount(Native(), &dimensions[0], &count);
    }

    // dimension: the frame-dimension GUID as 16 bytes (empty passes null).
    virtual Gdiplus::Status SelectActiveFrame(const ByteArray& dimension, uint32_t frameIndex) {
        if (!IsGuidArray(dimension)) return Gdiplus::InvalidParameter;
        return gdip::GdipImageSelectActiveFrame(Native(), GuidPointer(dimension), frameIndex);
    }

private:
    Gdiplus::GpImage* Native() const { return reinterpret_cast<Gdiplus::GpImage*>(handle); }
    Gdiplus::GpBitmap* NativeBitmap() const { return reinterpret_cast<Gdiplus::GpBitmap*>(handle); }

    static bool IsGuidArray(const ByteArray& bytes) { return bytes.empty() || bytes.size() == sizeof(GUID); }

    static const GUID* GuidPointer(const ByteArray& bytes) {
        return bytes.empty() ? nullptr : reinterpret_cast<const GUID*>(bytes.data());
    }

    static ByteArray GuidBytes(const GUID& guid) {
        ByteArray bytes(sizeof(GUID));
        std::memcpy(bytes.data(), &guid, sizeof(GUID));
        return bytes;
    }

    // A CLSID text to a CLSID; a text that is no CLSID gives one that no
    // encoder has, and GDI+ reports that in its status.
    static CLSID ClsidFromText(const std::string& text) {
        CLSID clsid = {};
        ByteArray wide = AnsiToUtf16(text);
        CLSIDFromString(const_cast<LPOLESTR>(Utf16Pointer(wide)), &clsid);
        return clsid;
    }

    static ByteArray CopyBytes(const BYTE* source, size_t size) {
        if (source == nullptr || size == 0) return ByteArray(size, 0);
        return ByteArray(source, source + size);
    }

    static EncoderInfo ToEncoderInfo(const Gdiplus::ImageCodecInfo& codec) {
        EncoderInfo info;
        info.clsid = GuidBytes(codec.Clsid);
        info.formatId = GuidBytes(codec.FormatID);
        info.codecName = Utf16ToAnsi(codec.CodecName);
        info.dllName = Utf16ToAnsi(codec.DllName);
        info.formatDescription = Utf16ToAnsi(codec.FormatDescription);
        info.filenameExtension = Utf16ToAnsi(codec.FilenameExtension);
        info.mimeType = Utf16ToAnsi(codec.MimeType);
        info.flags = codec.Flags;
        info.version = codec.Version;
        info.sigCount = codec.SigCount;
        info.sigSize = codec.SigSize;
        size_t signatureBytes = static_cast<size_t>(codec.SigCount) * codec.SigSize;
        info.sigPattern = CopyBytes(codec.SigPattern, signatureBytes);
        info.sigMask = CopyBytes(codec.SigMask, signatureBytes);
        return info;
    }

    std::shared_ptr<MemoryStream> stream = std::make_shared<MemoryStream>();
    uintptr_t handle = 0;
};

// Graphics takes Image objects, and Image takes a Graphics (through
// WrapperHandle). graphics.h includes this header first; including it here,
// after Image stands complete, makes Graphics complete in every file that
// uses a Image.
#include "gdiplus/graphics.h"
