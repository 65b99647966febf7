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
        if (const char* old = std::getenv("VLX_CLASS_KEYS_FILE")) previous_ = old;
        file_ = vlxtest::MakeTempDir() + "/classes.ini";
        setenv("VLX_CLASS_KEYS_FILE", file_.c_str(), 1);
        plat::ResetRegistryLocations();
    }
    ~ScopedClassKeys()
    {
        if (previous_) setenv("VLX_CLASS_KEYS_FILE", previous_->c_str(), 1);
        else unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
    }
    ScopedClassKeys(const ScopedClassKeys&) = delete;
    ScopedClassKeys& operator=(const ScopedClassKeys&) = delete;

    const std::string& File() const { return file_; }

private:
    std::optional<std::string> previous_;
    std::string file_;
};
