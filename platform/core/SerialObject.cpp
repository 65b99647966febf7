/*
 * Answers kind questions by walking from a class's record up its chain of bases.
 */
#include "platform/core/SerialObject.h"

namespace plat {

bool RuntimeClass::IsDerivedFrom(const RuntimeClass& cls) const
{
    for (const RuntimeClass* current = this; current; current = current->base)
        if (current == &cls || current->name == cls.name) return true;
    return false;
}

void SerialObject::Serialize(Archive&) {}

bool SerialObject::IsKindOf(const RuntimeClass& cls) const
{
    const RuntimeClass* own = GetRuntimeClass();
    return own && own->IsDerivedFrom(cls);
}

} // namespace plat
