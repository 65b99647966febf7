// Opening a rotated or circle text for typing in the running designer: a double click opens
// it whether or not it was selected first, and the rotated text's editor shows its text
// where the object painted it.
#include "designer/shell/tests/EndToEndAddInText.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPlainTextEdit>
#include <QPoint>

#include <cstdlib>
#include <optional>

namespace addin_text {

using EndToEndRotatedText = AddInTextFixture;

TEST_F(EndToEndRotatedText, ADoubleClickOpensTheTextForTypingWhetherOrNotItWasSelected)
{
    CountSheets();
    struct Case {
        const sweep::Kind& kind;
        const char* word; // the first word of a new one's text
    };
    const Case cases[] = {{kRotateText, "Rotate"}, {kCircleText, "Circle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        CVlxObjectBase* object = Drawn(c.kind);
        ASSERT_TRUE(object);
        View()->ClearSelection();
        Settle();
        const std::optional<QPoint> ink = InkOrigin(TextArea(object));
        ASSERT_TRUE(ink) << "no text painted";
        const QPoint onWord = *ink + QPoint(4, 4);
        for (const bool selectedFirst : {true, false}) {
            SCOPED_TRACE(selectedFirst ? "selected first" : "not selected");
            View()->EndEditing();
            View()->ClearSelection();
            Settle();
            if (selectedFirst) SelectByClick(object);
            m_sheets = 0;
            UserDoubleClick(onWord);
            EXPECT_EQ(m_sheets, 0) << "the double click opened the sheet";
            EXPECT_NE(View()->GetEditingWindow(), nullptr) << "the text is not open for typing";
            EXPECT_EQ(SelectedWord(), c.word) << "the word under the pointer";
        }
        View()->EndEditing();
        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_TRUE(PageObjects().empty());
    }
}

TEST_F(EndToEndRotatedText, TheEditorsTextStartsWhereThePaintedTextWas)
{
    CVlxObjectBase* object = Drawn(kRotateText);
    ASSERT_TRUE(object);
    View()->ClearSelection();
    Settle();
    const QRect area = TextArea(object);
    const std::optional<QPoint> painted = InkOrigin(area);
    ASSERT_TRUE(painted) << "no text painted";

    SelectByClick(object);
    // A click on the selected text opens its editor.
    ViewClick(area.center());
    ASSERT_NE(View()->GetEditingWindow(), nullptr);
    QPlainTextEdit* editor = RotatedTextEditor();
    ASSERT_TRUE(editor);
    editor->setCursorWidth(0); // the caret is no ink of the text
    Settle();
    const std::optional<QPoint> edited = InkOrigin(area);
    ASSERT_TRUE(edited) << "the editor shows no text";
    // A pixel either way is the two fonts' rounding: the object sizes its font in document
    // units, the editor in whole pixels.
    EXPECT_LE(std::abs(edited->x() - painted->x()), 1)
        << "painted at " << painted->x() << ", edited at " << edited->x();
    EXPECT_LE(std::abs(edited->y() - painted->y()), 1)
        << "painted at " << painted->y() << ", edited at " << edited->y();
}

} // namespace addin_text
