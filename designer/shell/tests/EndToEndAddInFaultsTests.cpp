// Faults users met with the add-in objects in the running designer: each kind is drawn with
// the mouse from the add-in bar and then used as a user would.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/LineKindRecords.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/AddInDrawingFixture.h"
#include "designer/view/CSelection.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/CategoryLog.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>

#include <functional>
#include <memory>
#include <string>

namespace addin_faults {

// The add-in bar's type buttons, in their order.
constexpr int kBarCodeType = 0;
constexpr int kRotateTextType = 1;
constexpr int kCircleTextType = 4;
constexpr int kFormInfoType = 7;
constexpr int kCircleType = 8;
constexpr int kCurveType = 9;

constexpr const char* kRepaintCategory = "vellumix.window.repaint";

class EndToEndAddInFaults : public AddInDrawingFixture {
protected:
    void Click(plat::Point at)
    {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Kinds made click by click take a press, a second click and a double click at the end.
    CVlxObjectBase* DrawByClicks(int type, plat::Point from, plat::Point to)
    {
        DrawType(type, from, to);
        if (!OnlyObject()) {
            Click(to);
            Mouse(QEvent::MouseButtonDblClick, to);
            Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        }
        return OnlyObject();
    }
    void OpenPropertiesOf(CVlxObjectBase* object)
    {
        View()->Selection().Add(object, TRUE);
        Main()->RouteCommand(ID_EDIT_PROPERTIES);
    }
    // Draws a type over a rectangle given in document units and returns the only object.
    CVlxObjectBase* DrawTypeAt(int type, const plat::Rect& doc)
    {
        DrawType(type, ClientOf(doc.TopLeft()), ClientOf(doc.BottomRight()));
        return OnlyObject();
    }
    CVlxObjectBase* OnlyObject() const
    {
        const std::vector<CVlxObjectBase*> objects = Objects();
        return objects.size() == 1 ? objects.front() : nullptr;
    }
    template <typename Interface>
    Interface* AddInOf(CVlxObjectBase* object, const IID& iid) const
    {
        auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        if (!external || FAILED(external->GetAddIn(&addIn)) || !addIn) return nullptr;
        plat::ComPtr<Interface> kind;
        addIn->QueryInterface(iid, kind.PutVoid());
        return kind.Get(); // the host keeps the add-in alive
    }
    // Runs script on the object property sheet that opens while action runs; script's
    // answer ends the sheet. Returns whether a sheet was shown.
    bool WithSheetOf(const std::function<void()>& action, const std::function<int(plat::CPropertySheet*)>& script)
    {
        bool shown = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) {
            if (request.kind != "CPropertiesDlg") return int(plat::IDCANCEL);
            shown = true;
            return script(static_cast<plat::CPropertySheet*>(request.dialog));
        });
        action();
        Settle();
        vlxtest::InstallDefaultAnswers();
        return shown;
    }
};

int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& take)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) count += take(image.pixel(x, y)) ? 1 : 0;
    return count;
}

bool Red(QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFF0000u; }
bool Dark(QRgb pixel) { return qGray(pixel) < 128; }

