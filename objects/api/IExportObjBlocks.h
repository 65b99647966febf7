#pragma once
// IExportObjBlocks: the direct way into the export data object for a filler that hands over
// many items, such as an add-in describing its cells one call at a time. One SetItemBlocks
// writes the words the automation puts of the same properties write, with the same rules,
// so a filter cannot tell which way an item came; objects that lack the interface are
// filled through IExportObjData.

#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ComBase.h"

#include <optional>
#include <string>

// {A5B5122D-1CD4-4D5B-904D-0F47CB3C94CC}
inline const IID IID_IExportObjBlocks = {0xA5B5122D, 0x1CD4, 0x4D5B, {0x90, 0x4D, 0x0F, 0x47, 0xCB, 0x3C, 0x94, 0xCC}};

// What one item hands over; a null pointer or an empty optional leaves its words alone.
struct ExportItemBlocks {
    // RectLeft, RectTop, RectWidth and RectHeight (the right and bottom edges, as those puts
    // take them), RectBorderDraw, RectRounded (the corner bits) and RectRoundHeight.
    const RectBlock* rect = nullptr;
    // RectBorderColor, RectBorderStyle and RectBorderWidth.
    const LineStyleBlock* line = nullptr;
    // RectBackgroundColor, RectForegroundColor and RectForegroundPattern.
    const FillBlock* fill = nullptr;
    // TextBullets, TextColor, TextHAlign, TextVAlign, TextMultiLine, TextLineSpacing and the
    // four text margins.
    const TextFormat* format = nullptr;
    const std::string* rtf = nullptr; // TextRtfString
    std::optional<LONG> combItemCount;
    std::optional<LONG> addinsObjectId;
};

struct IExportObjBlocks : IUnknown {
    virtual HRESULT SetItemBlocks(const ExportItemBlocks* blocks) = 0; // 3: E_POINTER for null
    virtual LONG GetCombItemCount() = 0;                               // 4: as CombItemCount answers
    virtual LONG GetAddinsObjectId() = 0;                              // 5: as AddinsObjectID answers
};
