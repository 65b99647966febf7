#pragma once
// ITextObject: the format block, plain text, RTF block and font state of a text object
// (the text base, label, edit field, combo box and add-in text objects).

#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"

#include <string>

class CRichTextWnd;
struct FaceRecord;

// ApplyFormat flags: which attribute of the format block is applied to the whole text.
constexpr LONG kApplyFace = 0x1;
constexpr LONG kApplySize = 0x2;
constexpr LONG kApplyBold = 0x4;
constexpr LONG kApplyItalic = 0x8;
constexpr LONG kApplyUnderline = 0x10;
constexpr LONG kApplyStrikeout = 0x20;
constexpr LONG kApplyColour = 0x40;
constexpr LONG kApplyLarger = 0x80;   // every run one point larger
constexpr LONG kApplySmaller = 0x100; // every run one point smaller, never below one point

struct ITextObject : IUnknown {
    virtual HRESULT GetTextFormat(void* out472) = 0;      // 3: TextFormat
    virtual HRESULT SetTextFormat(const void* in472) = 0; // 4
    virtual HRESULT GetText(std::string* out) = 0;        // 5: E_FAIL without text
    virtual HRESULT SetText(const char* text) = 0;        // 6
    virtual HRESULT GetTextModel(void** out) = 0;         // 7: address of the legacy-model pointer
    virtual HRESULT GetTextRect(plat::Rect* out) = 0;     // 8: document units
    virtual HRESULT ApplyFormat(LONG flags) = 0;          // 9
    // 10: every pointer may be null; size in half points (0 mixed), bold 2 and colour -1 mixed.
    virtual HRESULT GetFontInfo(FaceRecord* face, LONG* size, BOOL* bold, uint8_t* italic, uint8_t* underline,
                                uint8_t* strikeout, COLORREF* colour) = 0;
    // 11: the address of the object's RTF block handle; the block stays the object's.
    virtual plat::HGLOBAL* GetRtfHandle() = 0;
    virtual HRESULT SetRtfHandle(plat::HGLOBAL block) = 0;  // 12: takes ownership
    virtual HRESULT GetRichTextWnd(CRichTextWnd** out) = 0; // 13: the editor window
};
