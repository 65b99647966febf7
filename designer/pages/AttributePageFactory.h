#pragma once
// The shared attribute pages built so far, made by their class names for the shell's
// table of shared pages; null for a page that is not built yet.

#include "platform/ui/PropertyPage.h"

#include <memory>
#include <string_view>

std::unique_ptr<plat::CPropertyPage> CreateAttributePage(std::string_view className);
