#include "objects/text/FieldValue.h"

#include "common/RichTextWnd.h"
#include "common/RichTextWndKey.h"
#include "common/TypedNumber.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/text/CVlxComboObjCo.h"
#include "objects/text/CVlxTextObjCo.h"
#include "objects/text/LazyRichTextWnd.h"
#include "platform/com/Dispatch.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/DatePicture.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <string_view>

namespace {

// The box waits until the editor is gone and the move that closed it is over.
void TellLater(const std::string& message, const char* title)
{
    const std::string caption = title ? title : "";
    QMetaObject::invokeMethod(
        qApp, [message, caption] { plat::MessageBox(nullptr, message, caption, plat::MB_OK | plat::MB_ICONWARNING); },
        Qt::QueuedConnection);
}

// A guess would store a number the user never meant without a word: the field keeps its
// value.
void RefuseTypedNumber(const std::string& typed, const char* title)
{
    TellLater("\"" + typed + "\" is not a number this field can read. The field keeps its value.", title);
}

// A field without a number format that formulas compute with still holds plain text when it
// is no number: the value is kept as typed, but the user learns at once that the formulas
// will not take it for the number it may look like.
void WarnTypedText(const std::string& typed, const char* title)
{
    TellLater("\"" + typed + "\" is not a number. Formulas that calculate with this field will not read it as one.",
              title);
}

// A number written the way stored numbers are, which formulas read as that number in any
// language ("3.14" typed in German).
bool IsStoredNumber(const std::string& text) { return ReadTypedNumber(text, QLocale::c()) == text; }

// A combo box's own items are stored as the designer wrote them: they were chosen, not typed.
bool IsComboItem(IObjComponent* core, const std::string& text)
{
    if (core->GetKind() != kKindCombo) return false;
    ComboItemList* items = nullptr;
    return SUCCEEDED(static_cast<CVlxComboObjCo*>(core)->GetItemList(&items)) && items &&
           std::find(items->begin(), items->end(), text) != items->end();
}

constexpr uint32_t kDefaultLineSpacing = 0xFFFFFFFF;
constexpr int32_t kTextColumn = 0;

plat::HWND FrameWindow(IFileComponent* document)
{
    plat::Window* frame = nullptr;
    document->GetFrameWindow(&frame);
    // A document without a frame (printing without a view) parents its renderers to the
    // desktop, as labels do; without a parent no renderer is made and no value is drawn.
    return frame && frame->GetSafeHwnd() ? frame->GetSafeHwnd() : plat::GetDesktopWindow();
}

// Makes the renderer's window again unless it was last loaded from key; true when the
// renderer is ready to draw. loaded tells whether the window is new.
template <typename Create>
bool KeepOrCreate(CRichTextWnd& renderer, const RichTextWndKey& key, double zoom, LazyRichTextWnd& editor,
                  const Create& create, bool* loaded)
{
    *loaded = !renderer.IsLoadedFrom(key.Bytes());
    if (!*loaded) return true;
    renderer.DestroyWindow();
    renderer.SetZoom(zoom);
    plat::CharFormat2 format;
    editor.GetDefaultFormat(&format);
    renderer.SetDefaultFormat(&format);
    if (!create(renderer)) return false;
    renderer.SetLoadedFrom(key.Bytes());
    return true;
}

// The settings both renderers are made with.
RichTextWndKey RendererKey(LazyRichTextWnd& editor, const TextFormat& format, const plat::Rect& pixels,
                           plat::HWND parent, double zoom)
{
    plat::CharFormat2 defaultFormat;
    editor.GetDefaultFormat(&defaultFormat);
    RichTextWndKey key;
    key.Add(defaultFormat).Add(format.multiLine).Add(ShownVAlign(format)).Add(ShownHAlign(format));
    key.Add(format.bullet).Add(format.lineSpacing).Add(pixels.Width()).Add(pixels.Height()).Add(parent).Add(zoom);
    return key;
}

// Printing draws through the object's own RTF block, which takes the value as its text.
void DrawPrinted(plat::DeviceContext* dc, IFileComponent* document, ITextObject* object, const TextFormat& format,
                 const FieldValueWindows& windows, const plat::Rect& textRect, const std::string& value)
{
    plat::Rect device = textRect;
    dc->LPtoDP(&device);
    if (device.IsEmpty()) return;
    const int printerDpi = dc->m_hAttribDC ? dc->m_hAttribDC->GetDeviceCaps(plat::LOGPIXELSY) : 0;
    const int screenDpi = plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::LOGPIXELSY);
    const double zoom = printerDpi > 0 && screenDpi > 0 ? static_cast<double>(printerDpi) / screenDpi : 1.0;
    const plat::HWND parent = FrameWindow(document);
    RichTextWndKey key = RendererKey(windows.editor, format, device, parent, zoom);
    key.AddPrintDevice(*dc);
    const std::string settings = key.Bytes();
    CRichTextWnd& print = windows.print();
    // The value goes into the block the renderer holds when the last value printed is still
    // the object's: then the new block differs from the held one only in its text.
    const bool overHeldBlock = print.IsLoadedFrom(RichTextWndKey(key).AddBlock(*object->GetRtfHandle()).Bytes());
    object->SetText(value.c_str());
    key.AddBlock(*object->GetRtfHandle());
    // Printing a record set per page changes only the text: the window stays and reloads it.
    const bool reload = !print.IsLoadedFrom(key.Bytes()) && print.IsLoadedWith(settings);
    if (reload) print.SetLoadedFrom(key.Bytes());
    bool loaded = false;
    const auto create = [&](CRichTextWnd& renderer) {
        RichTextCreateInfo info;
        info.rect = device;
        info.parent = parent;
        info.id = kPrintRendererId;
        info.renderOnly = 1;
        info.multiLine = format.multiLine;
        info.source = nullptr;
        info.vAlign = 1;
        info.hAlign = 1;
        info.bullet = 0;
        info.lineSpacing = kDefaultLineSpacing;
        return renderer.CreateFromRtf(info);
    };
    if (!KeepOrCreate(print, key, zoom, windows.editor, create, &loaded)) return;
    // A kept renderer still holds the laid-out text.
    print.DrawWithSelection(dc, device.left, device.top, device.right + 1, device.bottom + 1,
                            loaded || reload ? *object->GetRtfHandle() : nullptr, ShownVAlign(format),
                            ShownHAlign(format), format.bullet, static_cast<long>(format.lineSpacing),
                            reload && overHeldBlock ? &value : nullptr);
}

