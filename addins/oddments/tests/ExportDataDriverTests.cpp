// The export data driver hands an item over in one call where the data object takes it
// directly, and as the puts of the same properties where it does not.
#include "addins/oddments/CExportDataDriver.h"

#include "platform/com/Object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A data object that records every put and, when direct is set, takes items in one call.
class DriverRecord : public plat::com::ObjectBase, public IExportObjData, public IExportObjBlocks {
public:
    // direct decides whether FindInterface offers IExportObjBlocks, and so which of its two ways
    // the driver can take. Everything else in the object is the same for both.
    explicit DriverRecord(bool direct) : m_direct(direct) {}
    VLX_IUNKNOWN_METHODS

    std::vector<DISPID> order;
    std::map<DISPID, plat::Variant> values;
    // Counts reads as well as puts, so a count of zero proves that no property was touched in
    // either direction.
    int invokes = 0;
    int itemCalls = 0;
    // A shallow copy: its block pointers still refer to the caller's blocks, which have to outlive
    // any look at them.
    ExportItemBlocks lastItem;

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        ++invokes;
        if (flags & DISPATCH_PROPERTYPUT) {
            if (!params || params->args.size() != 1) return DISP_E_BADPARAMCOUNT;
            order.push_back(id);
            values[id] = params->args[0];
            return S_OK;
        }
        if (result) *result = values.count(id) ? values[id] : plat::Variant::I4(0);
        return S_OK;
    }

    HRESULT SetItemBlocks(const ExportItemBlocks* blocks) override
    {
        ++itemCalls;
        lastItem = *blocks;
        return S_OK;
    }
    // These fixed answers differ from what the test's item carries, so a value read back shows
    // whether it came from this interface or from the item.
    LONG GetCombItemCount() override { return 7; }
    LONG GetAddinsObjectId() override { return 2; }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportObjData)
            return static_cast<IExportObjData*>(this);
        if (m_direct && iid == IID_IExportObjBlocks) return static_cast<IExportObjBlocks*>(this);
        return nullptr;
    }

private:
    bool m_direct;
};

