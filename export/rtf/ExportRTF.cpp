/*
 * Receives a report's pages and objects through COM and collects them as RTF in m_writer, which
 * EndExportDoc finishes. The file name must be set before StartExportDoc, and the page size and
 * margins before StartExportPage; objects are accepted only while the document is open.
 * ExportObject picks a writer by kind, while table rows gather in m_table until their end arrives.
 * Damaged content does not fail the call: the reason is kept in m_lastError for GetLastErrorInfo.
 * Map offers the same members to late-bound callers.
 */
#include "export/rtf/ExportRTF.h"

#include "export/common/ExportProtocol.h"
#include "export/rtf/RtfDispatchObjectData.h"
#include "export/rtf/RtfObjectWriters.h"
#include "platform/com/DispatchException.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/ModuleState.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRichlet, "vellumix.richlet")

namespace richlet {

namespace {

const plat::ModuleStrings kStrings("Richlet", {{100, "Richlet"}});

} // namespace

ExportRTF::ExportRTF() = default;

// A document still open when the object goes away is abandoned, not finished.
ExportRTF::~ExportRTF() { m_writer.Abandon(); }

// IUnknown and IDispatch are answered through the IExportRTF base, so a caller always gets the
// same identity pointer. IErrorSource is a separate base, and the cast must come before the
// conversion to void* because its address can differ. No reference is added here.
void* ExportRTF::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportRTF) return static_cast<IExportRTF*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT ExportRTF::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError.Get(message, offset); }

// Starting again while a document is open abandons that one. The result is 1 on success and 0 on
// failure; the previous error and the list of unsupported objects are cleared only once the new
// document has started.
HRESULT ExportRTF::StartExportDoc(LONG* result)
{
    if (m_writer.IsOpen()) m_writer.Abandon();
    if (!m_writer.Start(m_fileName)) {
        if (result) *result = 0;
        m_lastError.Set(lcRichlet(), "cannot write " + m_fileName);
        return E_FAIL;
    }
    m_lastError.Clear();
    m_unsupported.Clear();
    if (result) *result = 1;
    return S_OK;
}

// Leaves the out result untouched. An error noted for an object survives a successful end, so it
// can still be read afterwards.
HRESULT ExportRTF::EndExportDoc(LONG*)
{
    if (!m_writer.IsOpen()) return E_FAIL;
    const bool written = m_writer.End();
    // The temporary pictures go whether or not the writing succeeded.
    m_pictureFolder.Remove();
    if (!written) {
        // Dropped without a report, since no new file came out that they could describe.
        m_unsupported.Clear();
        m_lastError.Set(lcRichlet(), "writing " + m_fileName + " failed; the earlier file is kept");
        return E_FAIL;
    }
    m_unsupported.Report();
    return S_OK;
}

HRESULT ExportRTF::SetVersion(LONG version)
{
    m_version = version;
    return S_OK;
}

HRESULT ExportRTF::SetFileName(const char* path)
{
    // A null path becomes an empty name; the text is copied, so the caller keeps its own string.
    m_fileName = path ? path : "";
    return S_OK;
}

HRESULT ExportRTF::SetProgramName(const char* name)
{
    m_programName = name ? name : "";
    return S_OK;
}

// Fails only when no document is open. A null object or any phase other than the whole one is
// skipped with S_OK, so a caller that sends several phases gets each object once.
HRESULT ExportRTF::ExportObject(IDispatch* data, LONG kind, LONG phase)
{
    if (!m_writer.IsOpen()) return E_FAIL;
    // The RTF filter writes whole objects only.
    if (!data || phase != kExportPhaseWhole) return S_OK;
    // The wrapper is a temporary that lives just for this call.
    WriteObject(RtfDispatchObjectData(data), kind);
    return S_OK;
}

