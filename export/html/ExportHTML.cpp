/*
 * Exposes the HTML page export as a COM object. A caller sets the file name and options, opens the
 * page with StartExportDoc, sends form objects one at a time through ExportObject and closes it
 * with EndExportDoc. The page itself lives in m_document, which ExportParts shares with a
 * short-lived HtmlObjects for each object. Direct callers get an HRESULT; calls through the
 * dispatch map run the same methods but get a failure as an exception.
 */
#include "export/html/ExportHTML.h"

#include "export/common/ExportObjDataDriver.h"
#include "export/common/ExportProtocol.h"
#include "export/html/HtmlObjects.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/DispatchException.h"
#include "platform/com/TaskMemory.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWeblet, "vellumix.weblet")

ExportHTML::ExportHTML() = default;

// The casts matter because the result is a void pointer: each interface must be returned as its
// own base, whose address within the object may differ. IUnknown and IDispatch share the
// IExportHTML pointer, which keeps the single identity COM requires.
void* ExportHTML::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportHTML) return static_cast<IExportHTML*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT ExportHTML::StartExportDoc(LONG* result)
{
    // The result is filled in before the failure check, so a caller that ignores the HRESULT still
    // sees 0. The old error and the notes on unsupported kinds are dropped only once the new page
    // is open.
    const bool opened = m_document.Start();
    if (result) *result = opened ? 1 : 0;
    if (!opened) {
        m_lastError.Set(lcWeblet(), "cannot write the page to the chosen file");
        return E_FAIL;
    }
    m_lastError.Clear();
    m_unsupported.Clear();
    return S_OK;
}

HRESULT ExportHTML::EndExportDoc(LONG*)
{
    if (!m_document.IsOpen()) return E_FAIL;
    if (!m_document.End()) {
        // Notes about a page that was not written are discarded, so they cannot turn up in the
        // report of a later one.
        m_unsupported.Clear();
        m_lastError.Set(lcWeblet(), "writing the page failed; the earlier file is kept");
        return E_FAIL;
    }
    m_unsupported.Report();
    return S_OK;
}

HRESULT ExportHTML::SetVersion(LONG version)
{
    m_document.SetVersion(version);
    return S_OK;
}

HRESULT ExportHTML::SetBrowser(LONG browser)
{
    m_document.SetBrowser(browser);
    return S_OK;
}

HRESULT ExportHTML::SetFileName(const char* path)
{
    m_document.SetFileName(path ? path : "");
    return S_OK;
}

HRESULT ExportHTML::SetProgramName(const char* name)
{
    m_document.SetProgramName(name ? name : "");
    return S_OK;
}

HRESULT ExportHTML::SetBackgroundColor(LONG colour)
{
    m_document.SetBackgroundColour(colour);
    return S_OK;
}

HRESULT ExportHTML::GetImageFileName(char** path)
{
    if (!path) return E_POINTER;
    *path = plat::TaskStrDup(m_document.ImageFileName());
    return S_OK;
}

HRESULT ExportHTML::ExportObject(IDispatch* data, LONG kind, LONG phase)
{
    // With a page open, a null object succeeds and writes nothing. The parts return no status
    // either: a label whose text cannot be read still gives S_OK and shows only in m_lastError.
    if (!m_document.IsOpen()) return E_FAIL;
    if (data) ExportParts(data, kind, phase);
    return S_OK;
}

void ExportHTML::ExportParts(IDispatch* dispatch, LONG kind, LONG phase)
{
    const CExportObjDataDriver data(dispatch);
    html::HtmlObjects parts(m_document, data);
    // Shared by phases 0 and 6 so that both record a label's parse error in the same way, with the
    // offset of the fault.
    const auto text = [&] {
        std::string error;
        int64_t offset = -1;
        if (!parts.ExportTextDiv(&error, &offset)) m_lastError.Set(lcWeblet(), "label text: " + error, offset);
    };
    // Phase 0 writes a whole object and the others a part of it, so a caller can put its own order
    // between the layers. For an edit field, phases 1, 4 and 6 in turn write the same parts as
    // phase 0: shadow, background, border, input. Unknown phases write nothing.
    switch (phase) {
    case 1: parts.ExportShadowDiv(); return;
    case 2: parts.ExportBackgroundDiv(); return;
    case 3: parts.ExportBorderDiv(); return;
    case 4:
        parts.ExportBackgroundDiv();
        parts.ExportBorderDiv();
        return;
    case 5:
        parts.ExportShadowDiv();
        parts.ExportFrameDiv();
        return;
    case 6:
        switch (kind) {
        // A line has no content apart from its border, so the content phase writes that.
        case kKindLine: parts.ExportBorderDiv(); break;
        case kKindImageField:
        case kKindImage: parts.ExportImageDiv(); break;
        case kKindCheckBox: parts.ExportCheckBoxInput(); break;
        case kKindStatic: text(); break;
        case kKindEdit: parts.ExportEditInput(); break;
        case kKindCombo: parts.ExportSelect(); break;
        // Kinds without content, such as rectangles, are normal here and are not noted as
        // unsupported; only phase 0 does that.
        default: break;
        }
        return;
    case 0: break;
    default: return;
    }
    switch (kind) {
    case kKindLine: parts.ExportBorderDiv(); return;
    case kKindRect:
    case kKindTable:
        parts.ExportShadowDiv();
        parts.ExportFrameDiv();
        return;
    case kKindImageField:
    case kKindImage:
        parts.ExportShadowDiv();
        parts.ExportBackgroundDiv();
        parts.ExportImageDiv();
        // The border follows the image here, whereas the kinds below write their border before the
        // content.
        parts.ExportBorderDiv();
        return;
    case kKindCheckBox:
    case kKindStatic:
    case kKindEdit:
    case kKindCombo:
        parts.ExportShadowDiv();
        parts.ExportBackgroundDiv();
        parts.ExportBorderDiv();
        if (kind == kKindCheckBox) parts.ExportCheckBoxInput();
        else if (kind == kKindStatic) text();
        else if (kind == kKindEdit) parts.ExportEditInput();
        else parts.ExportSelect();
        return;
    default: m_unsupported.Note(kind, data.Get());
    }
}

