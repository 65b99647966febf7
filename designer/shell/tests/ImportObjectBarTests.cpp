// The add-in object bar over the add-in library component with the test add-in loaded:
// the combo, the type buttons, their data, images and tool tips, picking a type, the
// variants and the more menu, and the layout of the type window.
#include "designer/shell/tests/ImportObjectBarFixture.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "objects/api/testing/TestAddInKinds.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QToolButton>

#include <optional>

namespace {

// The build's class keys with the test add-in registered in a temporary "Objects" folder,
// and the add-in library component loaded from it.
class ImportBarWithTestAddIn : public ImportObjectBarFixture {
protected:
    void SetUp() override
    {
        vlxtest::IsolateUserSettings();
        const std::string keys = vlxtest::MakeTempDir() + "/classes.ini";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), QString::fromStdString(keys)));
        QFile::setPermissions(QString::fromStdString(keys), QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", keys.c_str(), 1);
        plat::ResetRegistryLocations();
        const std::string folder = vlxtest::MakeTempDir() + "/Objects";
        QDir().mkpath(QString::fromStdString(folder));
        const std::string library = folder + "/VlxTestAddIn.so";
        ASSERT_TRUE(QFile::copy(QStringLiteral(VLX_TEST_ADDIN_LIBRARY), QString::fromStdString(library)));
        RegisterLibrary(library);
        m_setting.emplace(folder);
        ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxAnnexlib, IID_IAnnexlib, annexlib.PutVoid()), S_OK);
        LONG count = 0;
        ASSERT_EQ(annexlib->LoadLibraries((folder + "/*.so").c_str(), &count), S_OK);
        ASSERT_EQ(count, 1);
        MakeBar(annexlib.Get());
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        annexlib = {};
        m_setting.reset();
        unsetenv("VLX_CLASS_KEYS_FILE");
        plat::ResetRegistryLocations();
        plat::com::ClassKeysChanged();
    }

    // The colour in the middle of type index's image cell.
    QRgb CellColour(int index) const { return types().ButtonImages().pixel(index * 16 + 8, 7) & 0xFFFFFF; }
    const CExternalObjWnd& types() const { return const_cast<ImportBarWithTestAddIn*>(this)->bar.TypeWindow(); }
    using ImportObjectBarFixture::types;

    plat::ComPtr<IAnnexlib> annexlib;

private:
    std::optional<ScopedAddInFolderSetting> m_setting;
};

QRgb FromColorRef(uint32_t color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF) & 0xFFFFFF; }

TEST_F(ImportBarWithTestAddIn, ShowsTheFirstLibrarysTypesWithTheirDataNamesAndIcons)
{
    QComboBox* combo = bar.Libraries().Combo();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEnabled());
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), kTestKindsLibraryName);
    EXPECT_EQ(commands, std::vector<unsigned>{32790});
    EXPECT_EQ(types().Library(), CLSID_TestKindsLibrary);
    EXPECT_EQ(types().CurrentType(), -1);

    ASSERT_EQ(types().TypeCount(), 3);
    const char* names[] = {"Stamp", "Marker", "Ribbon"};
    // One-variant types keep 0; the marker its three variants and the current one.
    const uint32_t data[] = {
        0, 0x30000u + static_cast<uint32_t>(annexlib->GetCurrentVariant(CLSID_TestKindsLibrary, IID_TestMarkerKind)),
        0};
    const QRgb colours[] = {FromColorRef(kTestStampColor), FromColorRef(kTestMarkerColors[0]),
                            FromColorRef(kTestRibbonColor)};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QAction* button = types().TypeButton(index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->data().toUInt(), 36000u + static_cast<unsigned>(index));
        EXPECT_EQ(button->toolTip(), names[index]);
        EXPECT_EQ(types().ButtonData(index), data[index]);
        EXPECT_EQ(CellColour(index), colours[index]);
        // Only the type with variants has a drop-down arrow.
        auto* widget = qobject_cast<QToolButton*>(types().TypeBar()->widgetForAction(button));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->menu() != nullptr, index == 1);
    }
    EXPECT_EQ(types().ButtonImages().size(), QSize(48, 15));

    // Choosing the library already shown sends nothing.
    Q_EMIT combo->activated(0);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(ImportBarWithTestAddIn, APickedTypeReachesTheViewAsTheToolRecord)
{
    types().TypeButton(2)->trigger();
    EXPECT_TRUE(view.records.empty()); // the pick is posted
    Deliver();
    ASSERT_EQ(view.records.size(), 1u);
    EXPECT_EQ(view.records[0].library, CLSID_TestKindsLibrary);
    EXPECT_EQ(view.records[0].type, IID_TestRibbonKind);
    EXPECT_EQ(view.records[0].reserved, 0);
    EXPECT_EQ(types().CurrentType(), 2);

    // Without an active view the pick still becomes the current type.
    bar.SetViewLookup([] { return plat::HWND{}; });
    types().TypeButton(0)->trigger();
    Deliver();
    EXPECT_EQ(view.records.size(), 1u);
    EXPECT_EQ(types().CurrentType(), 0);
}