void DrawOnScreen(plat::DeviceContext* dc, IFileComponent* document, const TextFormat& format,
                  const FieldValueWindows& windows, const plat::Rect& textRect, const std::string& value)
{
    LONG corners[4] = {textRect.left, textRect.top, textRect.right, textRect.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    const plat::Rect client{corners[0], corners[1], corners[2], corners[3]};
    if (client.IsEmpty()) return;
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
    const plat::HWND parent = FrameWindow(document);
    RichTextWndKey key = RendererKey(windows.editor, format, client, parent, zoom);
    const std::string settings = key.Bytes();
    key.Add(std::string_view(value));
    RichTextCreateInfo info;
    // As wide as the rectangle it is drawn into below, whose right edge is exclusive: a
    // renderer laid out narrower lays a wrapping text out again at that width for every
    // drawing, and back after it.
    info.rect = plat::Rect(client.left, client.top, client.right + 1, client.bottom);
    info.parent = parent;
    info.id = kScreenRendererId;
    info.renderOnly = 1;
    info.multiLine = format.multiLine;
    info.source = value.c_str();
    info.vAlign = ShownVAlign(format);
    info.hAlign = ShownHAlign(format);
    info.bullet = format.bullet;
    info.lineSpacing = format.lineSpacing;
    // A table column draws one value per row through one renderer: when only the text
    // changed, the window stays and takes the new text.
    CRichTextWnd& screen = windows.screen();
    if (!screen.IsLoadedFrom(key.Bytes()) && screen.IsLoadedWith(settings) && screen.ReplaceText(info))
        screen.SetLoadedFrom(key.Bytes());
    bool loaded = false;
    const auto create = [&](CRichTextWnd& renderer) { return renderer.CreateFromText(info); };
    if (!KeepOrCreate(screen, key, zoom, windows.editor, create, &loaded)) return;
    screen.Draw(dc, client.left, client.top, client.right + 1, client.bottom + 1, nullptr, ShownVAlign(format),
                ShownHAlign(format), format.bullet, static_cast<long>(format.lineSpacing));
}

} // namespace

std::string ReadFieldValue(IFileComponent* document, IUnknown* object, LONG record)
{
    if (!document) return {};
    char* text = nullptr;
    std::string value;
    if (SUCCEEDED(document->GetFieldText(object, record, &text)) && text) value = text;
    plat::TaskMemFree(text);
    return value;
}

