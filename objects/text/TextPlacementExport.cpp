// What the text kinds' exports share: their text, a field's value and the vertical place
// of the text, measured in a hidden window of its own (an editor open on the object is
// left alone).
#include "document/api/IFileComponent.h"
#include "objects/ObjectExport.h"
#include "objects/text/CVlxTextObjCo.h"
#include "objects/text/FieldValue.h"
#include "objects/text/TextExportWindow.h"
#include "platform/core/GlobalMemory.h"

#include <optional>
#include <string>
#include <utility>

namespace objexport {

namespace {

constexpr int kPlacementWindowId = 32001;

// Read without asking for the handle: the handle's font summary, read from a new block
// through a converter control of its own, is nothing an export needs.
std::string RtfBytes(const CVlxTextObjCo& object)
{
    // The handle still belongs to the object: it is locked here only long enough to copy the bytes
    // out, and is not freed.
    const plat::HGLOBAL block = object.RtfBlock();
    if (!block) return {};
    const size_t size = plat::GlobalSize(block);
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(block));
    std::string rtf;
    // A block that cannot be locked gives an empty string, the same result as an object with no
    // block.
    if (bytes) rtf.assign(bytes, size);
    plat::GlobalUnlock(block);
    // The block may be longer than its text.
    if (const size_t end = rtf.find('\0'); end != std::string::npos) rtf.resize(end);
    return rtf;
}

} // namespace

void FillText(CVlxTextObjCo& object, CExportObjData& data)
{
    object.GetText(&data.Text());
    data.RtfText() = RtfBytes(object);
}

std::string ObjectRtf(const CVlxTextObjCo& object) { return RtfBytes(object); }

// Takes the text the layout already produced when it is still current, which saves asking the
// object again. With no laid-out text, or with an editor open, the object is asked.
void FillPlainText(CVlxTextObjCo& object, CExportObjData& data, std::optional<std::string> laidOut)
{
    // An open editor's text may be newer than the block the layout read.
    if (laidOut && !object.EditorOpen()) data.Text() = std::move(*laidOut);
    else object.GetText(&data.Text());
}

// This changes the object as well as the export data. The formatted value goes into the object
// with SetText before RtfBytes reads the block, so the RTF sent out is taken after the new value
// was set.
void ApplyFieldValue(CVlxTextObjCo& object, CExportObjData& data)
{
    IFileComponent* document = object.Document();
    IObjComponent* field = static_cast<IObjComponent*>(&object);
    std::string value = ReadFieldValue(document, field, field->GetColumnRecordIndex());
    data.Text() = FormatFieldValue(document, object.Format().number, std::move(value));
    object.SetText(data.Text().c_str());
    data.RtfText() = RtfBytes(object);
}

// Lays the text out in a hidden window the size of the text rectangle and turns the height left
// over into extra top margin. The alignment and paragraph settings come from data.Format(), so
// TextData has to have filled it first. When the window cannot be opened the margin stays as it
// was.
void PlaceTextVertically(CVlxTextObjCo& object, CExportObjData& data, bool field)
{
    plat::Rect textRect;
    object.GetTextRect(&textRect);
    const LONG left = UnitsToPixels(textRect.left);
    const LONG top = UnitsToPixels(textRect.top);
    const LONG right = UnitsToPixels(textRect.right);
    const LONG bottom = UnitsToPixels(textRect.bottom);
    // A rectangle that rounds to no width or height in pixels has no room to lay text out in, so
    // the margin is left alone.
    if (right == left || bottom == top) return;

    double zoom = 1.0;
    if (IFileComponent* document = object.Document()) {
        int16_t fit = 0;
        double unitsPerPixel = 0;
        // The zoom divides the free height below, so a failed query or a value of zero or less
        // falls back to 1.
        if (FAILED(document->GetZoom(&fit, &zoom, &unitsPerPixel)) || zoom <= 0) zoom = 1.0;
    }
    TextExportWindow window;
    window.SetZoom(zoom);
    const plat::Rect pixels(left, top, right + 1, bottom + 1);
    const bool multiLine = object.Format().multiLine != 0;
    const TextExportWindow::Paragraphs paragraphs{data.Format().lineSpacing, data.Format().hAlign, data.Format().vAlign,
                                                  data.Format().bullet};
    bool made = false;
    if (field) {
        CRichTextWnd* editor = nullptr;
        // A field is measured from plain text, which carries no font, so the window borrows the
        // default character format of the object's own editor. Other text brings its formatting in
        // its RTF.
        if (SUCCEEDED(object.GetRichTextWnd(&editor)) && editor) {
            plat::CharFormat2 format;
            editor->GetDefaultFormat(&format);
            window.SetDefaultFormat(&format);
        }
        made = window.OpenText(pixels, kPlacementWindowId, multiLine, data.Text(), paragraphs);
    } else {
        made = window.Open(pixels, kPlacementWindowId, multiLine, RtfBytes(object), paragraphs);
    }
    if (!made) return;
    const TextFormat& format = data.Format();
    // The window works at the document's zoom, so the free height is divided by it before it
    // becomes units. With bottom - top = 100, a laid-out height of 40 and zoom 2, free is 62 and
    // 31 pixels are converted. Text taller than the rectangle gives a negative value, which pulls
    // the margin up.
    const double free = (bottom - top + 2) - window.LaidOutPixels().height();
    const auto n = static_cast<int32_t>(PixelsToUnits(free / zoom));
    if (format.vAlign == kTextAlignBottom) data.Format().marginTop += n;
    else if (format.vAlign == kTextAlignCentre) data.Format().marginTop += n / 2 + (field ? 2 : 0);
}

plat::ComPtr<CExportObjData> TextData(CVlxTextObjCo& object, LONG dx, LONG dy)
{
    auto data = StandardData(object, object.Data(), dx, dy);
    object.GetTextFormat(&data->Format());
    return data;
}

// The value must be in data before the placing, which measures data.Text().
void ShowFieldValue(CVlxTextObjCo& field, CExportObjData& data)
{
    ApplyFieldValue(field, data);
    PlaceTextVertically(field, data, true);
}

void ExportFieldRtf(CVlxTextObjCo& field, IExportRTF* rtf, LONG dx, LONG dy, LONG phase, bool fillIn)
{
    auto data = TextData(field, dx, dy);
    if (fillIn) ShowFieldValue(field, *data.Get());
    // Reads text and RTF from the object again. After a fill-in these come from the value that
    // ApplyFieldValue stored there.
    FillText(field, *data.Get());
    SendRtfText(rtf, data.Get(), field.GetKind(), phase);
}

void ExportFieldPdf(CVlxTextObjCo& field, IUnknown* sink, IExportPDF* pdf, LONG dx, LONG dy, LONG phase, bool fillIn)
{
    auto data = TextData(field, dx, dy);
    Send(pdf, data.Get(), field.GetKind(), phase);
    // The object's data goes out first, before the value is looked up. The value is then sent
    // separately as text lines, and only in a phase that carries content, so other phases leave
    // the object's text unchanged.
    if (fillIn && CarriesContent(phase)) {
        ApplyFieldValue(field, *data.Get());
        ExportTextLinesPdf(sink, data.Get());
    }
}

} // namespace objexport