TEST_F(ImportBarWithTestAddIn, AChosenVariantUpdatesTheButtonTheComponentAndPicksTheType)
{
    const CExtObjCreateTypeMenu menu = types().VariantMenu(1);
    ASSERT_EQ(menu.rows.size(), 3u);
    EXPECT_EQ(menu.rows[1].text, "Cross");
    EXPECT_GE(menu.itemWidth, 60);

    types().ChooseVariant(1, 2);
    EXPECT_EQ(types().ButtonData(1), 0x30002u);
    EXPECT_EQ(types().TypeButton(1)->toolTip(), "Ring");
    EXPECT_EQ(CellColour(1), FromColorRef(kTestMarkerColors[2]));
    EXPECT_EQ(annexlib->GetCurrentVariant(CLSID_TestKindsLibrary, IID_TestMarkerKind), 2);
    Deliver();
    ASSERT_EQ(view.records.size(), 1u);
    EXPECT_EQ(view.records[0].type, IID_TestMarkerKind);
    EXPECT_TRUE(types().VariantMenu(1).rows[2].ticked);

    // A variant the type does not have changes nothing.
    types().ChooseVariant(1, 3);
    types().ChooseVariant(0, 1);
    Deliver();
    EXPECT_EQ(types().ButtonData(1), 0x30002u);
    EXPECT_EQ(types().ButtonData(0), 0u);
    EXPECT_EQ(view.records.size(), 1u);
}

TEST_F(ImportBarWithTestAddIn, ButtonsThatDoNotFitGoToTheMoreButton)
{
    // The buttons are 23, 35 (drop-down arrow) and 23 pixels wide; every one but the last
    // leaves 15 pixels for the more button.
    const struct {
        int width;
        int visible;
    } cases[] = {{81, 3}, {80, 2}, {73, 2}, {72, 1}, {38, 1}, {37, 0}};
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.width);
        SizeTypeWindow(sample.width);
        EXPECT_EQ(types().VisibleCount(), sample.visible);
        EXPECT_EQ(!types().TypeBar()->isHidden(), sample.visible > 0);
        EXPECT_EQ(!types().MoreBar()->isHidden(), sample.visible > 0 && sample.visible < 3);
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(types().TypeButton(index)->isVisible(), index < sample.visible);
    }
}

TEST_F(ImportBarWithTestAddIn, TheMoreMenuListsEveryVariantAndPicksTheChosenEntry)
{
    SizeTypeWindow(72);
    types().ChooseVariant(1, 1);
    Deliver();
    const CExtObjItemMenu menu = types().MoreMenu();
    ASSERT_EQ(menu.entries.size(), 4u);
    const char* texts[] = {"Marker(Dot)", "Marker(Cross)", "Marker(Ring)", "Ribbon"};
    const bool ticked[] = {false, true, false, false};
    const bool separator[] = {false, false, false, true};
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(menu.entries[row].text, texts[row]);
        EXPECT_EQ(menu.rows[row].ticked, ticked[row]);
        EXPECT_EQ(menu.rows[row].separatorBefore, separator[row]);
    }
    EXPECT_EQ(menu.entries[3].typeIndex, 2);
    EXPECT_EQ(menu.entries[3].variantIndex, 0);

    types().ChooseMoreEntry(menu.entries[3]);
    Deliver();
    ASSERT_EQ(view.records.size(), 2u);
    EXPECT_EQ(view.records[1].type, IID_TestRibbonKind);
    EXPECT_EQ(types().CurrentType(), 2);
    EXPECT_EQ(types().ButtonData(2), 0u);
    EXPECT_EQ(types().TypeButton(2)->toolTip(), "Ribbon");

    types().ChooseMoreEntry(menu.entries[2]);
    EXPECT_EQ(types().ButtonData(1), 0x30002u);
    EXPECT_EQ(types().TypeButton(1)->toolTip(), "Ring");
}

