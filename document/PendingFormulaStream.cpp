#include "document/PendingFormulaStream.h"

#include "formula/api/IVlxFormulaCo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

#include <string>

namespace {

using Cause = plat::ArchiveException::Cause;

} // namespace

void SerializeFormulaStream(IDispatch* formulas, plat::Archive& archive)
{
    const uint64_t start = archive.Position();
    if (!formulas) throw plat::ArchiveException(Cause::Generic, start, "document has no formula component");
    ExcepInfo failure;
    const HRESULT hr = plat::DispatchDriver(formulas).Invoke(
        DISPID_FML_SERIALIZE, DISPATCH_METHOD, {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(&archive))},
        nullptr, &failure);
    if (FAILED(hr)) {
        const std::string reason = failure.description.empty() ? "cannot be read" : failure.description;
        throw plat::ArchiveException(Cause::BadFormat, archive.Position(), "formula stream: " + reason);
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
    archive.Seek(start);
    if (!m_bytes.empty()) archive.ReadExact(m_bytes.data(), m_bytes.size());
}

void PendingFormulaStream::CommitTo(IDispatch* formulas) const
{
    plat::MemoryStream stream(m_bytes);
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    SerializeFormulaStream(formulas, archive);
}
