#pragma once
// The kind interfaces of the Oddments server. Each begins with the IAddInObject block
// (slots 3 to 43); a kind's own slots follow from 44. The bar code's are in IBarCodeAddIn.h.

#include "addins/api/IAddInObject.h"
#include "addins/oddments/api/FormInfoKind.h"
#include "addins/oddments/api/LineKindRecords.h"
#include "common/api/VlxLists.h"

#include <cstdint>
#include <string>
#include <vector>

struct TextFormat;

// {A59A58E0-9CFA-11D4-923B-0080C846FE20}
inline const IID IID_IComboTextAddIn = {0xA59A58E0, 0x9CFA, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {54A699E1-034C-11D5-A43F-0080C846FD9D}
inline const IID IID_IFormInfoAddIn = {0x54A699E1, 0x034C, 0x11D5, {0xA4, 0x3F, 0x00, 0x80, 0xC8, 0x46, 0xFD, 0x9D}};
// {D18D7060-BBB1-11D4-9027-0080C8472923}
inline const IID IID_IReelTextAddIn = {0xD18D7060, 0xBBB1, 0x11D4, {0x90, 0x27, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};
// {9521F280-742C-11D4-923B-0080C846FE20}
inline const IID IID_IArrowLineAddIn = {0x9521F280, 0x742C, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {53390460-8D51-11D4-923B-0080C846FE20}
inline const IID IID_IAnnotationLineAddIn = {
    0x53390460, 0x8D51, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {C878CD00-A043-11D4-9027-0080C8472923}
inline const IID IID_ICircleLineAddIn = {0xC878CD00, 0xA043, 0x11D4, {0x90, 0x27, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};
// {D71EE980-A042-11D4-9027-0080C8472923}
inline const IID IID_IArchLineAddIn = {0xD71EE980, 0xA042, 0x11D4, {0x90, 0x27, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};
// {3DC53480-D740-11D4-9027-0080C8472923}
inline const IID IID_IDBTextAddIn = {0x3DC53480, 0xD740, 0x11D4, {0x90, 0x27, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};
// {AF407681-073B-11D5-A43F-0080C846FD9D}
inline const IID IID_IDateAddIn = {0xAF407681, 0x073B, 0x11D5, {0xA4, 0x3F, 0x00, 0x80, 0xC8, 0x46, 0xFD, 0x9D}};

// The form info: each pointer may be null; every slot fails without the host's core.
struct IFormInfoAddIn : IAddInObject {
    virtual HRESULT GetFormInfoKind(FormInfoKind* out) = 0;      // 44
    virtual HRESULT SetFormInfoKind(const FormInfoKind* in) = 0; // 45
    // 46: also the host's text format; fails without the host's text.
    virtual HRESULT GetFormInfoAttributes(FormInfoKind* kind, TextFormat* textFormat) = 0;
    virtual HRESULT SetFormInfoAttributes(const FormInfoKind* kind, const TextFormat* textFormat) = 0; // 47
};
// The rotated text: attributes is the 184-byte attribute record, points the eight box points.
struct IReelTextAddIn : IAddInObject {
    // 44: every output but text may be null; the angle is truncated to whole degrees.
    virtual HRESULT GetReelTextAttributes(uint8_t* attributes, std::string* text, plat::Point* points, LONG* angle,
                                          LONG* fitText, std::vector<std::string>* lines) = 0;
    virtual HRESULT SetReelTextAttributes(const uint8_t* attributes, const char* text, const plat::Point* points,
                                          LONG angle, LONG fitText) = 0; // 45
    virtual HRESULT GetText(std::string* text) = 0;                      // 46
    virtual LONG GetAngle() = 0;                                         // 47: rounded, halves away from zero
    virtual HRESULT GetOrigin(plat::Point* origin) = 0;                  // 48: box point 0
    virtual LONG GetBoxWidth() = 0;                                      // 49
    virtual LONG GetBoxHeight() = 0;                                     // 50
    virtual BOOL GetFitText() = 0;                                       // 51
};
struct IArrowLineAddIn : IAddInObject {
    virtual HRESULT GetArrowLine(ArrowLineRecord* out) = 0;      // 44
    virtual HRESULT SetArrowLine(const ArrowLineRecord* in) = 0; // 45: pushes the line style to the host
};
struct IAnnotationLineAddIn : IAddInObject {
    virtual HRESULT GetAnnotationLine(AnnotationLineRecord* out) = 0;      // 44
    virtual HRESULT SetAnnotationLine(const AnnotationLineRecord* in) = 0; // 45: pushes the line style to the host
    virtual HRESULT GetPoints(void* outPointList) = 0;                     // 46: the host's PointListBlock, lent
    virtual HRESULT SetPoints(const void* inPointList) = 0;                // 47: handed to the host
};
struct ICircleLineAddIn : IAddInObject {
    // 44: each pointer may be null.
    virtual HRESULT GetCircleAttributes(CircleStyle* style, CircleGeometry* geometry, LONG* subType) = 0;
    // 45: a null style or geometry is left alone; a negative sub-type keeps the sub-type.
    virtual HRESULT SetCircleAttributes(const CircleStyle* style, const CircleGeometry* geometry, LONG subType) = 0;
};
struct IArchLineAddIn : IAddInObject {
    virtual HRESULT GetCurveStyle(CurveStyle* out) = 0;      // 44
    virtual HRESULT SetCurveStyle(const CurveStyle* in) = 0; // 45
    virtual HRESULT GetPoints(void* outPointList) = 0;       // 46: the host's PointListBlock, lent
    virtual HRESULT SetPoints(const void* inPointList) = 0;  // 47: handed to the host
};
// The circle text: the host's line style (4 words), fill (3 words), 472-byte text format,
// rectangle and RTF block, and the 100-byte CircleTextRecord.
struct IDBTextAddIn : IAddInObject {
    // 44: each non-null output gets the host's value; rtf gets the host's own handle.
    virtual HRESULT GetCircleTextAttributes(LONG* lineStyle, LONG* fill, uint8_t* textFormat, plat::Rect* rect,
                                            plat::HGLOBAL* rtf) = 0;
    // 45: each non-null input goes to the host; the host gets a copy of the rtf block.
    virtual HRESULT SetCircleTextAttributes(const LONG* lineStyle, const LONG* fill, const uint8_t* textFormat,
                                            const plat::Rect* rect, plat::HGLOBAL* rtf) = 0;
    virtual HRESULT GetCircleTextLayout(uint8_t* record) = 0;       // 46
    virtual HRESULT SetCircleTextLayout(const uint8_t* record) = 0; // 47
    virtual LONG Reserved48() = 0;                                  // 48
    virtual LONG Reserved49() = 0;                                  // 49
    virtual const char* GetCircleTextOption1() = 0;                 // 50: an empty text
    virtual const char* GetCircleTextOption2() = 0;                 // 51: an empty text
};
// The date: rec is the 101-byte date record, textFormat the host's 472-byte text format.
struct IDateAddIn : IAddInObject {
    virtual HRESULT GetDateFormat(uint8_t* rec) = 0;                                      // 44: null does nothing
    virtual HRESULT SetDateFormat(const uint8_t* rec) = 0;                                // 45: E_FAIL for null
    virtual HRESULT GetDateAttributes(uint8_t* rec, uint8_t* textFormat) = 0;             // 46: each may be null
    virtual HRESULT SetDateAttributes(const uint8_t* rec, const uint8_t* textFormat) = 0; // 47: each may be null
};

// The comb: the host's blocks (line style 16, fill 12, rectangle block 56, text format 472
// bytes; each may be null), its plain text (required) and copies of the 136-byte cells,
// which the caller frees with delete.
struct IComboTextAddIn : IAddInObject {
    virtual HRESULT GetCombStyle(uint8_t* lineStyle, uint8_t* fill, uint8_t* rectBlock, uint8_t* textFormat,
                                 std::string* text, VlxPtrList* cells) = 0; // 44
    virtual HRESULT SetCombStyle(const uint8_t* lineStyle, const uint8_t* fill, const uint8_t* rectBlock,
                                 const uint8_t* textFormat, const std::string* text, VlxPtrList* cells) = 0; // 45
    virtual HRESULT GetCombCells(VlxPtrList* cells) = 0;                                                     // 46
};
