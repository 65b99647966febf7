#pragma once
// Per-library module state: the library's name and its own string table. Header-only and
// hidden on purpose: every shared library (and the program) that includes this gets its
// own instance, so the same string id can mean different texts in different libraries.
//
// A library registers its table once at start-up, typically with a namespace-scope
//   static const plat::ModuleStrings strings("Binderly", {{40004, "..."}, ...});
// and loads texts with plat::LoadString(id).
//
// Test programs that link several component cores into one executable share one state;
// such tests should not rely on two libraries' conflicting ids.

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace plat {

class ModuleState {
public:
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void AddString(uint32_t id, std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_strings[id] = std::move(text);
    }
    void AddStrings(std::initializer_list<std::pair<uint32_t, const char*>> table)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, text] : table) m_strings[id] = text;
    }
    bool HasString(uint32_t id) const
    {
        std::lock_guard lock(m_mutex);
        return m_strings.count(id) != 0;
    }
    // The text of id in this library's table; empty when the table has no such id.
    std::string LoadString(uint32_t id) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_strings.find(id);
        return it == m_strings.end() ? std::string() : it->second;
    }

private:
    std::string m_name;
    std::unordered_map<uint32_t, std::string> m_strings;
    mutable std::mutex m_mutex;
};

// This library's state. Hidden so that no other library's copy can interpose it.
__attribute__((visibility("hidden"))) inline ModuleState& ThisModule()
{
    static ModuleState state;
    return state;
}

__attribute__((visibility("hidden"))) inline std::string LoadString(uint32_t id) { return ThisModule().LoadString(id); }

// Registers a library's name and string table when constructed (at start-up when static).
struct ModuleStrings {
    ModuleStrings(const char* libraryName, std::initializer_list<std::pair<uint32_t, const char*>> table)
    {
        if (ThisModule().Name().empty()) ThisModule().SetName(libraryName);
        ThisModule().AddStrings(table);
    }
};

} // namespace plat
