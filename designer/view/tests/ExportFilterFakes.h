/*
 * Turns each call a filter receives into one line of text. The interface methods hand their name
 * and arguments to Note, which appends to the log and answers S_OK, so an export runs on
 * unhindered unless Opens is false. FakeFilter holds what the three filters share, PagedFakeFilter
 * adds the page calls, and the leaf classes add their own settings and name their interface.
 * ScopedFakeFilters must be alive while the export creates its filter; it resets the log and the
 * Opens flag when built, and the log stays readable after it is gone.
 */
#pragma once
// Recording stand-ins for the three export filters, registered in this process under the
// filters' own class identifiers and ProgIDs. Every call lands in one shared log as a line
// ("Version 2", "FileName /x/report.pdf", "StartExportDoc", "Object 9 top 1000"...), so a
// test reads the whole protocol in order.

#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/api/IExportObjData.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"

#include <string>
#include <vector>

namespace exportfake {

// An inline function with a local static gives every source file the same vector. It is returned
// by reference so that a test can clear it between two exports.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}
// When false, StartExportDoc answers that the file could not be opened.
inline bool& Opens()
{
    static bool opens = true;
    return opens;
}

// Records a call; the filter's answer.
inline HRESULT Note(const std::string& line)
{
    Log().push_back(line);
    return S_OK;
}
// Joins name and number with one space: Note("Version", 2) logs "Version 2".
inline HRESULT Note(const char* name, LONG value) { return Note(std::string(name) + " " + std::to_string(value)); }

// Asks the exported object for its top through IDispatch, as a property read. The result is 0
// without an object, and also when the answer is not a 32-bit integer, so a logged "top 0" can
// mean either of these or a real zero.
inline LONG RectTop(IDispatch* data)
{
    if (!data) return 0;
    DispParams params;
    plat::Variant value;
    data->Invoke(DISPID_EOD_RECTTOP, IID_IExportObjData, 0, DISPATCH_PROPERTYGET, &params, &value, nullptr, nullptr);
    return value.Type() == plat::VT_I4 ? value.AsI4() : 0;
}

template <class Interface>
class FakeFilter : public plat::com::ObjectBase, public Interface {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant*, ExcepInfo*, UINT*) override
    {
        // Late-bound calls are refused and leave no line in the log; only calls through the
        // interface itself are recorded.
        return E_NOTIMPL;
    }
    // The call is logged before the answer is chosen, so a refused start still appears. The result
    // value and the HRESULT agree: 1 with S_OK, 0 with E_FAIL.
    HRESULT StartExportDoc(LONG* result) override
    {
        Note("StartExportDoc");
        if (result) *result = Opens() ? 1 : 0;
        return Opens() ? S_OK : E_FAIL;
    }
    HRESULT EndExportDoc(LONG*) override { return Note("EndExportDoc"); }
    HRESULT ExportObject(IDispatch* data, LONG kind, LONG) override
    {
        return Note("Object " + std::to_string(kind) + " top " + std::to_string(RectTop(data)));
    }
    HRESULT SetVersion(LONG version) override { return Note("Version", version); }
    HRESULT SetFileName(const char* path) override { return Note(std::string("FileName ") + path); }
    HRESULT SetProgramName(const char* name) override { return Note(std::string("ProgramName ") + name); }
    HRESULT GetImageFileName(char**) override { return E_NOTIMPL; }

protected:
    // The cast to Interface comes before the conversion to void*, because the object has two bases
    // and the caller needs the address of the interface part. IUnknown and IDispatch get that same
    // address.
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == InterfaceId()) return static_cast<Interface*>(this);
        return nullptr;
    }
    virtual const IID& InterfaceId() const = 0;
};

template <class Interface>
class PagedFakeFilter : public FakeFilter<Interface> {
public:
    HRESULT StartExportPage(LONG*) override { return Note("StartExportPage"); }
    HRESULT EndExportPage(LONG*) override { return Note("EndExportPage"); }
    HRESULT SetTotalPages(LONG count) override { return Note("TotalPages", count); }
    HRESULT SetCurrentPage(LONG page) override { return Note("CurrentPage", page); }
    HRESULT SetPageHeight(LONG height) override { return Note("PageHeight", height); }
    HRESULT SetPageWidth(LONG width) override { return Note("PageWidth", width); }
};

class FakePdf : public PagedFakeFilter<IExportPDF> {
    const IID& InterfaceId() const override { return IID_IExportPDF; }
};

class FakeRtf : public PagedFakeFilter<IExportRTF> {
public:
    HRESULT SetMarginBottom(LONG margin) override { return Note("MarginBottom", margin); }
    HRESULT SetMarginLeft(LONG margin) override { return Note("MarginLeft", margin); }
    HRESULT SetMarginRight(LONG margin) override { return Note("MarginRight", margin); }
    HRESULT SetMarginTop(LONG margin) override { return Note("MarginTop", margin); }

private:
    const IID& InterfaceId() const override { return IID_IExportRTF; }
};

class FakeHtml : public FakeFilter<IExportHTML> {
public:
    HRESULT SetBrowser(LONG browser) override { return Note("Browser", browser); }
    HRESULT SetBackgroundColor(LONG colour) override { return Note("BackgroundColor", colour); }

private:
    const IID& InterfaceId() const override { return IID_IExportHTML; }
};

// Registers the chosen fakes for its lifetime.
class ScopedFakeFilters {
public:
    // Sets the log and the flag back first, so a test that wants a refused start must clear
    // Opens() after building this object.
    ScopedFakeFilters(bool html, bool rtf, bool pdf)
    {
        Log().clear();
        Opens() = true;
        // A filter left out stands for one that is not installed, even where the build
        // registered the real one.
        Register(CLSID_ExportHTML, kExportHTMLProgId, html ? &plat::com::CreateObject<FakeHtml> : &NotInstalled);
        Register(CLSID_ExportRTF, kExportRTFProgId, rtf ? &plat::com::CreateObject<FakeRtf> : &NotInstalled);
        Register(CLSID_ExportPDF, kExportPDFProgId, pdf ? &plat::com::CreateObject<FakePdf> : &NotInstalled);
    }
    ~ScopedFakeFilters()
    {
        // Covers the left-out filters too, since Register notes every class it is given, whichever
        // factory it got.
        for (const CLSID& clsid : m_registered) plat::com::UnregisterInProcessClass(clsid);
    }
    // A copy would unregister the same classes a second time, and too early for the object still
    // in use.
    ScopedFakeFilters(const ScopedFakeFilters&) = delete;
    ScopedFakeFilters& operator=(const ScopedFakeFilters&) = delete;

private:
    // Clears the out pointer before failing, as COM expects, and gives the code COM itself uses
    // for an unregistered class.
    static HRESULT NotInstalled(REFCLSID, REFIID, void** out)
    {
        if (out) *out = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
    void Register(const CLSID& clsid, const char* progId, plat::com::ClassFactoryFn factory)
    {
        plat::com::RegisterInProcessClass(clsid, progId, factory);
        m_registered.push_back(clsid);
    }
    std::vector<CLSID> m_registered;
};

} // namespace exportfake
