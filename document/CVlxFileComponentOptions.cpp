// Document options and document state accessors: the working mode, the viewing options
// every document of the process shares, the fill-in focus, the setup block, the five
// document strings and the highlight colour dialog.

#include "document/CVlxFileComponent.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Window.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// One set for every document of the process; the designer passes its options in.
struct ViewingOptions {
    BOOL quickView = FALSE;
    BOOL measureLine = TRUE;
    BOOL quickEdit = TRUE;
    BOOL showBackground = TRUE;
    BOOL highlightFillAreas = TRUE;
    // COLORREF keeps blue, green and red from the high byte to the low one, so this is red 255,
    // green 255, blue 128: a light yellow.
    COLORREF highlightColor = 0x0080FFFF;
    // The colour dialog's sixteen custom slots start out light grey; ChooseHighlightColor writes
    // the user's own back here.
    std::array<COLORREF, 16> customColors = [] {
        std::array<COLORREF, 16> colors;
        colors.fill(0xC0C0C0);
        return colors;
    }();
    std::string templateLocation;
};

// Built at the first call and handed out by reference, so a setter called on one document changes
// what the others read.
ViewingOptions& Options()
{
    static ViewingOptions options;
    return options;
}

} // namespace

// A null pointer is accepted here and still gives S_OK, unlike in GetHighlightColor or
// GetEditWindow.
HRESULT CVlxFileComponent::GetWorkingMode(int16_t* mode)
{
    if (mode) *mode = m_state.workingMode;
    return S_OK;
}

// The value is stored unchecked. Painting compares it with 0 and 1: mode 1 leaves out the margin
// lines, and HiddenInMode tests both.
HRESULT CVlxFileComponent::SetWorkingMode(int16_t mode)
{
    m_state.workingMode = mode;
    return S_OK;
}

HRESULT CVlxFileComponent::Reserved24(LONG, LONG, LONG, LONG, LONG) { return S_OK; }

// These getters and the setters below just read and store; no setter repaints a view, so a change
// shows at the next paint.
BOOL CVlxFileComponent::GetQuickView() { return Options().quickView; }
BOOL CVlxFileComponent::GetMeasureLine() { return Options().measureLine; }
BOOL CVlxFileComponent::GetQuickEdit() { return Options().quickEdit; }
BOOL CVlxFileComponent::GetShowBackground() { return Options().showBackground; }
// FillHighlightRect does not read this flag, so a caller that honours it has to test it first.
BOOL CVlxFileComponent::GetHighlightFillAreas() { return Options().highlightFillAreas; }

HRESULT CVlxFileComponent::SetQuickView(BOOL on)
{
    Options().quickView = on;
    return S_OK;
}

HRESULT CVlxFileComponent::SetMeasureLine(BOOL on)
{
    Options().measureLine = on;
    return S_OK;
}

HRESULT CVlxFileComponent::SetQuickEdit(BOOL on)
{
    Options().quickEdit = on;
    return S_OK;
}

HRESULT CVlxFileComponent::SetShowBackground(BOOL on)
{
    Options().showBackground = on;
    return S_OK;
}

HRESULT CVlxFileComponent::SetHighlightFillAreas(BOOL on)
{
    Options().highlightFillAreas = on;
    return S_OK;
}

HRESULT CVlxFileComponent::GetHighlightColor(COLORREF* out)
{
    if (!out) return E_FAIL;
    *out = Options().highlightColor;
    return S_OK;
}

HRESULT CVlxFileComponent::SetHighlightColor(COLORREF colour)
{
    Options().highlightColor = colour;
    return S_OK;
}

// Works on a copy of the shared colours, which changes them for the whole process after OK alone.
HRESULT CVlxFileComponent::ChooseHighlightColor()
{
    ViewingOptions& options = Options();
    // The system colour dialog, centred on the view window (or the screen).
    plat::ColorDialog dialog;
    dialog.owner = m_viewWindow ? m_viewWindow->GetSafeHwnd() : nullptr;
    dialog.color = options.highlightColor;
    // CC_RGBINIT makes the dialog open on the colour set above; without it that colour would be
    // ignored.
    dialog.flags = plat::CC_RGBINIT | plat::CC_ANYCOLOR;
    dialog.customColors = options.customColors;
    // Leaving here on Cancel also drops custom colours defined in the dialog, since both copies
    // back come later.
    if (dialog.DoModal() != plat::IDOK) return E_FAIL;
    options.highlightColor = dialog.color;
    options.customColors = dialog.customColors;
    return S_OK;
}

