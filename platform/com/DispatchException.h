#pragma once
// Thrown by a dispatch member to fail the call with a description; the dispatch table turns
// it (and any other exception) into DISP_E_EXCEPTION with the exception information filled.
// Default visibility, so a throw in a component is caught by the platform library.

#include "platform/com/ComBase.h"

#include <stdexcept>
#include <string>

namespace plat {

class __attribute__((visibility("default"))) DispatchException : public std::runtime_error {
public:
    explicit DispatchException(const std::string& description, HRESULT scode = E_FAIL, uint16_t code = 0);
    ~DispatchException() override;

    HRESULT Scode() const { return m_scode; }
    uint16_t Code() const { return m_code; }

private:
    HRESULT m_scode;
    uint16_t m_code;
};

} // namespace plat