// Content errors go to m_lastError, not to the caller's HRESULT. Text, pictures and row ends also
// clear it when they succeed, so a later good object wipes an earlier error: read it after each
// object. Shapes leave it as it was.
void ExportRTF::WriteObject(const RtfObjectData& data, LONG kind)
{
    std::string& body = m_writer.Body();
    RtfDocumentTables& tables = m_writer.Tables();
    switch (kind) {
    case 1: WriteLineShape(body, data); break;
    // Kinds 2 and 4 share a writer and differ only in the last argument.
    case 2: WritePolyShape(body, data, false); break;
    case 3:
    case 5: WriteRectShape(body, data, kind); break;
    case 4: WritePolyShape(body, data, true); break;
    case 7:
    case 11: {
        // Reads the path last handed out by GetImageFileName, so the caller must ask for the name
        // and save the picture there before sending the object.
        const RtfPictureResult picture = WritePicture(body, data, m_picturePath);
        if (picture.error.empty()) m_lastError.Clear();
        else m_lastError.Set(lcRichlet(), picture.error + " (" + m_picturePath + ")");
        break;
    }
    // Check boxes and combo boxes show what they hold as text, as edit fields do: a check
    // box's RTF is the ballot box the form shows, a combo box's its value.
    case 8:
    case 9:
    case 10:
    case 15: {
        // The error keeps its offset, which GetLastErrorInfo can pass on with the message.
        const RtfMergeResult merged = WriteTextBox(body, tables, data);
        if (merged.error.empty()) m_lastError.Clear();
        else m_lastError.Set(lcRichlet(), "object RTF: " + merged.error, merged.offset);
        break;
    }
    case 12: WriteTableParagraph(body); break;
    // A row arrives as start, cells, end. The body is passed only at the end, so the row's text
    // enters the document there.
    case kExportKindTableRowStart: m_table.Start(data); break;
    case kExportKindTableCell: m_table.AddCell(data, tables); break;
    case kExportKindTableRowEnd: {
        // Several cells may be damaged, but only the first one in the list is reported.
        std::vector<RtfMergeResult> damaged;
        m_table.End(body, tables, &damaged);
        if (damaged.empty()) m_lastError.Clear();
        else m_lastError.Set(lcRichlet(), "cell RTF: " + damaged.front().error, damaged.front().offset);
        break;
    }
    // Add-in hosts send their kind only to be named among what the file leaves out.
    default: m_unsupported.Note(kind, data.String(kAddInsTypeName)); break;
    }
}

HRESULT ExportRTF::SetTotalPages(LONG count)
{
    m_totalPages = count;
    return S_OK;
}

HRESULT ExportRTF::SetCurrentPage(LONG page)
{
    m_page.currentPage = page;
    return S_OK;
}

// Hands the collected page settings to both the writer and the table, so they have to be set
// before this call. They stay in m_page, and a following page reuses whatever is not set again.
HRESULT ExportRTF::StartExportPage(LONG*)
{
    if (!m_writer.IsOpen()) return E_FAIL;
    m_writer.StartPage(m_page);
    m_table.StartPage(m_page);
    return S_OK;
}

HRESULT ExportRTF::EndExportPage(LONG*)
{
    if (!m_writer.IsOpen()) return E_FAIL;
    m_writer.EndPage();
    return S_OK;
}

HRESULT ExportRTF::SetPageHeight(LONG height)
{
    m_page.height = height;
    return S_OK;
}

HRESULT ExportRTF::SetPageWidth(LONG width)
{
    m_page.width = width;
    return S_OK;
}

HRESULT ExportRTF::SetMarginBottom(LONG margin)
{
    m_page.marginBottom = margin;
    return S_OK;
}

HRESULT ExportRTF::SetMarginLeft(LONG margin)
{
    m_page.marginLeft = margin;
    return S_OK;
}

HRESULT ExportRTF::SetMarginRight(LONG margin)
{
    m_page.marginRight = margin;
    return S_OK;
}

HRESULT ExportRTF::SetMarginTop(LONG margin)
{
    m_page.marginTop = margin;
    return S_OK;
}

// The picture goes to a private temporary folder, never beside the user's file; it is
// named after the output file as pictures have always been.
HRESULT ExportRTF::GetImageFileName(char** path)
{
    // The out pointer is cleared before anything can fail, so a failed call leaves it null. On
    // success the caller owns the string and frees it with TaskMemFree.
    if (!path) return E_POINTER;
    *path = nullptr;
    const std::string picture =
        m_pictureFolder.PathFor(OutputBaseName(m_fileName) + "_RTFIMGS" + std::to_string(m_pictureNumber) + ".bmp");
    if (picture.empty()) return E_FAIL;
    // Remembered for WriteObject, which takes the picture of kinds 7 and 11 from here.
    m_picturePath = picture;
    *path = plat::TaskStrDup(m_picturePath);
    return *path ? S_OK : E_OUTOFMEMORY;
}

