#pragma once
// Creating objects of this library for tests and running their records through archives.

#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"

#include <vector>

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
