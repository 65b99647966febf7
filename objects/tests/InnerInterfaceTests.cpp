// The inner interface object of the add-in hosts: its defaults, shared blocks, the point
// list's single owner, lending by the add-in kind's mask, and its editor.
#include "objects/CInnerInterfaceCo.h"
#include "objects/tests/ExternalRectTestSupport.h"

#include "common/RoundingAndAngles.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "objects/api/IInnerInterface.h"
#include "objects/api/ILineShape.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

namespace {

// The block holds exactly these points, so a test can claim one more than it has. It is movable,
// so its memory has an address only between GlobalLock and GlobalUnlock. The caller owns it until
// SetPoints takes it.
plat::HGLOBAL PointBlock(std::initializer_list<ShapePoint> points)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, points.size() * sizeof(ShapePoint));
    std::memcpy(plat::GlobalLock(block), points.begin(), points.size() * sizeof(ShapePoint));
    plat::GlobalUnlock(block);
    return block;
}

template <class I>
plat::ComPtr<I> Query(IUnknown* object, const IID& iid)
{
    plat::ComPtr<I> face;
    object->QueryInterface(iid, face.PutVoid());
    return face;
}

} // namespace

TEST(InnerInterface, NewExternalRectangleReportsTheRectangleDefaults)
{
    auto host = NewObject<CVlxExternalRectObjCo>();
    auto style = Query<IRectStyle>(static_cast<IDrawObject*>(host.Get()), IID_IRectStyle);
    auto lineFill = Query<ILineFill>(static_cast<IDrawObject*>(host.Get()), IID_ILineFill);
    ASSERT_TRUE(style && lineFill);
    RectData data;
    ASSERT_EQ(style->GetRectData(&data), S_OK);
    EXPECT_EQ(RectOf(style.Get()), (plat::Rect{0, 0, 1, 1}));
    EXPECT_EQ(data.rect.sides, 0x0Fu);
    EXPECT_EQ(style->GetFrameFlag(), 1);
    EXPECT_EQ(data.rect.radiusX, 254);
    EXPECT_EQ(data.rect.radiusY, 254);
    LONG fill[3] = {};
    ASSERT_EQ(lineFill->GetFill(fill), S_OK);
    EXPECT_EQ(fill[0], 0x808080);
    EXPECT_EQ(fill[1], -2);
    EXPECT_EQ(fill[2], 16);
    // Starting at -1 proves that the call writes the two zeros expected below; an array of zeros
    // would pass even if those entries were left alone.
    LONG line[4] = {-1, -1, -1, -1};
    ASSERT_EQ(lineFill->GetLineStyle(line), S_OK);
    EXPECT_EQ(line[0], LineWidthFromIndex(3));
    EXPECT_EQ(line[1], 0);
    EXPECT_EQ(line[2], 0);
    EXPECT_EQ(line[3], 3);
    // The plain rectangle host lends these but has no line style or text of its own.
    EXPECT_FALSE(Query<ILineStyle>(static_cast<IDrawObject*>(host.Get()), IID_ILineStyle));
    EXPECT_FALSE(Query<ITextObject>(static_cast<IDrawObject*>(host.Get()), IID_ITextObject));
    EXPECT_EQ(style->GetRectData(nullptr), E_FAIL);
    EXPECT_EQ(lineFill->SetFill(nullptr), E_FAIL);
}

