/*
 * Lets a test hand one object to code that expects an export filter, then inspect what that code
 * sent. An interface query on the outer object yields one of three member faces; each face passes
 * reference counting and further queries back to the outer object, and forwards export and image
 * name calls with its compile-time tag. The outer object keeps these in two lists, in order of
 * arrival across the interfaces. Property values are read while the export call runs, so a caller
 * may reuse or change its data object afterwards. Choose the extra properties and the image folder
 * before the export starts, since they apply to later calls alone.
 */
#pragma once
// A test double for the export filters: one object answering any chosen set of IExportHTML,
// IExportRTF and IExportPDF. Each ExportObject call is recorded with its interface, kind and
// phase and a snapshot of the data object's rectangle (RectLeft, RectTop, RectWidth,
// RectHeight) and of any further properties asked for, read by dispatch identifier as a
// filter reads them. ImageFileName calls are recorded and answer a fresh path in a folder
// the test chooses. Everything else answers S_OK and is not recorded.

#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/api/IExportObjData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"
#include "platform/com/TaskMemory.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace exporttest {

enum class ExportSink { Html, Rtf, Pdf };

// RecordExport fills this struct by position, so a member that is added or moved here must be
// matched in its initialiser list.
struct ExportCall {
    ExportSink sink = ExportSink::Html;
    LONG kind = 0;
    LONG phase = 0;
    bool hasData = false; // false for a null data object; the rectangle then reads 0
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    std::map<DISPID, plat::Variant> properties; // the further properties asked for
    std::vector<std::pair<LONG, LONG>> points;  // PolyPointX and PolyPointY of each point
};

struct ImageFileNameCall {
    ExportSink sink = ExportSink::Html;
    std::string path;
};

// Declared early because the faces hold a pointer to it; the face methods that call into it are
// defined after the class, where its members are known.
class RecordingExportSinks;

// The IUnknown and IDispatch part every interface of the double shares; the calls that
// matter reach the outer object with the interface's tag.
template <class Interface, ExportSink Tag>
class RecordingFace : public Interface {
public:
    // The outer pointer is not counted. The face is a member of the outer object and so lives
    // exactly as long, and a counted reference would keep the object alive for good.
    explicit RecordingFace(RecordingExportSinks* outer) : m_outer(outer) {}

    // Answered by the outer object, so a query through one face can reach the other enabled faces
    // and the same IUnknown, as COM identity requires.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant*, ExcepInfo*, UINT*) override
    {
        // Late-bound calls are refused; the double records calls made through the interface's own
        // methods.
        return E_NOTIMPL;
    }

    HRESULT StartExportDoc(LONG* result) override { return Opened(result); }
    // Succeeds without writing its result, unlike StartExportDoc, so a caller that looks at the
    // value must initialise it.
    HRESULT EndExportDoc(LONG*) override { return S_OK; }
    HRESULT ExportObject(IDispatch* data, LONG kind, LONG phase) override;
    HRESULT SetVersion(LONG) override { return S_OK; }
    HRESULT SetFileName(const char*) override { return S_OK; }
    HRESULT SetProgramName(const char*) override { return S_OK; }
    HRESULT GetImageFileName(char** path) override;

protected:
    // Writes 1 when the caller gave a place for the result, and tolerates null.
    static HRESULT Opened(LONG* result)
    {
        if (result) *result = 1;
        return S_OK;
    }

private:
    RecordingExportSinks* m_outer;
};

class RecordingPdfFace : public RecordingFace<IExportPDF, ExportSink::Pdf> {
public:
    using RecordingFace::RecordingFace;
    // The page calls succeed but leave their result argument unwritten.
    HRESULT StartExportPage(LONG*) override { return S_OK; }
    HRESULT EndExportPage(LONG*) override { return S_OK; }
    HRESULT SetTotalPages(LONG) override { return S_OK; }
    HRESULT SetCurrentPage(LONG) override { return S_OK; }
    HRESULT SetPageHeight(LONG) override { return S_OK; }
    HRESULT SetPageWidth(LONG) override { return S_OK; }
};

