#pragma once
// The stream interface a host hands a component to read or write a document through:
// ISequentialStream's two methods, then IStream's, in the standard slot order.

#include "platform/com/ComBase.h"

#include <cstdint>

// {0C733A30-2A1C-11CE-ADE5-00AA0044773D}
inline const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
// {0000000C-0000-0000-C000-000000000046}
inline const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Seek origins.
enum : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };
// Stat: what to leave out (the name is never given here).
enum : DWORD { STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1 };

struct STATSTG {
    DWORD type = 2; // STGTY_STREAM
    uint64_t cbSize = 0;
};

struct ISequentialStream : IUnknown {
    // 3: reads up to size bytes; *read (when given) says how many; S_FALSE at the end.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
    // 4: writes size bytes; *written (when given) says how many.
    virtual HRESULT Write(const void* data, ULONG size, ULONG* written) = 0;
};

struct IStream : ISequentialStream {
    virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* newPosition) = 0;                   // 5
    virtual HRESULT SetSize(uint64_t size) = 0;                                                    // 6
    virtual HRESULT CopyTo(IStream* target, uint64_t size, uint64_t* read, uint64_t* written) = 0; // 7
    virtual HRESULT Commit(DWORD flags) = 0;                                                       // 8
    virtual HRESULT Revert() = 0;                                                                  // 9
    virtual HRESULT LockRegion(uint64_t offset, uint64_t size, DWORD type) = 0;                    // 10
    virtual HRESULT UnlockRegion(uint64_t offset, uint64_t size, DWORD type) = 0;                  // 11
    virtual HRESULT Stat(STATSTG* out, DWORD flags) = 0;                                           // 12
    virtual HRESULT Clone(IStream** out) = 0;                                                      // 13
};
