/*
 * Keeps the description as the what() text, beside the status and code reported with it.
 */
#include "platform/com/DispatchException.h"

namespace plat {

DispatchException::DispatchException(const std::string& description, HRESULT scode, uint16_t code)
    : std::runtime_error(description), m_scode(scode), m_code(code)
{
}

DispatchException::~DispatchException() = default;

} // namespace plat