class RecordingRtfFace : public RecordingFace<IExportRTF, ExportSink::Rtf> {
public:
    using RecordingFace::RecordingFace;
    HRESULT SetTotalPages(LONG) override { return S_OK; }
    HRESULT SetCurrentPage(LONG) override { return S_OK; }
    HRESULT StartExportPage(LONG*) override { return S_OK; }
    HRESULT EndExportPage(LONG*) override { return S_OK; }
    HRESULT SetPageHeight(LONG) override { return S_OK; }
    HRESULT SetPageWidth(LONG) override { return S_OK; }
    HRESULT SetMarginBottom(LONG) override { return S_OK; }
    HRESULT SetMarginLeft(LONG) override { return S_OK; }
    HRESULT SetMarginRight(LONG) override { return S_OK; }
    HRESULT SetMarginTop(LONG) override { return S_OK; }
};

class RecordingHtmlFace : public RecordingFace<IExportHTML, ExportSink::Html> {
public:
    using RecordingFace::RecordingFace;
    HRESULT SetBrowser(LONG) override { return S_OK; }
    HRESULT SetBackgroundColor(LONG) override { return S_OK; }
};

// Which interfaces the double answers.
struct SinkAnswers {
    bool html = true;
    bool rtf = true;
    bool pdf = true;
};

// Owns the three faces by value and shares one reference count with them, so a caller holding just
// a face keeps the whole double and its recordings alive.
class RecordingExportSinks : public plat::com::ObjectBase, public IUnknown {
public:
    // The constructor is private, so tests get the double already held by a counted pointer and
    // cannot place it on the stack, where a Release could not manage its lifetime.
    static plat::ComPtr<RecordingExportSinks> Create(SinkAnswers answers = {})
    {
        return plat::ComPtr<RecordingExportSinks>::Attach(new RecordingExportSinks(answers));
    }

    VLX_IUNKNOWN_METHODS

    // Properties snapshot with every further ExportObject call, besides the rectangle.
    void AlsoRead(std::vector<DISPID> ids) { m_alsoRead = std::move(ids); }
    // Where ImageFileName points; the temporary folder unless set.
    void SetImageFolder(std::filesystem::path folder) { m_imageFolder = std::move(folder); }

    // Returns the live list: a later export may move its elements and Clear empties it, so do not
    // keep references to entries across either.
    const std::vector<ExportCall>& Calls() const { return m_calls; }
    const std::vector<ImageFileNameCall>& ImageFileNames() const { return m_imageFileNames; }
    // The calls one interface received, in order.
    std::vector<ExportCall> CallsTo(ExportSink sink) const
    {
        // Builds copies, which stay valid after further calls or Clear.
        std::vector<ExportCall> calls;
        for (const ExportCall& call : m_calls)
            if (call.sink == sink) calls.push_back(call);
        return calls;
    }
    // Forgets the recordings but keeps the extra properties and the image folder. Image numbering
    // starts again at 1, because it is derived from the length of the list cleared here.
    void Clear()
    {
        m_calls.clear();
        m_imageFileNames.clear();
    }

    // Takes the snapshot and appends it. A null data object is still recorded, with hasData false,
    // zero rectangle and no properties or points.
    void RecordExport(ExportSink sink, IDispatch* data, LONG kind, LONG phase)
    {
        ExportCall call{sink, kind, phase, data != nullptr, 0, 0, 0, 0, {}, {}};
        if (data) {
            call.left = ReadLong(data, DISPID_EOD_RECTLEFT);
            call.top = ReadLong(data, DISPID_EOD_RECTTOP);
            call.width = ReadLong(data, DISPID_EOD_RECTWIDTH);
            call.height = ReadLong(data, DISPID_EOD_RECTHEIGHT);
            // Keyed by identifier, so an identifier asked for twice leaves one entry. A failed
            // read still makes an entry, since Read returns its value whatever Invoke answers.
            for (DISPID id : m_alsoRead) call.properties[id] = Read(data, id);
            // The points are indexed from 0: a count of 3 reads indices 0, 1 and 2. A data object
            // without a VT_I4 count reads as 0 and gives no points.
            const LONG count = ReadLong(data, DISPID_EOD_POLYPOINTCOUNT);
            for (LONG i = 0; i < count; ++i)
                call.points.emplace_back(ReadLong(data, DISPID_EOD_POLYPOINTX, i),
                                         ReadLong(data, DISPID_EOD_POLYPOINTY, i));
        }
        m_calls.push_back(std::move(call));
    }

