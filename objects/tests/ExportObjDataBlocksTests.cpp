// The export data object's direct item interface against its automation puts: the same
// item written both ways leaves two objects a filter cannot tell apart.
#include "objects/ExportObjData.h"
#include "objects/tests/ObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

using plat::Variant;

// An object as an earlier item left it: rounding on with corners 5, a text format and
// rich text of its own, counts set.
plat::ComPtr<CExportObjData> EarlierItem()
{
    auto data = NewObject<CExportObjData>();
    RectData& rect = data->Rect();
    // The start values are mostly ones the cases do not use, so a field that one of the two write
    // paths touches and the other leaves alone shows up as a difference.
    rect.rect = RectBlock{10, 20, 30, 40, 15, 1, kCornerTopLeft | kCornerBottomLeft, 77, 88, {}, 1};
    rect.line = LineStyleBlock{26, 1, 0x123456, 5};
    rect.fill = FillBlock{0x111111, 0x222222, 3};
    TextFormat& format = data->Format();
    format.bullet = 1;
    format.textColour = 0x0000FF;
    format.hAlign = kTextAlignRight;
    format.vAlign = kTextAlignBottom;
    format.multiLine = 1;
    format.lineSpacing = 360;
    format.marginLeft = format.marginTop = format.marginRight = format.marginBottom = 50;
    data->RtfText() = "{\\rtf1 old}";
    data->CombItemCount() = 3;
    data->AddinsObjectId() = 2;
    return data;
}

// The puts an item stands for, made through automation.
void PutItem(CExportObjData* data, const ExportItemBlocks& item)
{
    // A null pointer or an empty optional means that this part is not in the item: nothing is put
    // and the earlier value stays. SetItemBlocks has to treat absent parts the same way for the
    // comparison to hold.
    plat::DispatchDriver driver(data);
    // A failed ASSERT inside the lambda returns from the lambda alone, so the remaining puts still
    // run and report their own failures.
    const auto put = [&driver](DISPID id, long value) {
        // The cast keeps the low 32 bits, so a colour of 0xFFFFFFFF travels as -1 and has to be
        // stored with the same bits.
        ASSERT_EQ(driver.SetProperty(id, Variant::I4(static_cast<int32_t>(value))), S_OK) << "dispid " << id;
    };
    if (const RectBlock* r = item.rect) {
        put(DISPID_EOD_RECTLEFT, r->left);
        // Width and height puts take the far edge, not the extent, so right and bottom go in
        // unchanged.
        put(DISPID_EOD_RECTTOP, r->top);
        put(DISPID_EOD_RECTWIDTH, r->right);
        put(DISPID_EOD_RECTHEIGHT, r->bottom);
        put(DISPID_EOD_RECTBORDERDRAW, static_cast<long>(r->sides));
        // There is no put for the rounding flag, because it follows from the corners: 9 turns it
        // on even though that case's block says 0, and 0 turns it off even though the square
        // cell's block says 1.
        put(DISPID_EOD_RECTROUNDED, static_cast<long>(r->corners));
        put(DISPID_EOD_RECTROUNDHEIGHT, r->radiusY);
    }
    // The block's fourth value has no put, so after either write path it must still be the 5 of
    // the earlier item.
    if (const LineStyleBlock* l = item.line) {
        put(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(l->colour));
        put(DISPID_EOD_RECTBORDERSTYLE, l->dashStyle);
        put(DISPID_EOD_RECTBORDERWIDTH, l->width);
    }
    if (const FillBlock* f = item.fill) {
        put(DISPID_EOD_RECTBACKGROUNDCOLOR, f->background);
        put(DISPID_EOD_RECTFOREGROUNDCOLOR, static_cast<long>(f->foreground));
        put(DISPID_EOD_RECTFOREGROUNDPATTERN, f->pattern);
    }
    if (const TextFormat* t = item.format) {
        put(DISPID_EOD_TEXTBULLETS, t->bullet);
        put(DISPID_EOD_TEXTCOLOR, static_cast<long>(t->textColour));
        put(DISPID_EOD_TEXTHALIGN, t->hAlign);
        put(DISPID_EOD_TEXTVALIGN, t->vAlign);
        put(DISPID_EOD_TEXTMULTILINE, t->multiLine);
        put(DISPID_EOD_TEXTLINESPACING, static_cast<long>(t->lineSpacing));
        put(DISPID_EOD_TEXTMARGINLEFT, t->marginLeft);
        put(DISPID_EOD_TEXTMARGINTOP, t->marginTop);
        put(DISPID_EOD_TEXTMARGINRIGHT, t->marginRight);
        put(DISPID_EOD_TEXTMARGINBOTTOM, t->marginBottom);
    }
    // The pointer is tested, not the text, so an empty string is still put and replaces the old
    // rich text.
    if (item.rtf) {
        ASSERT_EQ(driver.SetProperty(DISPID_EOD_TEXTRTFSTRING, Variant::Str(*item.rtf)), S_OK);
    }
    // The optional is tested for presence, so a count of 0 is put like any other number.
    if (item.combItemCount) put(DISPID_EOD_COMBITEMCOUNT, *item.combItemCount);
    if (item.addinsObjectId) put(DISPID_EOD_ADDINSOBJECTID, *item.addinsObjectId);
}