TEST(ExportDataDriver, WithoutTheDirectInterfaceAnItemBecomesThePutsOfItsWords)
{
    // Not every field becomes a property: the 1 between 11 and 9 and the 77 after 120 have no put
    // of their own. The count of puts at the end would reveal them if they did.
    const RectBlock rect{-10, 20, 400, 300, 11, 1, 9, 120, 77, {}, 0};
    // The values are compared as signed 32-bit numbers, so the colour 0xFFFFFFFF is expected as
    // -1. The last field, 3, is not put.
    const LineStyleBlock line{13, 2, 0xFFFFFFFF, 3};
    // The colours go out under their own ids: 0x808080 as the foreground, and kNoBackground as the
    // background, where it reads as -2.
    const FillBlock fill{0x808080, kNoBackground, 16};
    TextFormat format;
    format.bullet = 1;
    format.textColour = 0x0000FF;
    format.hAlign = kTextAlignRight;
    format.vAlign = kTextAlignBottom;
    format.multiLine = 1;
    format.lineSpacing = 0x01000168;
    format.marginLeft = 1;
    format.marginTop = 2;
    format.marginRight = 3;
    format.marginBottom = 4;
    const std::string rtf = "{\\rtf1 Q}";
    ExportItemBlocks item{&rect, &line, &fill, &format, &rtf, 5, 6};

    auto record = plat::ComPtr<DriverRecord>::Attach(new DriverRecord(false));
    CExportDataDriver driver(record.Get());
    ASSERT_EQ(driver.SetItem(item), S_OK);
    const std::pair<DISPID, int32_t> expected[] = {
        {DISPID_EOD_RECTLEFT, -10},
        {DISPID_EOD_RECTTOP, 20},
        {DISPID_EOD_RECTWIDTH, 400},
        {DISPID_EOD_RECTHEIGHT, 300},
        {DISPID_EOD_RECTBORDERDRAW, 11},
        {DISPID_EOD_RECTROUNDED, 9},
        {DISPID_EOD_RECTROUNDHEIGHT, 120},
        {DISPID_EOD_RECTBORDERCOLOR, -1},
        {DISPID_EOD_RECTBORDERSTYLE, 2},
        {DISPID_EOD_RECTBORDERWIDTH, 13},
        {DISPID_EOD_RECTBACKGROUNDCOLOR, -2},
        {DISPID_EOD_RECTFOREGROUNDCOLOR, 0x808080},
        {DISPID_EOD_RECTFOREGROUNDPATTERN, 16},
        {DISPID_EOD_TEXTBULLETS, 1},
        {DISPID_EOD_TEXTCOLOR, 0x0000FF},
        {DISPID_EOD_TEXTHALIGN, kTextAlignRight},
        {DISPID_EOD_TEXTVALIGN, kTextAlignBottom},
        {DISPID_EOD_TEXTMULTILINE, 1},
        {DISPID_EOD_TEXTLINESPACING, 0x01000168},
        {DISPID_EOD_TEXTMARGINLEFT, 1},
        {DISPID_EOD_TEXTMARGINTOP, 2},
        {DISPID_EOD_TEXTMARGINRIGHT, 3},
        {DISPID_EOD_TEXTMARGINBOTTOM, 4},
        {DISPID_EOD_COMBITEMCOUNT, 5},
        {DISPID_EOD_ADDINSOBJECTID, 6},
    };
    for (const auto& [id, value] : expected) {
        // Checked before the lookup, since operator[] would add a missing id to values and hide
        // that it was never put.
        ASSERT_TRUE(record->values.count(id)) << "dispid " << id;
        EXPECT_EQ(record->values[id].AsI4(), value) << "dispid " << id;
    }
    EXPECT_EQ(record->values[DISPID_EOD_TEXTRTFSTRING].AsStr(), rtf);
    // 25 numbers and the RTF text make 26 puts. As each expected id was found above, an equal
    // count leaves no room for a repeated or an extra one.
    EXPECT_EQ(record->order.size(), std::size(expected) + 1); // each word once
    // Without the direct interface both values are read back through Invoke, so they are the 5 and
    // 6 that the item has just put.
    EXPECT_EQ(driver.CombItemCount(), 5);
    EXPECT_EQ(driver.AddinsObjectId(), 6);

    // What an item leaves out is not put.
    record->order.clear();
    ExportItemBlocks idOnly;
    idOnly.addinsObjectId = 3;
    ASSERT_EQ(driver.SetItem(idOnly), S_OK);
    EXPECT_EQ(record->order, std::vector<DISPID>{DISPID_EOD_ADDINSOBJECTID});
}

TEST(ExportDataDriver, WithTheDirectInterfaceAnItemIsOneCallAndNothingIsInvoked)
{
    const RectBlock rect{0, 0, 400, 400, 15, 1, 0, 254, 254, {}, 0};
    ExportItemBlocks item;
    item.rect = &rect;
    item.addinsObjectId = 6;
    auto record = plat::ComPtr<DriverRecord>::Attach(new DriverRecord(true));
    CExportDataDriver driver(record.Get());
    ASSERT_EQ(driver.SetItem(item), S_OK);
    // The answers are the interface's 7 and 2. The item carried 6 as its object id, so the driver
    // asks the data object and doesn't repeat what it sent.
    EXPECT_EQ(driver.CombItemCount(), 7);
    EXPECT_EQ(driver.AddinsObjectId(), 2);
    EXPECT_EQ(record->invokes, 0);
    EXPECT_EQ(record->itemCalls, 1);
    // The same address shows that the driver hands the caller's block through without copying it.
    EXPECT_EQ(record->lastItem.rect, &rect);
    EXPECT_EQ(record->lastItem.addinsObjectId, 6);
    EXPECT_FALSE(record->lastItem.line);
}

} // namespace
