/*
 * Passes a formula stream through a component's dispatch interface and turns failed calls into
 * archive exceptions. Loading takes two steps: Read lets a scratch component consume the stream to
 * find its length and copies those bytes, then CommitTo replays them from memory into the
 * component it is given. Read must come first, since without it CommitTo replays an empty stream.
 */
#include "document/PendingFormulaStream.h"

#include "formula/api/IVlxFormulaCo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Cause = plat::ArchiveException::Cause;

// The formula component's description of a load error already ends with the offset it
// failed at; that offset is taken over and the text left without it, so the rethrown
// error names it once.
std::string WithoutOffset(const std::string& description, uint64_t* offset)
{
    static constexpr std::string_view kMark = " (at offset ";
    const size_t at = description.rfind(kMark);
    if (at == std::string::npos || description.back() != ')') return description;
    // From "bad token (at offset 42)" this takes "42", the part between the mark and the closing
    // bracket.
    const std::string digits = description.substr(at + kMark.size(), description.size() - 1 - at - kMark.size());
    // Nineteen digits always fit an unsigned 64-bit value, so with digits only the conversion
    // below cannot throw.
    if (digits.empty() || digits.size() > 19 || digits.find_first_not_of("0123456789") != std::string::npos)
        return description;
    *offset = std::stoull(digits);
    return description.substr(0, at);
}

} // namespace

void SerializeFormulaStream(IDispatch* formulas, plat::Archive& archive)
{
    const uint64_t start = archive.Position();
    if (!formulas) throw plat::ArchiveException(Cause::Generic, start, "document has no formula component");
    ExcepInfo failure;
    // The archive travels as a raw address in an integer variant, so the component must run in
    // this process and use the pointer only during the call.
    const HRESULT hr = plat::DispatchDriver(formulas).Invoke(
        DISPID_FML_SERIALIZE, DISPATCH_METHOD, {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(&archive))}, nullptr,
        &failure);
    if (FAILED(hr)) {
        uint64_t offset = archive.Position();
        const std::string reason =
            failure.description.empty() ? "cannot be read" : WithoutOffset(failure.description, &offset);
        throw plat::ArchiveException(Cause::BadFormat, offset, "formula stream: " + reason);
    }
}

void PendingFormulaStream::Read(plat::Archive& archive)
{
    const uint64_t start = archive.Position();
    plat::DispatchDriver scratch;
    if (FAILED(scratch.CreateDispatch(kFormulaComponentProgId)))
        throw plat::ArchiveException(Cause::Generic, start, "formula component cannot be created");
    SerializeFormulaStream(scratch.Get(), archive);
    const uint64_t end = archive.Position();
    m_bytes.resize(static_cast<size_t>(end - start));
    // The scratch component left the archive at the stream's end; rereading from the start fetches
    // the raw bytes and brings it back to that end.
    archive.Seek(start);
    if (!m_bytes.empty()) archive.ReadExact(m_bytes.data(), m_bytes.size());
}

void PendingFormulaStream::CommitTo(IDispatch* formulas) const
{
    plat::MemoryStream stream(m_bytes);
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    SerializeFormulaStream(formulas, archive);
}