const plat::DispatchMap<ExportHTML>& ExportHTML::Map()
{
    using plat::Variant;
    using Args = std::vector<Variant>;
    // Built once, on the first call, and shared by all instances. The handlers must therefore take
    // the object as an argument and never capture one.
    static const auto map = [] {
        plat::DispatchMap<ExportHTML> m(IID_IExportHTML, "IExportHTML");
        // A property that can only be set.
        const auto putOnly = [&m](DISPID id, const char* name, uint16_t type, auto put) {
            plat::DispatchTable::Member member{id, name, type, {}, {}, {}, {}, {}};
            // The handler is called long after putOnly has returned, so it holds its own copy of
            // put. The new value is the last argument, as in any COM property put.
            member.put = [put](void* self, Args& args) {
                put(*static_cast<ExportHTML*>(self), args.back());
                return Variant();
            };
            m.Add(std::move(member));
        };
        // Used by the methods that can fail. The property setters drop their HRESULT because they
        // return nothing but S_OK.
        const auto throwOnFailure = [](HRESULT hr) {
            if (FAILED(hr)) throw plat::DispatchException("no page is open, or it could not be written", hr);
        };
        m.Method(DISPID_EXPHTML_STARTEXPORTDOC, "StartExportDoc", plat::VT_I4, {},
                 [throwOnFailure](ExportHTML& e, Args&) {
                     LONG result = 0;
                     throwOnFailure(e.StartExportDoc(&result));
                     return Variant::I4(result);
                 });
        m.Method(DISPID_EXPHTML_ENDEXPORTDOC, "EndExportDoc", plat::VT_I4, {}, [throwOnFailure](ExportHTML& e, Args&) {
            LONG result = 0;
            throwOnFailure(e.EndExportDoc(&result));
            return Variant::I4(result);
        });
        putOnly(DISPID_EXPHTML_VERSION, "Version", plat::VT_I4,
                [](ExportHTML& e, const Variant& v) { e.SetVersion(v.AsI4()); });
        putOnly(DISPID_EXPHTML_BROWSER, "Browser", plat::VT_I4,
                [](ExportHTML& e, const Variant& v) { e.SetBrowser(v.AsI4()); });
        putOnly(DISPID_EXPHTML_FILENAME, "FileName", plat::VT_BSTR,
                [](ExportHTML& e, const Variant& v) { e.SetFileName(v.AsStr().c_str()); });
        putOnly(DISPID_EXPHTML_PROGRAMNAME, "ProgramName", plat::VT_BSTR,
                [](ExportHTML& e, const Variant& v) { e.SetProgramName(v.AsStr().c_str()); });
        // The arguments arrive as object, kind and phase, the order of ExportObject's own
        // parameters.
        m.Method(DISPID_EXPHTML_EXPORTOBJECT, "ExportObject", plat::VT_EMPTY,
                 {{plat::VT_DISPATCH}, {plat::VT_I4}, {plat::VT_I4}}, [throwOnFailure](ExportHTML& e, Args& a) {
                     throwOnFailure(e.ExportObject(a[0].AsDispatch(), a[1].AsI4(), a[2].AsI4()));
                 });
        // Reads the name straight from the document; going through GetImageFileName would leave a
        // duplicated string to free.
        m.Property(DISPID_EXPHTML_IMAGEFILENAME, "ImageFileName", plat::VT_BSTR,
                   [](ExportHTML& e) { return Variant::Str(e.m_document.ImageFileName()); });
        putOnly(DISPID_EXPHTML_BACKGROUNDCOLOR, "BackgroundColor", plat::VT_I4,
                [](ExportHTML& e, const Variant& v) { e.SetBackgroundColor(v.AsI4()); });
        return m;
    }();
    return map;
}
