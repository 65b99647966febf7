#include "platform/com/DispatchException.h"

namespace plat {

DispatchException::DispatchException(const std::string& description, HRESULT scode, uint16_t code)
    : std::runtime_error(description), scode_(scode), code_(code)
{
}

DispatchException::~DispatchException() = default;

} // namespace plat