TEST(InnerInterface, LineStyleAndRectangleAreOneBlockWhicheverInterfaceReachesThem)
{
    auto inner = plat::ComPtr<CInnerInterfaceCo>::Attach(new CInnerInterfaceCo(nullptr));
    IInnerInterface* handle = inner.Get();
    auto lineStyle = Query<ILineStyle>(handle, IID_ILineStyle);
    auto lineFill = Query<ILineFill>(handle, IID_ILineFill);
    auto style = Query<IRectStyle>(handle, IID_IRectStyle);
    ASSERT_TRUE(lineStyle && lineFill && style);
    EXPECT_FALSE(Query<ILineShape>(handle, IID_ILineShape));

    // Four different values, so that two entries swapped on the way would show. They go in through
    // ILineStyle and come back through ILineFill.
    const LONG set[4] = {40, 2, 0x00FF00, 7};
    ASSERT_EQ(lineStyle->SetLineStyle(set), S_OK);
    LONG got[4] = {};
    lineFill->GetLineStyle(got);
    EXPECT_EQ(std::vector<LONG>(got, got + 4), std::vector<LONG>(set, set + 4));

    const plat::Rect r{10, 20, 30, 40};
    style->SetRect(&r);
    RectData data;
    style->GetRectData(&data);
    EXPECT_EQ((plat::Rect{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}), r);
    // The 7 is the fourth value given to SetLineStyle, so this also shows that SetRect has left
    // the line data alone.
    EXPECT_EQ(data.line.widthIndex, 7);

    // The dispatch interface is a handle without members.
    DISPID id = 0;
    const char* name = "Anything";
    EXPECT_EQ(handle->GetIDsOfNames(GUID{}, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(handle->Invoke(1, GUID{}, 0, DISPATCH_PROPERTYGET, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST(InnerInterface, PointListHasOneOwner)
{
    auto inner = plat::ComPtr<CInnerInterfaceCo>::Attach(new CInnerInterfaceCo(nullptr));
    auto points = Query<IPointList>(static_cast<IInnerInterface*>(inner.Get()), IID_IPointList);
    ASSERT_TRUE(points);
    PointListBlock block;
    block.count = 2;
    // Once SetPoints succeeds the inner object owns this memory, so the test does not free it.
    // block.points is kept as a handle value to compare with.
    block.points = PointBlock({{1, 2}, {3, 4}});
    ASSERT_EQ(points->SetPoints(&block), S_OK);
    // Handed over again, the same block is not freed under the object.
    ASSERT_EQ(points->SetPoints(&block), S_OK);
    PointListBlock lent;
    ASSERT_EQ(points->GetPoints(&lent), S_OK);
    EXPECT_EQ(lent.count, 2);
    // GetPoints hands out the object's own handle, not a copy, so the borrower must not free it.
    EXPECT_EQ(lent.points, block.points);

    // A negative count or one the block does not hold takes nothing.
    plat::HGLOBAL small = PointBlock({{5, 6}});
    for (const int32_t count : {-1, 2}) {
        const PointListBlock bad{count, small, {}};
        EXPECT_EQ(points->SetPoints(&bad), E_FAIL);
        points->GetPoints(&lent);
        EXPECT_EQ(lent.points, block.points);
    }
    // A new block replaces (and frees) the old one; the object frees the last one.
    const PointListBlock replacement{1, small, {}};
    ASSERT_EQ(points->SetPoints(&replacement), S_OK);
    points->GetPoints(&lent);
    EXPECT_EQ(lent.count, 1);
    EXPECT_EQ(points->GetPoints(nullptr), E_FAIL);
}

TEST(InnerInterface, LendsOnlyWhatTheAddInKindsMaskAllows)
{
    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    struct Interface {
        const char* name;
        const IID* iid;
    };
    const std::vector<Interface> interfaces = {
        {"IRectStyle", &IID_IRectStyle},     {"ILineFill", &IID_ILineFill},   {"ITextObject", &IID_ITextObject},
        {"ITextEditing", &IID_ITextEditing}, {"ILineStyle", &IID_ILineStyle}, {"IPointList", &IID_IPointList},
        {"ILineShape", &IID_ILineShape},
    };
    struct Case {
        const char* kind;
        const IID* iid;
        // Read by the index of interfaces without a bounds check, so a new interface needs an
        // entry in each row.
        std::vector<bool> lent; // in the order of interfaces
    };
    // 98 is 64 + 32 + 2 and 0x77 is 64 + 32 + 16 + 4 + 2 + 1, so the text mask has all the bits of
    // the bar code mask, and its extra bits add none of the interfaces listed. ITextEditing is
    // lent in all three rows although 98 and 128 share no bit, so it does not hang on one
    // particular bit.
    const std::vector<Case> cases = {
        {"bar code mask 98", &IID_ITestFrameAddIn, {true, true, true, true, false, false, false}},
        {"arrow line mask 128", &IID_ITestArrowAddIn, {false, false, false, true, true, false, false}},
        {"text mask 0x77", &IID_ITestCaptionAddIn, {true, true, true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        auto host = NewFrameHost<CVlxExternalRectObjCo>(*c.iid, document.Get());
        // A host without its add-in lends nothing, so the entries that expect a refusal would pass
        // for the wrong reason.
        ASSERT_NE(host->AddIn(), nullptr) << c.kind;
        for (size_t i = 0; i < interfaces.size(); ++i) {
            SCOPED_TRACE(std::string(c.kind) + ", " + interfaces[i].name);
            plat::ComPtr<IUnknown> lent;
            const HRESULT result = host->QueryAddInInterface(*interfaces[i].iid, lent.PutVoid());
            EXPECT_EQ(result == S_OK, c.lent[i]);
            EXPECT_EQ(lent.Get() != nullptr, c.lent[i]);
        }
    }

    // What is lent is the host's own inner object: the add-in sees the host's rectangle.
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    const plat::Rect r{5, 6, 70, 80};
    // The rectangle is set after the host and its add-in exist, so a copy taken when they were
    // made would not match.
    host->SetRect(&r);
    plat::Rect borrowed;
    ASSERT_EQ(FrameOf(host.Get())->GetBorrowedRect(&borrowed), S_OK);
    EXPECT_EQ(borrowed, r);
}

TEST(InnerInterface, HostWithoutItsAddInLendsNothing)
{
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewFrameHost<CVlxExternalTextObjCo>(IID_ITestFrameAddIn, document.Get());
    ASSERT_EQ(host->AddIn(), nullptr);
    for (const IID* iid : {&IID_ITextEditing, &IID_IRectStyle}) {
        // Starts as something other than null, so the check below proves that a failed query
        // clears the pointer.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(host->QueryAddInInterface(*iid, &out), E_FAIL);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(host->QueryAddInInterface(IID_IRectStyle, nullptr), E_FAIL);
}

namespace {

// A document whose view shows the form at half size.
class HalfSizeDocument : public ExternalRectDocument {
public:
    // viewHost is a member, so it is already built when the constructor body runs.
    HalfSizeDocument() { view = &viewHost; }
    // Integer division drops the half: the text rectangle's 125 becomes 62 and its 475 becomes
    // 237.
    HRESULT DocToClient(LONG* x, LONG* y) override
    {
        if (!x || !y) return E_FAIL;
        *x /= 2;
        *y /= 2;
        return S_OK;
    }
    // Has to agree with DocToClient: a zoom of 0.5 and 2 units to a pixel both describe its
    // halving. Each output may be null.
    HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) override
    {
        if (fitMode) *fitMode = 0;
        if (zoom) *zoom = 0.5;
        if (unitsPerPixel) *unitsPerPixel = 2.0;
        return S_OK;
    }
    rtftest::Host viewHost{600, 400};
};

} // namespace

TEST(InnerInterface, EditorWithoutRectangleOpensOverTheTextRectangleInViewPixels)
{
    auto document = plat::ComPtr<HalfSizeDocument>::Attach(new HalfSizeDocument);
    auto host = NewObject<CVlxExternalTextObjCo>();
    ITextEditing* editing = host.Get();
    plat::Window* out = nullptr;
    EXPECT_EQ(editing->CreateEditor(7, nullptr, nullptr, &out), E_FAIL); // no document
    EXPECT_EQ(editing->BeginEdit(), E_FAIL);

    host->SetDocument(static_cast<IFileComponent*>(document.Get()));
    const plat::Rect r{100, 100, 500, 300}; // text rectangle 125, 125, 475, 275 (margins 25)
    host->SetRect(&r);
    ASSERT_EQ(editing->CreateEditor(7, nullptr, nullptr, &out), S_OK);
    ASSERT_NE(out, nullptr);
    plat::Rect editor;
    plat::Rect view;
    // Both rectangles are in screen coordinates, so the view's corner is subtracted below to get
    // the editor's place within the view.
    plat::GetWindowRect(out->GetSafeHwnd(), &editor);
    plat::GetWindowRect(document->viewHost.GetSafeHwnd(), &view);
    // 62, 62, 237, 137 in pixels, one pixel larger each way and the far edges inclusive.
    EXPECT_EQ(editor.Offsetted(-view.left, -view.top), (plat::Rect{61, 61, 239, 139}));
    EXPECT_EQ(plat::GetDlgCtrlID(out->GetSafeHwnd()), 7);
    out->DestroyWindow();
}