// The first paint of the form's copy in the fill-in test laid the rotated text's lines out
// by opening its editor, which ended the view's editing and repainted the view inside that
// paint, again and again until the stack ran out.
TEST_F(EndToEndAddInFaults, AFormWithARotatedTextEntersTheFillInTestAndPaintsOnce)
{
    ReadyForKeys();
    ASSERT_NE(DrawTypeAt(kRotateTextType, {1000, 1000, 4000, 2000}), nullptr);
    ClickPage(ClientOf({6000, 5000}));

    const vlxtest::CategoryLog log(kRepaintCategory);
    Key(Qt::Key_F5);
    ASSERT_EQ(View()->WorkingMode(), 1);
    QWidget* window = View()->GetWidget()->window();
    window->repaint();
    Settle();
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

// Code 39 of the six digits at the default text size: a frame 1.1 inch tall holds its bars
// and their text once the bars leave the text its room.
TEST_F(EndToEndAddInFaults, ANewBarCodeFitsAFrameJustOverAnInchTall)
{
    const plat::Rect frame{1000, 1000, 6500, 2400};
    ASSERT_NE(DrawTypeAt(kBarCodeType, frame), nullptr);
    ClickPage(ClientOf({8000, 6000}));
    const QImage shown = ViewPicture();
    const QRect area = ClientRectOf(frame);
    EXPECT_GT(Count(shown, area, Dark), 50) << "no bars drawn";
    EXPECT_EQ(Count(shown, area, Red), 0) << "marked as cut off";
}

TEST_F(EndToEndAddInFaults, ADoubleClickOnAnAddInObjectOpensItsPropertySheet)
{
    CVlxObjectBase* barCode = DrawTypeAt(kBarCodeType, {1000, 1000, 6500, 2400});
    ASSERT_NE(barCode, nullptr);
    ClickPage(ClientOf({8000, 6000}));
    const plat::Point on = ClientOf({3750, 1700});
    std::string title;
    const bool shown = WithSheetOf(
        [&] {
            Click(on);
            Mouse(QEvent::MouseButtonDblClick, on);
            Mouse(QEvent::MouseButtonRelease, on, Qt::NoButton);
        },
        [&](plat::CPropertySheet* sheet) {
            title = sheet->GetTitle();
            return int(plat::IDCANCEL);
        });
    ASSERT_TRUE(shown);
    EXPECT_NE(title.find("Bar Code"), std::string::npos) << title;
}

TEST_F(EndToEndAddInFaults, ANewCurvesPatternColourDiffersFromItsFill)
{
    CVlxObjectBase* curve = DrawByClicks(kCurveType, ClientOf({1000, 1000}), ClientOf({4000, 3000}));
    ASSERT_NE(curve, nullptr);
    IArchLineAddIn* addIn = AddInOf<IArchLineAddIn>(curve, IID_IArchLineAddIn);
    ASSERT_NE(addIn, nullptr);
    CurveStyle style;
    ASSERT_EQ(addIn->GetCurveStyle(&style), S_OK);
    // A pattern chosen on the page shows on the fill it keeps.
    EXPECT_NE(style.fillForeground, static_cast<uint32_t>(style.fillBackground));
}

TEST_F(EndToEndAddInFaults, AFormInfoShowsItsNumberInTheDesigner)
{
    const plat::Rect frame{1000, 1000, 4000, 2000};
    ASSERT_NE(DrawTypeAt(kFormInfoType, frame), nullptr);
    ClickPage(ClientOf({8000, 6000}));
    QRect inside = ClientRectOf(frame);
    // Inside its border: the number of the current page.
    inside.adjust(4, 4, -4, -4);
    EXPECT_GT(Count(ViewPicture(), inside, Dark), 5);
}

// Circle, arc, pie and chord come from one button of the add-in bar; each is named after
// what it is, and its property sheet says so.
TEST_F(EndToEndAddInFaults, EachCircleKindsSheetIsTitledWithItsOwnName)
{
    const struct {
        int variant;
        const char* name;
    } kinds[] = {{0, "Circle"}, {1, "Arc"}, {2, "Pie"}, {3, "Chord"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Main()->ImportObjectBar()->TypeWindow().ChooseVariant(kCircleType, kind.variant);
        Settle();
        // Centre, the ends of both axes, and for a part of the ellipse where it starts and ends;
        // the last click completes the shape.
        Main()->ImportObjectBar()->TypeWindow().PickType(kCircleType);
        Settle();
        const plat::Point clicks[] = {{3000, 3000}, {4500, 3000}, {3000, 2000}, {4500, 2500}, {2000, 2500}};
        for (const plat::Point& at : clicks)
            if (!OnlyObject()) Click(ClientOf(at));
        CVlxObjectBase* circle = OnlyObject();
        ASSERT_NE(circle, nullptr);
        ClickPage(ClientOf({8000, 6000}));
        std::string title;
        ASSERT_TRUE(WithSheetOf([&] { OpenPropertiesOf(circle); },
                                [&](plat::CPropertySheet* sheet) {
                                    title = sheet->GetTitle();
                                    return int(plat::IDCANCEL);
                                }));
        // The name, then the identifier that keeps two such objects apart.
        EXPECT_NE(title.find(std::string("\"") + kind.name), std::string::npos) << title;
    }
}

TEST_F(EndToEndAddInFaults, ACircleTextWithoutAnOptionGroupShowsNone)
{
    CVlxObjectBase* circleText = DrawTypeAt(kCircleTextType, {1000, 1000, 4000, 3000});
    ASSERT_NE(circleText, nullptr);
    ClickPage(ClientOf({8000, 6000}));
    std::string group = "<no page>";
    ASSERT_TRUE(WithSheetOf([&] { OpenPropertiesOf(circleText); },
                            [&](plat::CPropertySheet* sheet) {
                                for (int i = 0; i < sheet->GetPageCount(); ++i) {
                                    plat::CPropertyPage* page = sheet->GetPage(i);
                                    if (page->GetCaption() != "CircleText") continue;
                                    sheet->SetActivePage(page);
                                    if (auto* combo = page->GetWidget()->findChild<QComboBox*>(QStringLiteral("1002")))
                                        group = combo->currentText().toStdString();
                                }
                                return int(plat::IDCANCEL);
                            }));
    EXPECT_EQ(group, "(none)");
}

} // namespace addin_faults
