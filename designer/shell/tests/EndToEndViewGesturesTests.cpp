// The form view's gestures in the running designer, as testers met them: writing a label's
// text (right after drawing it, with Return, a click or a double click), filling a field in
// where the click was, creating click-by-click shapes (Escape, a press outside the view, the
// lines left behind, the status bar, the selection afterwards), and what the screen shows
// after a paste and after a guide is made on a ruler.
#include "addins/oddments/api/LineKindRecords.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CExternalObjWnd.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/tests/ProgramBarsFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QBackingStore>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace end_to_end_view_gestures {

constexpr unsigned kFillInTest = 32771;
constexpr const char* kNoEditor = "<no field editor>";

// The frames get their rulers and object list bar, as the program's start registers them.
class EndToEndViewGestures : public ProgramBarsFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        // Neither grid snapping nor measure lines: points land where they are clicked.
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Doc()->SetMeasureLine(FALSE);
        View()->SetFocus();
        Settle();
    }

    static void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        const QPointF local(at);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        Settle();
    }
    void Press(QPoint at) const { Send(View()->GetWidget(), QEvent::MouseButtonPress, at); }
    void Click(QPoint at) const
    {
        Send(View()->GetWidget(), QEvent::MouseButtonPress, at);
        Send(View()->GetWidget(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // A click on an empty part of the page: the press starts the select tool's rubber band,
    // whose loop the release, already waiting, ends.
    void ClickAway(QPoint at) const
    {
        QWidget* widget = View()->GetWidget();
        QCoreApplication::postEvent(
            widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), widget->mapToGlobal(QPointF(at)),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        Send(widget, QEvent::MouseButtonPress, at);
    }
    void DoubleClick(QPoint at) const
    {
        Click(at);
        Send(View()->GetWidget(), QEvent::MouseButtonDblClick, at);
        Send(View()->GetWidget(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // A document point in view client pixels.
    QPoint ClientOf(LONG x, LONG y) const
    {
        Doc()->DocToClient(&x, &y);
        return {static_cast<int>(x), static_cast<int>(y)};
    }

    std::vector<CVlxObjectBase*> Objects() const
    {
        std::vector<CVlxObjectBase*> all;
        CVlxLayerBase* layer = nullptr;
        if (FAILED(Doc()->GetCurrentLayer(&layer, -1)) || !layer) return all;
        for (CVlxObjectBase* object : *layer->GetObjectList()) all.push_back(object);
        return all;
    }
    bool SelectedAlone(CVlxObjectBase* object) const
    {
        return View()->Selection().GetCount() == 1 && View()->Selection().Contains(object);
    }
    static std::string StatusText() { return Main()->statusBar()->currentMessage().toStdString(); }

    // Picks the add-in bar's button of the kind named so, with a variant when given.
    void Pick(const std::string& name, int variant = -1) const
    {
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        int index = -1;
        for (int i = 0; i < types.TypeCount() && index < 0; ++i) {
            GUID kind{};
            char* text = nullptr;
            if (FAILED(s_app->AddInLibrary()->GetObjectTypeId(types.Library(), i, &kind)) ||
                FAILED(s_app->AddInLibrary()->GetObjectTypeName(types.Library(), kind, &text)) || !text)
                continue;
            if (name == text) index = i;
            plat::TaskMemFree(text);
        }
        ASSERT_GE(index, 0) << "the add-in bar offers no " << name;
        if (variant >= 0) types.ChooseVariant(index, variant);
        else types.PickType(index);
        Settle();
        Settle();
    }

    // The view as the screen shows it: its part of the window's backing store, where what
    // was drawn outside a paint stays until something paints over it.
    QImage Shown() const
    {
        QWidget* widget = View()->GetWidget();
        QBackingStore* store = widget->window()->backingStore();
        auto* picture = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
        if (!picture) return {};
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0)) * picture->devicePixelRatio();
        return picture->copy(QRect(at, widget->size() * picture->devicePixelRatio()))
            .convertToFormat(QImage::Format_RGB32);
    }
    // The view painted afresh from the form.
    QImage Fresh() const { return View()->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static int Differing(const QImage& a, const QImage& b, const QRect& area)
    {
        int count = 0;
        const QRect inside = area.intersected(a.rect()).intersected(b.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    }
};

// ---- labels -------------------------------------------------------------------------------

TEST_F(EndToEndViewGestures, ALabelIsWrittenRightAfterDrawingItOnReturnAndWhereItIsClicked)
{
    View()->CreateStaticTextObject(1000, 1000, 5000, 1500);
    Settle();
    CVlxObjectBase* label = FirstOfKind(kKindStatic);
    ASSERT_NE(label, nullptr);
    // Typing replaces the label's placeholder at once, and the status bar says so.
    ASSERT_NE(FocusText(), kNoEditor) << "no editor opened on the new label";
    EXPECT_NE(StatusText().find("Type"), std::string::npos) << StatusText();
    Type("Name");
    EXPECT_EQ(FocusText(), "Name");

    // A click beside the label ends the editing; Return on the selected label opens it again
    // with its text selected.
    ClickAway(ClientOf(1000, 4000));
    EXPECT_EQ(FocusText(), kNoEditor);
    EXPECT_EQ(StatusText().find("Type"), std::string::npos) << "the prompt stays after the editing";
    Click(ClientOf(3000, 1250));
    ASSERT_TRUE(SelectedAlone(label));
    Key(Qt::Key_Return);
    ASSERT_EQ(FocusText(), "Name") << "Return did not open the selected label";
    Type("Age");
    EXPECT_EQ(FocusText(), "Age");

    // A click inside the selected label puts the caret where it was: past the end of the
    // short text, typing goes after it.
    ClickAway(ClientOf(1000, 4000));
    Click(ClientOf(3000, 1250));
    ASSERT_TRUE(SelectedAlone(label));
    Click(ClientOf(4800, 1250));
    Type("s");
    EXPECT_EQ(FocusText(), "Ages");

    // A double click on the label when it is not selected opens it with the word there
    // selected.
    ClickAway(ClientOf(1000, 4000));
    DoubleClick(ClientOf(1100, 1250));
    ASSERT_NE(FocusText(), kNoEditor) << "a double click did not open the label";
    Type("Year");
    EXPECT_EQ(FocusText(), "Year");
}

// ---- fill-in -----------------------------------------------------------------------------

TEST_F(EndToEndViewGestures, AClickInAFilledFieldPutsTheCaretAtTheClickedCharacter)
{
    View()->CreateEditObject(500, 500, 6500, 1000);
    Settle();
    Main()->RouteCommand(kFillInTest);
    Settle();
    Type("Anna");
    ASSERT_EQ(FocusText(), "Anna");
    // Away from the field and back: a click at the right end of the text.
    View()->SendMessage(FVM_ENDEDIT, 0, 0);
    Settle();
    Click(ClientOf(6300, 750));
    ASSERT_NE(FocusText(), kNoEditor);
    Type("belle");
    EXPECT_EQ(FocusText(), "Annabelle");
    Main()->RouteCommand(kFillInTest);
    Settle();
}

// ---- creation ------------------------------------------------------------------------------

TEST_F(EndToEndViewGestures, EscapeOrAPressOutsideTheViewAbandonsAShapeBeingClickedOut)
{
    const QPoint clicks[] = {{220, 180}, {320, 180}, {220, 240}};
    Pick("Circle", kCircleFull);
    Click(clicks[0]);
    Click(clicks[1]);
    ASSERT_TRUE(CVellumixView::CurrentDesignTool()->IsDragging());
    // Half way the status bar says what comes next.
    EXPECT_NE(StatusText().find("Circle"), std::string::npos) << StatusText();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(CVellumixView::CurrentDesignTool()->IsDragging());
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(StatusText().find("Circle"), std::string::npos) << StatusText();

    // The view holds the mouse while a shape is clicked out: a press on a tool bar reaches it
    // outside its client area.
    Pick("Circle", kCircleFull);
    Click(clicks[0]);
    const QPoint toolBar = View()->GetWidget()->mapFromGlobal(Main()->mapToGlobal(QPoint(30, 30)));
    ASSERT_FALSE(View()->GetWidget()->rect().contains(toolBar));
    Click(toolBar);
    EXPECT_FALSE(CVellumixView::CurrentDesignTool()->IsDragging());
    EXPECT_TRUE(Objects().empty()) << "the press outside made a shape";
}

// The prompt names the variant being clicked out, not the kind it belongs to.
TEST_F(EndToEndViewGestures, TheCreationPromptNamesTheChosenVariant)
{
    const struct {
        int variant;
        const char* name;
    } variants[] = {
        {kCircleFull, "Circle:"}, {kCircleFull + 1, "Arc:"}, {kCircleFull + 2, "Pie:"}, {kCircleFull + 3, "Chord:"}};
    for (const auto& v : variants) {
        Pick("Circle", v.variant);
        Click({220, 180});
        EXPECT_EQ(StatusText().rfind(v.name, 0), 0u) << StatusText();
        Key(Qt::Key_Escape);
    }
    EXPECT_TRUE(Objects().empty());
}

TEST_F(EndToEndViewGestures, AShapeClickedOutLeavesNoLinesBehindAndIsSelected)
{
    Doc()->SetMeasureLine(TRUE);
    Settle();
    const QPoint clicks[] = {{220, 180}, {320, 180}, {220, 240}};
    Pick("Circle", kCircleFull);
    for (const QPoint& at : clicks) {
        Send(View()->GetWidget(), QEvent::MouseMove, at, Qt::NoButton);
        Click(at);
    }
    const std::vector<CVlxObjectBase*> made = Objects();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(SelectedAlone(made.front())) << "the new circle is not selected";
    const QImage shown = Shown();
    EXPECT_EQ(Differing(shown, Fresh(), shown.rect()), 0) << "lines of the creation stay on the screen";

    // The kinds the view draws itself are selected too.
    View()->CreateRectObject(3000, 3000, 4000, 4000);
    Settle();
    CVlxObjectBase* rect = FirstOfKind(kKindRect);
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(SelectedAlone(rect));
}

// ---- what the screen shows -------------------------------------------------------------------

TEST_F(EndToEndViewGestures, APastedObjectShowsAtOnceWithItsHandles)
{
    View()->CreateRectObject(1000, 1000, 2500, 2000);
    Settle();
    CVlxObjectBase* source = FirstOfKind(kKindRect);
    ASSERT_TRUE(SelectedAlone(source));
    Main()->RouteCommand(ID_EDIT_COPY);
    Main()->RouteCommand(ID_EDIT_PASTE);
    Settle();
    const std::vector<CVlxObjectBase*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(SelectedAlone(objects.back()));
    const QImage shown = Shown();
    EXPECT_EQ(Differing(shown, Fresh(), shown.rect()), 0) << "the screen is not what a repaint shows";
}

TEST_F(EndToEndViewGestures, AGuideMadeOnARulerShowsAtOnce)
{
    const auto guides = [this] {
        LONG* horizontal = nullptr;
        LONG* vertical = nullptr;
        LONG horizontalCount = 0;
        LONG verticalCount = 0;
        Doc()->GetGuides(&horizontal, &horizontalCount, &vertical, &verticalCount);
        return std::vector<LONG>(vertical, vertical + verticalCount);
    };
    QWidget* ruler = m_child->HorzRuler()->GetWidget();
    QWidget* view = View()->GetWidget();
    const QPoint onRuler = ruler->mapFromGlobal(view->mapToGlobal(ClientOf(2000, 0)));
    const QPoint clickAt(onRuler.x(), ruler->height() / 2);
    Send(ruler, QEvent::MouseButtonPress, clickAt);
    Send(ruler, QEvent::MouseButtonRelease, clickAt, Qt::NoButton);
    ASSERT_EQ(guides().size(), 1u);
    QImage shown = Shown();
    EXPECT_EQ(Differing(shown, Fresh(), shown.rect()), 0) << "the new guide is not on the screen";
}

} // namespace end_to_end_view_gestures

namespace end_to_end_view_gestures {

// ---- smaller things ----------------------------------------------------------------------------

TEST_F(EndToEndViewGestures, TheCellCommandsAreOfferedOnlyForATableWithSelectedCells)
{
    const unsigned commands[] = {ID_ARRANGE_CELL_PROPERTIES, ID_ARRANGE_MERGE_CELLS, ID_ARRANGE_SPLIT_CELLS,
                                 ID_ARRANGE_CELL_BORDERS};
    const auto enabled = [](unsigned command) {
        Main()->UpdateCommandUI();
        QAction* action = Main()->Action(command);
        return action && action->isEnabled();
    };
    for (unsigned command : commands) EXPECT_FALSE(enabled(command)) << command << " with nothing selected";
    View()->CreateRectObject(500, 500, 1500, 1500);
    Settle();
    for (unsigned command : commands) EXPECT_FALSE(enabled(command)) << command << " with a rectangle selected";
    View()->CreateTableObject(500, 3000, 4100, 3900);
    Settle();
    // The table, then one of its data cells.
    View()->ClearSelection();
    Click(ClientOf(1100, 3450));
    Click(ClientOf(1100, 3450));
    CVlxObjectBase* table = FirstOfKind(kKindTable);
    ASSERT_TRUE(SelectedAlone(table));
    ASSERT_EQ(table->SelectedCells().size(), 1u);
    for (unsigned command : commands) EXPECT_TRUE(enabled(command)) << command << " with a cell selected";
}

TEST_F(EndToEndViewGestures, AWideObjectListGivesItsRoomToTheNames)
{
    auto* bar = dynamic_cast<CFormObjectBar*>(m_child->ObjectListBar());
    ASSERT_NE(bar, nullptr);
    bar->GetWidget()->setFixedWidth(500);
    Settle();
    View()->CreateRectObject(500, 500, 1500, 1500);
    Settle();
    QTreeWidget* list = bar->ObjectList().List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QHeaderView* header = list->header();
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) columns += header->sectionSize(i);
    EXPECT_GE(columns, list->viewport()->width() - 1) << "the name column leaves the bar's room unused";
}

TEST_F(EndToEndViewGestures, AnObjectLetGoOnAnotherFormsWindowStaysWhereItWas)
{
    CChildFrame* first = m_child;
    s_app->OnFileNew();
    Settle();
    CChildFrame* second = Main()->ActiveChildFrame();
    ASSERT_NE(second, first);
    Main()->MdiArea()->tileSubWindows();
    Main()->MdiArea()->setActiveSubWindow(first);
    m_child = first;
    Settle();
    View()->CreateRectObject(1000, 1000, 2000, 2000);
    Settle();
    CVlxObjectBase* rect = FirstOfKind(kKindRect);
    ASSERT_TRUE(SelectedAlone(rect));
    QWidget* view = View()->GetWidget();
    QWidget* other = second->View()->GetWidget();
    const QPoint on = ClientOf(1500, 1500);
    const QPoint away = view->mapFromGlobal(other->mapToGlobal(other->rect().center()));
    ASSERT_FALSE(view->rect().contains(away));
    Send(view, QEvent::MouseButtonPress, on);
    Send(view, QEvent::MouseMove, (on + away) / 2);
    Send(view, QEvent::MouseMove, away);
    Send(view, QEvent::MouseButtonRelease, away, Qt::NoButton);
    LONG left = 0, top = 0, right = 0, bottom = 0;
    rect->Core()->GetPosition(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 1000);
    EXPECT_EQ(top, 1000);
}

} // namespace end_to_end_view_gestures
