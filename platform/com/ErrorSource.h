#pragma once
// Why a component's last load, import or parse failed, for its host to show.
//
// A component that reads outside bytes keeps one LastError and answers IErrorSource with it:
// the message and the byte offset where the fault was found (-1 when no offset applies). A
// success clears it. Each failure is logged once, through the component's logging category.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <string>

class QLoggingCategory;

struct IErrorSource : IUnknown {
    // message: the last failure's text in task memory ("" after a success); offset: its byte
    // offset or -1. Either may be null.
    virtual HRESULT GetLastErrorInfo(char** message, int64_t* offset) = 0;
};
extern const IID IID_IErrorSource;

namespace plat::com {

class LastError {
public:
    // Records a failure and logs it once through category.
    void Set(const QLoggingCategory& category, std::string message, int64_t offset = -1);
    // Records the failure an exception carries: an archive exception's offset comes along.
    void SetFrom(const QLoggingCategory& category, const std::exception& error, const std::string& context = {});
    void Clear();

    bool IsSet() const { return !m_message.empty(); }
    const std::string& Message() const { return m_message; }
    int64_t Offset() const { return m_offset; }
    // IErrorSource::GetLastErrorInfo over this record.
    HRESULT Get(char** message, int64_t* offset) const;

private:
    std::string m_message;
    int64_t m_offset = -1;
};

} // namespace plat::com
