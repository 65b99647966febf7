/*
 * Replaces an environment variable for the lifetime of an object and resets the registry locations
 * after each switch; nested objects must end in reverse order.
 */
#pragma once
// Points the class keys at a fresh temporary file for one test, and back afterwards.

#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <cstdlib>
#include <optional>
#include <string>

class ScopedClassKeys {
public:
    ScopedClassKeys()
    {
        // Copied, since setenv may invalidate the pointer. No value means the variable was unset,
        // and the destructor then removes it.
        if (const char* old = std::getenv("VLX_CLASS_KEYS_FILE")) m_previous = old;
        m_file = vlxtest::MakeTempDir() + "/classes.ini";
        setenv("VLX_CLASS_KEYS_FILE", m_file.c_str(), 1);
        plat::ResetRegistryLocations();
    }
    ~ScopedClassKeys()
    {
        if (m_previous) setenv("VLX_CLASS_KEYS_FILE", m_previous->c_str(), 1);
        else unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
    }
    // A copy would restore the old setting a second time, possibly too early.
    ScopedClassKeys(const ScopedClassKeys&) = delete;
    ScopedClassKeys& operator=(const ScopedClassKeys&) = delete;

    const std::string& File() const { return m_file; }

private:
    std::optional<std::string> m_previous;
    std::string m_file;
};
