#pragma once
// Creating objects of this library for tests and running their records through archives.

#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"

#include <cstring>
#include <functional>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A record's core block and binding block with their lengths, no texts.
inline constexpr size_t kBaseRecordSize = 4 + 68 + 4 + 20;

// The little-endian 32-bit word at offset.
inline int32_t WordAt(const Bytes& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The bytes an archive stores.
inline Bytes StoredBytes(const std::function<void(plat::Archive&)>& write)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    write(ar);
    ar.Flush();
    return stream.Bytes();
}

template <class T>
plat::ComPtr<T> NewObject()
{
    return plat::ComPtr<T>::Attach(new T());
}

// The record object writes through IDrawObject::Serialize.
inline std::vector<uint8_t> StoreRecord(IUnknown* object)
{
    plat::ComPtr<IDrawObject> draw;
    object->QueryInterface(IID_IDrawObject, draw.PutVoid());
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    draw->Serialize(&ar);
    return stream.Bytes();
}

// Loads bytes into object; returns the archive position reached.
inline uint64_t LoadRecord(IUnknown* object, const std::vector<uint8_t>& bytes)
{
    plat::ComPtr<IDrawObject> draw;
    object->QueryInterface(IID_IDrawObject, draw.PutVoid());
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    draw->Serialize(&ar);
    return ar.Position();
}