    // Builds and records a path without creating the file. The object's address keeps two live
    // doubles apart in one folder, and the number counts requests over all three interfaces: if
    // HTML asks first and RTF second, the names end in -1.jpg and -2.bmp.
    std::string NextImageFileName(ExportSink sink)
    {
        const char* extension = sink == ExportSink::Html ? ".jpg" : ".bmp";
        const std::string name = "vlx-export-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                                 std::to_string(m_imageFileNames.size() + 1) + extension;
        m_imageFileNames.push_back({sink, (m_imageFolder / name).string()});
        return m_imageFileNames.back().path;
    }

protected:
    // Each pointer is cast to the exact interface before it becomes void*, because the caller will
    // treat it as that interface and no later adjustment is possible. A switched-off interface
    // gives null, just like an unknown one.
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown) return static_cast<IUnknown*>(this);
        if (iid == IID_IExportHTML && m_answers.html) return static_cast<IExportHTML*>(&m_html);
        if (iid == IID_IExportRTF && m_answers.rtf) return static_cast<IExportRTF*>(&m_rtf);
        if (iid == IID_IExportPDF && m_answers.pdf) return static_cast<IExportPDF*>(&m_pdf);
        return nullptr;
    }

private:
    // The faces get this pointer before the object is fully built, which works because they merely
    // store it.
    explicit RecordingExportSinks(SinkAnswers answers)
        : m_answers(answers),
          m_html(this),
          m_rtf(this),
          m_pdf(this),
          m_imageFolder(std::filesystem::temp_directory_path())
    {
    }

    // Reads one property, passing the index as the single argument when there is one. The call's
    // status is dropped, so if Invoke fails without writing a value, the result is a default
    // Variant.
    static plat::Variant Read(IDispatch* data, DISPID id, std::optional<LONG> index = std::nullopt)
    {
        DispParams params;
        if (index) params.args.push_back(plat::Variant::I4(*index));
        plat::Variant value;
        data->Invoke(id, IID_IExportObjData, 0, DISPATCH_PROPERTYGET, &params, &value, nullptr, nullptr);
        return value;
    }
    // Accepts VT_I4 without converting other types, so a property that is missing or of another
    // type reads as 0, the same as a real zero.
    static LONG ReadLong(IDispatch* data, DISPID id, std::optional<LONG> index = std::nullopt)
    {
        const plat::Variant value = Read(data, id, index);
        return value.Type() == plat::VT_I4 ? value.AsI4() : 0;
    }

    SinkAnswers m_answers;
    RecordingHtmlFace m_html;
    RecordingRtfFace m_rtf;
    RecordingPdfFace m_pdf;
    std::filesystem::path m_imageFolder;
    std::vector<DISPID> m_alsoRead;
    std::vector<ExportCall> m_calls;
    std::vector<ImageFileNameCall> m_imageFileNames;
};

// The definitions from here on need the complete outer class, and as templates they have to stay
// in the header.
template <class Interface, ExportSink Tag>
HRESULT RecordingFace<Interface, Tag>::QueryInterface(REFIID iid, void** out)
{
    return m_outer->QueryInterfaceImpl(iid, out);
}

template <class Interface, ExportSink Tag>
ULONG RecordingFace<Interface, Tag>::AddRef()
{
    return m_outer->AddRefImpl();
}

template <class Interface, ExportSink Tag>
ULONG RecordingFace<Interface, Tag>::Release()
{
    return m_outer->ReleaseImpl();
}

template <class Interface, ExportSink Tag>
HRESULT RecordingFace<Interface, Tag>::ExportObject(IDispatch* data, LONG kind, LONG phase)
{
    // The tag is a template argument, so the outer object learns which interface was used without
    // any state in the face.
    m_outer->RecordExport(Tag, data, kind, phase);
    return S_OK;
}

template <class Interface, ExportSink Tag>
HRESULT RecordingFace<Interface, Tag>::GetImageFileName(char** path)
{
    // Checked before a name is requested, so a refused call neither records an entry nor uses up a
    // number.
    if (!path) return E_POINTER;
    *path = plat::TaskStrDup(m_outer->NextImageFileName(Tag));
    // The caller receives its own copy of the string. If that allocation fails, the name has
    // already been recorded.
    return *path ? S_OK : E_OUTOFMEMORY;
}

} // namespace exporttest