// Never null, but the pointer goes stale once SetTemplateLocation is called on any document.
const char* CVlxFileComponent::GetTemplateLocation() { return Options().templateLocation.c_str(); }

HRESULT CVlxFileComponent::SetTemplateLocation(const char* folder)
{
    Options().templateLocation = folder ? folder : "";
    return S_OK;
}

// Margins and fill-out mode belong to this document, not to the shared set above.
BOOL CVlxFileComponent::GetShowMargins() { return m_showMargins; }

HRESULT CVlxFileComponent::SetShowMargins(BOOL on)
{
    m_showMargins = on;
    return S_OK;
}

BOOL CVlxFileComponent::GetFillOutMode() { return m_fillOutMode; }

HRESULT CVlxFileComponent::SetFillOutMode(BOOL on)
{
    m_fillOutMode = on;
    return S_OK;
}

// Either pointer may be null, but not both.
HRESULT CVlxFileComponent::GetFocusField(LONG* objectId, LONG* second)
{
    if (!objectId && !second) return E_FAIL;
    if (objectId) *objectId = m_focusField[0];
    if (second) *second = m_focusField[1];
    return S_OK;
}

// MoveFillField searches the current page for the first id and takes 0 as no focus, so passing 0,
// 0 clears it.
HRESULT CVlxFileComponent::SetFocusField(LONG objectId, LONG second)
{
    m_focusField[0] = objectId;
    m_focusField[1] = second;
    return S_OK;
}

HRESULT CVlxFileComponent::GetEditWindow(plat::HWND* out)
{
    if (!out) return E_FAIL;
    *out = m_editWindow;
    return S_OK;
}

// The handle is kept as given. The window may be destroyed meanwhile, which is why
// EnsureEditVisible and MoveFillField ask IsWindow before using it.
HRESULT CVlxFileComponent::SetEditWindow(plat::HWND window)
{
    m_editWindow = window;
    return S_OK;
}

HRESULT CVlxFileComponent::GetOleItemList(VlxOleItemList** out)
{
    if (!out) return E_FAIL;
    *out = m_oleItemList;
    return S_OK;
}

HRESULT CVlxFileComponent::SetOleItemList(VlxOleItemList* list)
{
    m_oleItemList = list;
    return S_OK;
}

// The caller's buffer must have room for sizeof(m_state.setup) bytes; no size is passed to check
// against.
HRESULT CVlxFileComponent::GetDocSetup(void* out64)
{
    if (!out64) return E_FAIL;
    std::memcpy(out64, &m_state.setup, sizeof(m_state.setup));
    return S_OK;
}

// Replaces the whole block, including the version GetDocVersion reports. To change one field,
// fetch the block with GetDocSetup, edit it and pass it back.
HRESULT CVlxFileComponent::SetDocSetup(const void* in64)
{
    if (!in64) return E_FAIL;
    std::memcpy(&m_state.setup, in64, sizeof(m_state.setup));
    return S_OK;
}

// Each pointer refers to the stored string and holds until that string is set again.
const char* CVlxFileComponent::GetDocString1() { return m_state.docStrings[0].c_str(); }
const char* CVlxFileComponent::GetDocString2() { return m_state.docStrings[1].c_str(); }
const char* CVlxFileComponent::GetDocString3() { return m_state.docStrings[2].c_str(); }
const char* CVlxFileComponent::GetDocString4() { return m_state.docStrings[3].c_str(); }
const char* CVlxFileComponent::GetDocString5() { return m_state.docStrings[4].c_str(); }

// The index counts from 0 and is not checked; the five wrappers below pass 0 to 4. Null text
// empties the string.
HRESULT CVlxFileComponent::SetDocString(int index, const char* text)
{
    std::string& target = m_state.docStrings[static_cast<size_t>(index)];
    target = text ? text : "";
    // The length is kept beside the string and has to change with it. It counts bytes without the
    // closing zero: "abc" gives 3.
    m_state.docStringLengths[static_cast<size_t>(index)] = static_cast<int32_t>(target.size());
    return S_OK;
}

HRESULT CVlxFileComponent::SetDocString1(const char* text) { return SetDocString(0, text); }
HRESULT CVlxFileComponent::SetDocString2(const char* text) { return SetDocString(1, text); }
HRESULT CVlxFileComponent::SetDocString3(const char* text) { return SetDocString(2, text); }
HRESULT CVlxFileComponent::SetDocString4(const char* text) { return SetDocString(3, text); }
HRESULT CVlxFileComponent::SetDocString5(const char* text) { return SetDocString(4, text); }