std::string FormatFieldValue(IFileComponent* document, const NumberFormat& format, std::string value)
{
    if (!document) return value;
    std::string formatted = value;
    if (SUCCEEDED(document->FormatNumberText(&formatted, &format))) return formatted;
    return value;
}

std::string ShownFieldValue(IFileComponent* document, IObjComponent* field, const NumberFormat& format)
{
    return FormatFieldValue(document, format, ReadFieldValue(document, field, field->GetColumnRecordIndex()));
}

HRESULT RegisterFieldColumn(IFileComponent* document, IObjComponent* field)
{
    int16_t mode = 0;
    if (!document || FAILED(document->GetWorkingMode(&mode)) || mode != 0) return S_OK;
    IDBStructure* database = nullptr;
    document->GetDBComponent(&database);
    if (!database) return S_OK;
    LONG key[2] = {};
    field->GetFieldKey(key);
    database->AddColumn(kTextColumn, key[0], key[1], field->GetTitle());
    return S_OK;
}

HRESULT UnregisterFieldColumn(IFileComponent* document, IObjComponent* field)
{
    if (!document || field->GetDetached()) return E_FAIL;
    IDBStructure* database = nullptr;
    document->GetDBComponent(&database);
    if (database) {
        LONG key[2] = {};
        field->GetFieldKey(key);
        database->DeleteColumn(key[0], key[1]);
    }
    return S_OK;
}

void DrawFieldValue(plat::DeviceContext* dc, IFileComponent* document, ITextObject* object, const TextFormat& format,
                    const FieldValueWindows& windows, const plat::Rect& textRect, const std::string& value)
{
    if (!dc || !document || !object || value.empty()) return;
    if (dc->IsPrinting()) DrawPrinted(dc, document, object, format, windows, textRect, value);
    else DrawOnScreen(dc, document, format, windows, textRect, value);
}

void OnFieldEditorOpened(uintptr_t field, uintptr_t) { reinterpret_cast<IObjComponent*>(field)->ShowPrompt(FALSE); }

void OnFieldEditorClosed(uintptr_t field, uintptr_t)
{
    auto* core = reinterpret_cast<IObjComponent*>(field);
    auto* text = static_cast<CVlxTextObjCo*>(core);
    std::string value;
    if (SUCCEEDED(text->GetText(&value))) {
        const NumberFormat& format = text->Format().number;
        const bool readAsNumber = !format.numericFlag && FormulasReadAsNumber(text->Document(), core);
        if (IsComboItem(core, value)) {
            core->SetFieldValue(value.c_str());
        } else if (const std::optional<std::string> stored = TypedFieldValue(value, format, readAsNumber)) {
            core->SetFieldValue(stored->c_str());
            if (readAsNumber && !ReadTypedNumber(value, plat::SystemQLocale()) && !IsStoredNumber(value))
                WarnTypedText(value, core->GetTitle());
        } else {
            RefuseTypedNumber(value, core->GetTitle());
        }
    }
    core->ShowPrompt(TRUE);
}

bool FormulasReadAsNumber(IFileComponent* document, IObjComponent* field)
{
    if (!document || !field) return false;
    plat::DispatchDriver formulas(document->GetFormulaDispatch());
    if (!formulas) return false;
    LONG key[2] = {};
    field->GetFieldKey(key);
    plat::Variant result;
    return SUCCEEDED(formulas.Call(DISPID_FML_READSFIELDASNUMBER,
                                   {plat::Variant::I4(key[0]), plat::Variant::I4(key[1])}, &result)) &&
           result.AsBool();
}

std::optional<std::string> TypedFieldValue(const std::string& typed, const NumberFormat& format, bool readAsNumber)
{
    if (format.numericFlag) return ReadTypedNumber(typed, plat::SystemQLocale());
    if (!readAsNumber) return typed;
    // Text that is a number in the user's language is kept as the number it is; any other
    // text (a name, a code such as 1.2.3) stays as typed.
    return ReadTypedNumber(typed, plat::SystemQLocale()).value_or(typed);
}

std::string FieldEditText(const std::string& stored, const NumberFormat& format, bool readAsNumber)
{
    return format.numericFlag || readAsNumber ? TypedNumberText(stored, plat::SystemQLocale()) : stored;
}