// Every property a filter can read without an index, as "id=type:value".
std::string Readable(CExportObjData* data)
{
    plat::DispatchDriver driver(data);
    std::string shown;
    // Plain counting works because these identifiers run without a gap. The indexed members come
    // after DISPID_EOD_ROTATINGANGLE and are left out.
    for (DISPID id = DISPID_EOD_RECTLEFT; id <= DISPID_EOD_ROTATINGANGLE; ++id) {
        Variant value;
        Variant text;
        // A failed read or conversion becomes a "=?" line instead of ending the loop, so a
        // property that fails on one object alone still makes the two texts differ.
        if (FAILED(driver.Invoke(id, DISPATCH_PROPERTYGET, {}, &value)) ||
            FAILED(value.ChangeType(plat::VT_BSTR, &text)))
            shown += std::to_string(id) + "=?\n";
        else shown += std::to_string(id) + "=" + std::to_string(value.Type()) + ":" + text.AsStr() + "\n";
    }
    return shown;
}

TEST(ExportObjDataBlocks, AnItemWrittenInOneCallEqualsItsAutomationPuts)
{
    TextFormat format;
    format.bullet = 2;
    format.textColour = 0xFFFFFFFF;
    format.hAlign = kTextAlignJustify;
    format.vAlign = 7; // kept as given, like the put
    format.multiLine = 0;
    format.lineSpacing = 0x02000168; // rule in the high byte
    format.marginLeft = -5;
    format.marginTop = 0;
    format.marginRight = 1 << 30;
    format.marginBottom = 12;
    format.reserved16 = 99; // not part of an item: stays as the earlier item left it
    const std::string rtf = "{\\rtf1 Q}";
    const std::string noRtf;

    // The blocks are handed over when withBoxes is set, so the empty ones in the text and count
    // rows are fillers and write nothing.
    struct Case {
        const char* name;
        RectBlock rect;
        LineStyleBlock line;
        FillBlock fill;
        bool withBoxes;
        bool withText;
        const std::string* rtf;
        std::optional<LONG> count;
        std::optional<LONG> id;
    };
    const Case cases[] = {
        // Corners 0 switch rounding off and keep the earlier corner bits.
        {"square cell",
         {400, 0, 800, 400, 15, 1, 0, 254, 254, {}, 0},
         {13, 0, 0x808080, 3},
         {0x808080, 0xFFFFFF, 16},
         true,
         false,
         nullptr,
         {},
         6},
        {"lowered rounded box",
         {-800, 200, -1200, 100, 11, 0, 9, 300, 1, {1, 2, 3, 4}, 0},
         {1, 2, 0xFFFFFFFF, 27},
         {0xFFFFFFFF, kNoBackground, 0},
         true,
         false,
         nullptr,
         {},
         6},
        {"text of a cell", {0, 0, 1, 1, 0, 1, 15, 0, 0, {}, 1}, {0, 5, 0, 0}, {0, -1, 16}, true, true, &rtf, {}, 6},
        {"text only, rich text emptied", {}, {}, {}, false, true, &noRtf, {}, {}},
        {"the comb itself",
         {0, 0, 2000, 400, 15, 1, 0, 254, 254, {}, 0},
         {13, 0, 0, 3},
         {0, -2, 16},
         true,
         false,
         nullptr,
         5,
         6},
        {"counts only", {}, {}, {}, false, false, nullptr, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The item merely points at the blocks, the format and the strings; all of them outlive
        // both writes.
        ExportItemBlocks item;
        if (c.withBoxes) {
            item.rect = &c.rect;
            item.line = &c.line;
            item.fill = &c.fill;
        }
        if (c.withText) item.format = &format;
        item.rtf = c.rtf;
        item.combItemCount = c.count;
        item.addinsObjectId = c.id;

        // Both objects are built anew for each case, so nothing carries over from the case before.
        auto direct = EarlierItem();
        auto automated = EarlierItem();
        ASSERT_EQ(direct->SetItemBlocks(&item), S_OK);
        PutItem(automated.Get(), item);

        EXPECT_EQ(Readable(direct.Get()), Readable(automated.Get()));
        // Raw bytes also cover fields that have no property, such as the block's {1, 2, 3, 4} and,
        // in the format below, reserved16. Padding counts too, so both objects have to start out
        // and be written alike.
        EXPECT_EQ(std::memcmp(&direct->Rect(), &automated->Rect(), sizeof(RectData)), 0);
        EXPECT_EQ(std::memcmp(&direct->Format(), &automated->Format(), sizeof(TextFormat)), 0);
        EXPECT_EQ(direct->RtfText(), automated->RtfText());
        // One side reads through the interface's getter and the other through the reference
        // accessor, so the two ways of reading are compared as well.
        EXPECT_EQ(direct->GetCombItemCount(), automated->CombItemCount());
        EXPECT_EQ(direct->GetAddinsObjectId(), automated->AddinsObjectId());
    }
}

TEST(ExportObjDataBlocks, IsAnsweredBySameObjectAndRefusesNoItem)
{
    auto data = NewObject<CExportObjData>();
    plat::ComPtr<IExportObjBlocks> blocks = data.As<IExportObjBlocks>(IID_IExportObjBlocks);
    ASSERT_TRUE(blocks);
    // COM identity: asking any interface of an object for IUnknown must give the same pointer,
    // which shows that the block interface is not a separate helper object.
    plat::ComPtr<IUnknown> back = blocks.As<IUnknown>(IID_IUnknown);
    plat::ComPtr<IUnknown> identity = data.As<IUnknown>(IID_IUnknown);
    EXPECT_EQ(back.Get(), identity.Get());
    EXPECT_EQ(blocks->SetItemBlocks(nullptr), E_POINTER);
    // -1 has to come back as a plain value, since the getter returns the count itself and has no
    // separate error result.
    data->CombItemCount() = -1;
    data->AddinsObjectId() = 4;
    EXPECT_EQ(blocks->GetCombItemCount(), -1);
    EXPECT_EQ(blocks->GetAddinsObjectId(), 4);
}

} // namespace
