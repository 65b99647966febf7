// The dispatch members of IExportPDF: identifiers 1-13 in the interface's order. The page
// and document calls answer their result; a failure reaches the caller as an exception
// carrying E_FAIL.

#include "export/pdf/ExportPDF.h"

#include "platform/com/DispatchException.h"

namespace {

using Args = std::vector<plat::Variant>;
using Map = plat::DispatchMap<ExportPDF>;
using plat::Variant;

// A call that answers nResult; fn(ExportPDF&, LONG*) -> HRESULT.
template <class Fn>
void ResultMethod(Map& map, DISPID id, const char* name, Fn fn)
{
    // The lambda stores name as a bare pointer and reads it again on failure, so the text has to
    // live as long as the map; the string literals passed in Map() do.
    map.Method(id, name, plat::VT_I4, {}, [fn, name](ExportPDF& self, Args&) {
        LONG result = 0;
        const HRESULT hr = fn(self, &result);
        // The result is dropped on failure: the exception carries hr and a text such as
        // "StartExportPage failed".
        if (FAILED(hr)) throw plat::DispatchException(std::string(name) + " failed", hr);
        return Variant::I4(result);
    });
}

// A property that can only be set; put(ExportPDF&, const Variant&).
template <class Put>
void PutOnly(Map& map, DISPID id, const char* name, uint16_t type, Put put)
{
    // The member is filled in by hand with a put handler and no getter, which is what makes the
    // property settable only.
    plat::DispatchTable::Member member;
    member.id = id;
    member.name = name;
    member.type = type;
    // The object arrives as an untyped pointer, so it must have been an ExportPDF* before it
    // became void*. A pointer to one of the base interfaces could sit at another address, and the
    // cast would not correct it.
    member.put = [put](void* self, Args& args) {
        // The assigned value is the last argument, so args must not be empty here.
        put(*static_cast<ExportPDF*>(self), args.back());
        return Variant();
    };
    map.Add(std::move(member));
}

} // namespace

// The table is built on the first call and shared by every ExportPDF object. No handler captures
// an object; each gets the one it works on as an argument.
const plat::DispatchMap<ExportPDF>& ExportPDF::Map()
{
    using plat::VT_BSTR;
    using plat::VT_I4;
    // The initialiser runs once, even when threads make the first call together. Inside this
    // member function plain Map would name the function itself, so the leading :: is needed to
    // reach the alias above.
    static const auto map = [] {
        ::Map m(IID_IExportPDF, "IExportPDF");
        ResultMethod(m, DISPID_EXPPDF_STARTEXPORTDOC, "StartExportDoc",
                     [](ExportPDF& s, LONG* r) { return s.StartExportDoc(r); });
        ResultMethod(m, DISPID_EXPPDF_ENDEXPORTDOC, "EndExportDoc",
                     [](ExportPDF& s, LONG* r) { return s.EndExportDoc(r); });
        // ExportObject takes arguments and answers no value, so it cannot go through ResultMethod
        // and turns a failed HRESULT into an exception itself.
        m.Method(DISPID_EXPPDF_EXPORTOBJECT, "ExportObject", plat::VT_EMPTY,
                 {{plat::VT_DISPATCH, false, "data"}, {VT_I4, false, "kind"}, {VT_I4, false, "phase"}},
                 [](ExportPDF& s, Args& a) {
                     const HRESULT hr = s.ExportObject(a[0].AsDispatch(), a[1].AsI4(), a[2].AsI4());
                     if (FAILED(hr)) throw plat::DispatchException("ExportObject failed", hr);
                 });
        PutOnly(m, DISPID_EXPPDF_VERSION, "Version", VT_I4,
                [](ExportPDF& s, const Variant& v) { s.SetVersion(v.AsI4()); });
        // The pointer from c_str() is meant for the duration of this call only, so the setter must
        // not hold on to it.
        PutOnly(m, DISPID_EXPPDF_FILENAME, "FileName", VT_BSTR,
                [](ExportPDF& s, const Variant& v) { s.SetFileName(v.AsStr().c_str()); });
        PutOnly(m, DISPID_EXPPDF_PROGRAMNAME, "ProgramName", VT_BSTR,
                [](ExportPDF& s, const Variant& v) { s.SetProgramName(v.AsStr().c_str()); });
        ResultMethod(m, DISPID_EXPPDF_STARTEXPORTPAGE, "StartExportPage",
                     [](ExportPDF& s, LONG* r) { return s.StartExportPage(r); });
        ResultMethod(m, DISPID_EXPPDF_ENDEXPORTPAGE, "EndExportPage",
                     [](ExportPDF& s, LONG* r) { return s.EndExportPage(r); });
        PutOnly(m, DISPID_EXPPDF_TOTALPAGES, "TotalPages", VT_I4,
                [](ExportPDF& s, const Variant& v) { s.SetTotalPages(v.AsI4()); });
        PutOnly(m, DISPID_EXPPDF_CURRENTPAGE, "CurrentPage", VT_I4,
                [](ExportPDF& s, const Variant& v) { s.SetCurrentPage(v.AsI4()); });
        PutOnly(m, DISPID_EXPPDF_PAGEHEIGHT, "PageHeight", VT_I4,
                [](ExportPDF& s, const Variant& v) { s.SetPageHeight(v.AsI4()); });
        PutOnly(m, DISPID_EXPPDF_PAGEWIDTH, "PageWidth", VT_I4,
                [](ExportPDF& s, const Variant& v) { s.SetPageWidth(v.AsI4()); });
        // The getter uses the private ImageFileName(), which returns a std::string, and so has no
        // char* buffer from GetImageFileName to manage.
        m.Property(DISPID_EXPPDF_IMAGEFILENAME, "ImageFileName", VT_BSTR,
                   [](ExportPDF& s) { return Variant::Str(s.ImageFileName()); });
        return m;
    }();
    return map;
}