TEST_F(ImportBarWithTestAddIn, ANarrowBarHidesTheTypeWindow)
{
    QWidget* window = types().GetWidget();
    const int comboRight = bar.Libraries().Combo()->geometry().right() + 1;
    // The type window runs from 5 right of the combo to 5 left of the bar's edge.
    const int scrollBar = plat::GetSystemMetrics(plat::SM_CXVSCROLL);
    plat::MoveWindow(bar.GetSafeHwnd(), 0, 0, comboRight + 10 + scrollBar + 23, 27, TRUE);
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->geometry(), QRect(comboRight + 5, 2, scrollBar + 23, 21));
    plat::MoveWindow(bar.GetSafeHwnd(), 0, 0, comboRight + 10 + scrollBar + 22, 27, TRUE);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(ImportBarWithTestAddIn, TheDesignersBarArmsTheActiveViewsAddInTool)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main, nullptr);
    CImportObjectBar* designerBar = main->ImportObjectBar();
    ASSERT_NE(designerBar, nullptr);
    QToolBar* host = main->ToolBar(CImportObjectBar::kBarId);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isHidden());
    EXPECT_EQ(designerBar->TypeWindow().TypeCount(), 3);

    app.OnFileNew();
    CChildFrame* child = main->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    main->resize(1024, 700);
    host->show();
    QApplication::processEvents();
    ASSERT_GE(designerBar->TypeWindow().VisibleCount(), 1);
    designerBar->TypeWindow().TypeButton(0)->trigger();
    Deliver();
    EXPECT_EQ(CVellumixView::CurrentToolId(), 18);
}

TEST_F(ImportBarWithTestAddIn, TheFrameTogglesTheBarAndKeepsTheTypeButtonsInStep)
{
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* main = app.MainFrame();
    CImportObjectBar* designerBar = main->ImportObjectBar();
    ASSERT_NE(designerBar, nullptr);
    CExternalObjWnd& designerTypes = designerBar->TypeWindow();
    QToolBar* host = main->ToolBar(CImportObjectBar::kBarId);
    const auto send = [main](UINT message, plat::WPARAM wParam = 0) {
        return plat::SendMessage(main->Handle(), message, wParam, 0);
    };

    // Without a form the types are off and so is the more command.
    main->UpdateCommandUI();
    EXPECT_FALSE(designerTypes.TypeButton(0)->isEnabled());
    EXPECT_FALSE(main->IsCommandHandled(CExternalObjWnd::kMoreCommand));

    app.OnFileNew();
    ASSERT_NE(main->ActiveChildFrame(), nullptr);
    QAction* toggle = main->Action(32787);
    // The design layout shows the bar; the toggle hides it and shows it again.
    EXPECT_TRUE(host->isVisibleTo(main));
    main->RouteCommand(32787);
    EXPECT_FALSE(host->isVisibleTo(main));
    main->UpdateCommandUI();
    EXPECT_FALSE(toggle->isChecked());
    main->RouteCommand(32787);
    EXPECT_TRUE(host->isVisibleTo(main));
    main->UpdateCommandUI();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(main->IsCommandHandled(CExternalObjWnd::kMoreCommand));

    designerTypes.TypeButton(1)->trigger();
    Deliver();
    main->UpdateCommandUI();
    EXPECT_TRUE(designerTypes.TypeButton(1)->isEnabled());
    EXPECT_TRUE(designerTypes.TypeButton(1)->isChecked());
    EXPECT_FALSE(designerTypes.TypeButton(0)->isChecked());
    EXPECT_EQ(main->IsBarCommandChecked(CExternalObjWnd::kFirstTypeCommand + 1), std::optional<bool>(true));

    // The creation tool finished: no type is current any more.
    send(MFM_TOOLFINISHED);
    main->UpdateCommandUI();
    EXPECT_EQ(designerTypes.CurrentType(), -1);
    EXPECT_FALSE(designerTypes.TypeButton(1)->isChecked());

    // The type command routed to the frame marks the type; context help on its button
    // names the command, which the help map sends to the add-in types' topic.
    main->RouteCommand(CExternalObjWnd::kFirstTypeCommand + 2);
    EXPECT_EQ(designerTypes.CurrentType(), 2);
    main->resize(1024, 700);
    main->show();
    QApplication::processEvents();
    auto* button = qobject_cast<QToolButton*>(designerTypes.TypeBar()->widgetForAction(designerTypes.TypeButton(0)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(main->HelpContextAt(button), 0x10000u + CExternalObjWnd::kFirstTypeCommand);

    // The fill-in test turns the types off; the toggle works only in design mode.
    send(FFM_SETMODE, kModeFill);
    main->UpdateCommandUI();
    EXPECT_FALSE(main->IsCommandHandled(32787));
    const bool shownInFill = host->isVisibleTo(main);
    main->RouteCommand(32787);
    EXPECT_EQ(host->isVisibleTo(main), shownInFill);
    send(FFM_SETMODE, kModeDesign);
    const bool shown = host->isVisibleTo(main);
    main->RouteCommand(32787);
    EXPECT_NE(host->isVisibleTo(main), shown);
    main->ActiveChildFrame()->Document()->SetModifiedFlag(false);
}

} // namespace
