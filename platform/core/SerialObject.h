#pragma once
// The class library's serialisable base object and its runtime-class records: every
// dynamically creatable class registers a record under its class name, so a reader (or
// a factory) can create an object from a stored or configured name, and code can ask an
// object for its class by name instead of casting.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

class Archive;
class SerialObject;

// A class's runtime record. create is empty for classes that are registered but not
// dynamically creatable.
struct RuntimeClass {
    std::string name;
    uint32_t schema = 0xFFFF;
    std::function<SerialObject*()> create;
    const RuntimeClass* base = nullptr;

    // True when this class is cls or derives from it through the recorded bases.
    bool IsDerivedFrom(const RuntimeClass& cls) const;
};

class SerialObject {
public:
    virtual ~SerialObject() = default;
    // Writes or reads the object by the archive's direction. Does nothing by default.
    virtual void Serialize(Archive& archive);
    // The object's runtime class; null for classes without a record.
    virtual const RuntimeClass* GetRuntimeClass() const { return nullptr; }
    bool IsKindOf(const RuntimeClass& cls) const;
};

// The runtime classes of one library. Like the module state, each library (and the
// program) has its own table, so a record never points into another library's code.
class RuntimeClassTable {
public:
    // Adds a record; a second record under the same name replaces the first.
    void Register(const RuntimeClass& cls)
    {
        std::lock_guard lock(m_mutex);
        m_classes[cls.name] = &cls;
    }
    const RuntimeClass* Find(const std::string& name) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_classes.find(name);
        return it == m_classes.end() ? nullptr : it->second;
    }
    // A new object of the named class; null when the name is unknown or not creatable.
    std::unique_ptr<SerialObject> Create(const std::string& name) const
    {
        const RuntimeClass* cls = Find(name);
        if (!cls || !cls->create) return nullptr;
        return std::unique_ptr<SerialObject>(cls->create());
    }
    std::vector<std::string> Names() const
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> names;
        for (const auto& entry : m_classes) names.push_back(entry.first);
        return names;
    }

private:
    std::map<std::string, const RuntimeClass*> m_classes;
    mutable std::mutex m_mutex;
};

// This library's table (hidden, so no other library's copy can interpose it).
__attribute__((visibility("hidden"))) inline RuntimeClassTable& RuntimeClasses()
{
    static RuntimeClassTable table;
    return table;
}

// Registers a record at start-up: a namespace-scope object in the class's .cpp file.
struct RuntimeClassRegistration {
    explicit RuntimeClassRegistration(const RuntimeClass& cls) { RuntimeClasses().Register(cls); }
};

// Helpers for a class's record: declare in the class, define in its .cpp file.
//   class CTempl : public plat::SerialObject { VLX_DECLARE_SERIAL(CTempl) ... };
//   VLX_IMPLEMENT_SERIAL(CTempl, nullptr, 0x80000002)
#define VLX_DECLARE_SERIAL(Class)                     \
public:                                               \
    static const ::plat::RuntimeClass& ClassRecord(); \
    const ::plat::RuntimeClass* GetRuntimeClass() const override { return &ClassRecord(); }

#define VLX_IMPLEMENT_SERIAL(Class, BaseRecord, Schema)                                                  \
    const ::plat::RuntimeClass& Class::ClassRecord()                                                     \
    {                                                                                                    \
        static const ::plat::RuntimeClass record{                                                        \
            #Class, Schema, [] { return static_cast<::plat::SerialObject*>(new Class()); }, BaseRecord}; \
        return record;                                                                                   \
    }                                                                                                    \
    static const ::plat::RuntimeClassRegistration m_vlxRegistration##Class(Class::ClassRecord());

} // namespace plat
