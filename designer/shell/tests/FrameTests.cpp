// The main frame's boxes, and the whole designer started with a form open, grabbed to a
// picture for a look (VLX_GRAB_FILE names where it goes).
#include "common/ResourceStrings.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/ToolBarBoxes.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

TEST(DesignerBoxes, ZoomAndFontSizeBoxesListTheirValues)
{
    EXPECT_EQ(ZoomBoxItems(),
              QStringList({"10%", "25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%", "600%", "800%"}));
    EXPECT_EQ(FontSizeBoxItems(), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                                               "28", "36", "48", "72"}));
    EXPECT_DOUBLE_EQ(ZoomFromText("150%"), 1.5);
    EXPECT_DOUBLE_EQ(ZoomFromText(" 75 "), 0.75);
    EXPECT_EQ(ZoomFromText("abc"), 0.0);
}

// A rectangle and an ellipse on the first page of a document.
void PlaceShapes(IFileComponent* document)
{
    VlxPageList* pages = nullptr;
    document->GetPageList(&pages);
    ASSERT_TRUE(pages && !pages->empty());
    CVlxLayerBase* layer = (*pages->front()->GetLayerList())[0];
    LONG id = 1;
    for (const auto& [kind, rect] : {std::pair{kKindRect, plat::Rect(1270, 1270, 6350, 3810)},
                                     {kKindEllipse, plat::Rect(7620, 1270, 10160, 3810)},
                                     {kKindRect, plat::Rect(1270, 5080, 10160, 6350)}}) {
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(document->CreateObject(&object, kind), S_OK);
        IObjComponent* core = object->Core();
        core->SetId(id++);
        plat::ComPtr<IRectStyle> style;
        core->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&rect);
        core->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
    }
}

TEST(DesignerWindow, StartsWithMenusToolBarsAndAFormPage)
{
    vlxtest::IsolateUserSettings();
    CVellumixApp app;
    vlxtest::TakeShownMessages();
    ASSERT_TRUE(app.InitInstance());
    // Each start-up step's text in step order, then the end of start-up; no message.
    std::vector<std::string> steps;
    for (UINT id :
         {40006, 40007, 40008, 40009, 40011, 40013, 40012, 40017, 40016, 40014, 40015, 40023, 40019, 40022, 40018})
        steps.push_back(LoadResourceString(id));
    EXPECT_EQ(CSplashWnd::ShownTexts(), steps);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main, nullptr);
    main->resize(1280, 860);
    EXPECT_EQ(main->WorkMode(), 0);
    EXPECT_FALSE(main->menuBar()->actions().isEmpty());

    app.OnFileNew();
    CChildFrame* child = main->ActiveChildFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(main->WorkMode(), 1);
    EXPECT_FALSE(child->Document()->IsModified());
    PlaceShapes(child->Document()->Component());
    // Saved and opened again, the form shows its first page with its objects.
    const std::string path = vlxtest::MakeTempDir() + "/shapes.vlx";
    ASSERT_TRUE(child->Document()->DoSave(path, true));
    EXPECT_FALSE(child->Document()->IsModified());
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CVellumixDoc* opened = app.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Title(), "shapes.vlx");
    child = main->ActiveChildFrame();
    ASSERT_EQ(child->Document(), opened);
    VlxPageList* pages = nullptr;
    opened->Component()->GetPageList(&pages);
    ASSERT_TRUE(pages && !pages->empty());
    EXPECT_EQ((*pages->front()->GetLayerList())[0]->GetObjectList()->size(), 3u);
    child->SetZoom(0.75);
    // Commands without a handler are disabled; those with one are enabled.
    main->UpdateCommandUI();
    EXPECT_TRUE(main->Action(57603)->isEnabled());
    ASSERT_NE(main->Action(32907), nullptr);
    EXPECT_FALSE(main->Action(32907)->isEnabled()); // properties: not handled yet
    EXPECT_TRUE(main->Action(32779)->isEnabled());  // the rectangle tool
    QApplication::processEvents();

    const QImage picture = main->grab().toImage();
    if (const char* file = std::getenv("VLX_GRAB_FILE")) picture.save(QString::fromLocal8Bit(file));
    EXPECT_EQ(picture.width(), main->width());

    // Closing the last frame returns the frame to its no-document mode.
    child->Document()->SetModifiedFlag(false);
    main->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(main->WorkMode(), 0);
    app.ExitInstance();
}

} // namespace
