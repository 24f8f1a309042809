#pragma once
// MemoryStream: one block of global memory and the COM stream made on it,
// so GDI+ can read an image from bytes or write an encoded image into bytes.
//
// Ownership: the stream owns the block (it is made with delete-on-release
// on), and the object owns one reference to the stream. GDI+ takes
// references of its own to a stream it loads from, and may go on reading it
// after this object is gone (an image decoded lazily, its clones, a texture
// brush made from it), so the block is freed by the stream's last release,
// exactly once. Destroy only lets go of this object's reference.
//
// Shape as every wrapper class (see matrix.h); it has no GetHandle or Attach.
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "gdiplus/text_conversion.h"

class MemoryStream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Finalize: lets go of the stream (and so of the block, unless GDI+
    // still holds the stream).
    virtual ~MemoryStream() { Destroy(); }

    // A new MemoryStream with a block and stream of its own holding a copy of
    // this one's bytes (the whole block, made as Create with data makes it);
    // empty when this one holds no block. Never shares the block or stream.
    virtual std::unique_ptr<MemoryStream> CopyFrom() const {
        auto copy = std::make_unique<MemoryStream>();
        if (hglobal != 0) {
            ByteArray bytes = GetBytes();
            copy->Create(&bytes);
        }
        return copy;
    }

    // Lets go of this object's reference to the stream; the stream frees the
    // block when its last reference goes.
    virtual void Destroy() {
        if (istream != 0) Stream()->Release();
        istream = 0;
        hglobal = 0;
    }

    // Without data: an empty movable block that grows as the stream is
    // written. With data (even an empty array): a fixed block holding a copy
    // of the bytes. Lets go of what the object held before. Returns the
    // stream (null when the block or the stream could not be made).
    virtual IStream* Create(const ByteArray* data = nullptr) {
        Destroy();
        HGLOBAL block = nullptr;
        if (data == nullptr) {
            block = GlobalAlloc(GMEM_MOVEABLE, 0);
        } else {
            block = GlobalAlloc(GMEM_FIXED, data->size());
            if (block != nullptr && !data->empty()) {
                void* bytes = GlobalLock(block);
                std::memcpy(bytes, data->data(), data->size());
                GlobalUnlock(block);
            }
        }
        if (block == nullptr) return nullptr;
        IStream* stream = nullptr;
        if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
            GlobalFree(block);
            return nullptr;
        }
        hglobal = reinterpret_cast<uintptr_t>(block);
        istream = reinterpret_cast<uintptr_t>(stream);
        return Stream();
    }

    virtual IStream* GetIStream() const { return Stream(); }

    // The size of the block as the system reports it; 0 without a block.
    virtual size_t GetSize() const {
        return hglobal == 0 ? 0 : GlobalSize(reinterpret_cast<HGLOBAL>(hglobal));
    }

    // A copy of the whole block.
    virtual ByteArray GetBytes() const {
        size_t size = GetSize();
        if (size == 0) return {};
        ByteArray bytes(size);
        HGLOBAL block = reinterpret_cast<HGLOBAL>(hglobal);
        const void* source = GlobalLock(block);
        if (source == nullptr) return {};
        std::memcpy(bytes.data(), source, size);
        GlobalUnlock(block);
        return bytes;
    }

private:
    IStream* Stream() const { return reinterpret_cast<IStream*>(istream); }

    uintptr_t hglobal = 0;
    uintptr_t istream = 0;
};