// Builds the table of dispatch members once, on first use, and shares it among all instances; each
// call gets its object as an argument.
const plat::DispatchMap<ExportRTF>& ExportRTF::Map()
{
    using plat::Variant;
    using Args = std::vector<Variant>;
    using F = ExportRTF;
    // A member with an out result answers it as its return value; a failure becomes an
    // exception carrying the HRESULT.
    const auto check = [](HRESULT hr) {
        if (FAILED(hr)) throw plat::DispatchException("no export file is open", hr);
    };
    // The result starts at 0, and only StartExportDoc sets it. The other members wrapped this way
    // answer 0 on success, so 0 does not mean failure there; failures throw instead.
    const auto withResult = [check](HRESULT (F::*member)(LONG*)) {
        return [member, check](F& f, Args&) {
            LONG result = 0;
            check((f.*member)(&result));
            return Variant::I4(result);
        };
    };
    // The builder runs at once, so it may capture by reference. The handlers it stores outlive it
    // and therefore copy the member pointer and check.
    static const auto map = [&] {
        plat::DispatchMap<F> m(IID_IExportRTF, "IExportRTF");
        const auto putLong = [&m](DISPID id, const char* name, HRESULT (F::*member)(LONG)) {
            plat::DispatchTable::Member p{id, name, plat::VT_I4, {}, {}, {}, {}, {}};
            // The new value is the last argument. The HRESULT can be ignored because every setter
            // registered here returns S_OK.
            p.put = [member](void* self, Args& a) {
                (static_cast<F*>(self)->*member)(a.back().AsI4());
                return Variant();
            };
            m.Add(std::move(p));
        };
        const auto putString = [&m](DISPID id, const char* name, HRESULT (F::*member)(const char*)) {
            plat::DispatchTable::Member p{id, name, plat::VT_BSTR, {}, {}, {}, {}, {}};
            // The text need only last for the call, as both string setters copy it.
            p.put = [member](void* self, Args& a) {
                (static_cast<F*>(self)->*member)(a.back().AsStr().c_str());
                return Variant();
            };
            m.Add(std::move(p));
        };
        m.Method(DISPID_EXPRTF_STARTEXPORTDOC, "StartExportDoc", plat::VT_I4, {}, withResult(&F::StartExportDoc));
        m.Method(DISPID_EXPRTF_ENDEXPORTDOC, "EndExportDoc", plat::VT_I4, {}, withResult(&F::EndExportDoc));
        putLong(DISPID_EXPRTF_VERSION, "Version", &F::SetVersion);
        putString(DISPID_EXPRTF_FILENAME, "FileName", &F::SetFileName);
        putString(DISPID_EXPRTF_PROGRAMNAME, "ProgramName", &F::SetProgramName);
        // Takes the data object, kind and phase in that order and answers no value.
        m.Method(DISPID_EXPRTF_EXPORTOBJECT, "ExportObject", plat::VT_EMPTY,
                 {{plat::VT_DISPATCH}, {plat::VT_I4}, {plat::VT_I4}},
                 [check](F& f, Args& a) { check(f.ExportObject(a[0].AsDispatch(), a[1].AsI4(), a[2].AsI4())); });
        putLong(DISPID_EXPRTF_TOTALPAGES, "TotalPages", &F::SetTotalPages);
        putLong(DISPID_EXPRTF_CURRENTPAGE, "CurrentPage", &F::SetCurrentPage);
        m.Method(DISPID_EXPRTF_STARTEXPORTPAGE, "StartExportPage", plat::VT_I4, {}, withResult(&F::StartExportPage));
        m.Method(DISPID_EXPRTF_ENDEXPORTPAGE, "EndExportPage", plat::VT_I4, {}, withResult(&F::EndExportPage));
        putLong(DISPID_EXPRTF_PAGEHEIGHT, "PageHeight", &F::SetPageHeight);
        putLong(DISPID_EXPRTF_PAGEWIDTH, "PageWidth", &F::SetPageWidth);
        putLong(DISPID_EXPRTF_MARGINBOTTOM, "MarginBottom", &F::SetMarginBottom);
        putLong(DISPID_EXPRTF_MARGINLEFT, "MarginLeft", &F::SetMarginLeft);
        putLong(DISPID_EXPRTF_MARGINRIGHT, "MarginRight", &F::SetMarginRight);
        putLong(DISPID_EXPRTF_MARGINTOP, "MarginTop", &F::SetMarginTop);
        m.Property(DISPID_EXPRTF_IMAGEFILENAME, "ImageFileName", plat::VT_BSTR, [check](F& f) {
            char* path = nullptr;
            check(f.GetImageFileName(&path));
            // Copied before the task memory is freed; a failure has already thrown, with no string
            // to free.
            std::string text = path ? path : "";
            plat::TaskMemFree(path);
            return Variant::Str(std::move(text));
        });
        return m;
    }();
    return map;
}

} // namespace richlet
