#pragma once
// The records a rich-edit control exchanges with its host: character and paragraph
// formats, ranges, streams, format-range requests and notifications. Their layouts are
// fixed (hosts copy them whole between libraries and keep them in their own records), so
// every size is checked below.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

#include <cstdint>

namespace plat {

class GdiContext;

using WORD = uint16_t;
using BYTE = uint8_t;
using SHORT = int16_t;

// ---- character format ------------------------------------------------------------------
// Mask bits: which fields of a CharFormat2 are valid (in) or uniform over the range (out).
enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010,
    CFM_LINK = 0x00000020,
    CFM_WEIGHT = 0x00400000,
    CFM_BACKCOLOR = 0x04000000,
    CFM_CHARSET = 0x08000000,
    CFM_OFFSET = 0x10000000,
    CFM_FACE = 0x20000000,
    CFM_COLOR = 0x40000000,
    CFM_SIZE = 0x80000000,
    CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK | CFM_COLOR,
};
// Effect bits (dwEffects).
enum : DWORD {
    CFE_BOLD = 0x00000001,
    CFE_ITALIC = 0x00000002,
    CFE_UNDERLINE = 0x00000004,
    CFE_STRIKEOUT = 0x00000008,
    CFE_PROTECTED = 0x00000010,
    CFE_LINK = 0x00000020,
    CFE_AUTOCOLOR = 0x40000000, // the text uses the system window-text colour
};
inline constexpr int kFaceNameSize = 32;

// 84 bytes. Sizes are in twips (yHeight 240 = 12 points).
struct CharFormat2 {
    UINT cbSize = sizeof(CharFormat2);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[kFaceNameSize] = {};
    WORD wWeight = 0;
    SHORT sSpacing = 0;
    COLORREF crBackColor = 0;
    LCID lcid = 0;
    DWORD dwReserved = 0;
    SHORT sStyle = 0;
    WORD wKerning = 0;
    BYTE bUnderlineType = 0;
    BYTE bAnimation = 0;
    BYTE bRevAuthor = 0;
    BYTE bReserved1 = 0;
};
static_assert(sizeof(CharFormat2) == 84);

// Where SetCharFormat applies a format (the flags of the classic call).
enum : UINT { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_WORD = 0x0002, SCF_ALL = 0x0004 };

// ---- paragraph format ------------------------------------------------------------------
enum : DWORD {
    PFM_STARTINDENT = 0x00000001,
    PFM_RIGHTINDENT = 0x00000002,
    PFM_OFFSET = 0x00000004,
    PFM_ALIGNMENT = 0x00000008,
    PFM_TABSTOPS = 0x00000010,
    PFM_NUMBERING = 0x00000020,
    PFM_SPACEBEFORE = 0x00000040,
    PFM_SPACEAFTER = 0x00000080,
    PFM_LINESPACING = 0x00000100,
};
enum : WORD { PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4 };
enum : WORD { PFN_BULLET = 1 };
inline constexpr int kMaxTabStops = 32;

// 188 bytes. Indents and spacing in twips; bLineSpacingRule: 0 single, 1 one and a half,
// 2 double, 3 at least dyLineSpacing, 4 exactly dyLineSpacing, 5 dyLineSpacing / 20 lines.
struct ParaFormat2 {
    UINT cbSize = sizeof(ParaFormat2);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[kMaxTabStops] = {};
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    SHORT sStyle = 0;
    BYTE bLineSpacingRule = 0;
    BYTE bOutlineLevel = 0;
    WORD wShadingWeight = 0;
    WORD wShadingStyle = 0;
    WORD wNumberingStart = 0;
    WORD wNumberingStyle = 0;
    WORD wNumberingTab = 0;
    WORD wBorderSpace = 0;
    WORD wBorderWidth = 0;
    WORD wBorders = 0;
};
static_assert(sizeof(ParaFormat2) == 188);

// ---- ranges, streams, format range -----------------------------------------------------
// Character positions; a paragraph break counts one. cpMax -1 means the end of the text;
// cpMin -1 removes the selection.
struct CharRange {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// Stream formats: plain text in the system code page (paragraphs separated by CR LF) or
// RTF; with SFF_SELECTION only the selection is replaced (in) or written (out).
// SFF_FIRSTPARAGRAPH (ours) reads only the first paragraph into any control, as a
// single-line control always does.
enum : UINT { SF_TEXT = 0x0001, SF_RTF = 0x0002, SFF_FIRSTPARAGRAPH = 0x4000, SFF_SELECTION = 0x8000 };

// The error a stream-in keeps when its bytes are not RTF.
inline constexpr DWORD ERROR_INVALID_DATA = 13;

// Reads or writes at most cb bytes at buffer and stores the count done in *done (0 ends
// a stream-in). A non-zero result is an error: the stream stops and keeps it in dwError.
using EditStreamCallback = DWORD (*)(uintptr_t cookie, uint8_t* buffer, LONG cb, LONG* done);
struct EditStream {
    uintptr_t dwCookie = 0;
    DWORD dwError = 0;
    EditStreamCallback pfnCallback = nullptr;
};

// A format-range request: lay the characters out in rc (twips, measured from the origin
// of hdc's logical space) and, when drawing, render them into hdc. hdcTarget is the device
// the text is formatted for (the printer of a preview); layout itself never depends on it.
struct FormatRange {
    GdiContext* hdc = nullptr;
    GdiContext* hdcTarget = nullptr;
    Rect rc;
    Rect rcPage;
    CharRange chrg;
};

// ---- notifications ---------------------------------------------------------------------
// Event mask bits: which notifications the control sends its parent.
enum : DWORD {
    ENM_NONE = 0,
    ENM_CHANGE = 0x00000001,
    ENM_UPDATE = 0x00000002,
    ENM_SCROLL = 0x00000004,
    ENM_KEYEVENTS = 0x00010000,
    ENM_MOUSEEVENTS = 0x00020000,
    ENM_REQUESTRESIZE = 0x00040000,
    ENM_SELCHANGE = 0x00080000,
};
// WM_NOTIFY codes (WM_COMMAND carries EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE).
enum : UINT { EN_REQUESTRESIZE = 0x0701, EN_SELCHANGE = 0x0702 };
// Selection kinds (SelChange::seltyp).
enum : WORD { SEL_EMPTY = 0x0000, SEL_TEXT = 0x0001, SEL_MULTICHAR = 0x0004 };

struct SelChange {
    NMHDR nmhdr;
    CharRange chrg;
    WORD seltyp = 0;
};
// The rectangle the text needs: left, top and right of the formatting rectangle (right
// grows to the text's width when lines do not wrap), bottom = top + content height, in
// the control's client pixels.
struct ReqResize {
    NMHDR nmhdr;
    Rect rc;
};

// ---- modes and options -----------------------------------------------------------------
enum : UINT {
    TM_PLAINTEXT = 1,
    TM_RICHTEXT = 2,
    TM_SINGLELEVELUNDO = 4,
    TM_MULTILEVELUNDO = 8,
    TM_SINGLECODEPAGE = 16,
    TM_MULTICODEPAGE = 32
};
enum : WORD { ECOOP_SET = 1, ECOOP_OR = 2, ECOOP_AND = 3, ECOOP_XOR = 4 };
enum : DWORD { ECO_AUTOWORDSELECTION = 0x00000001 };

// Control styles.
enum : DWORD {
    ES_LEFT = 0x0000,
    ES_MULTILINE = 0x0004,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_NOHIDESEL = 0x0100,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
};

} // namespace plat
