// The text tool bar on rotated and circle texts, whose host lends their text to the add-in
// rather than answering for it: a selected one's face and size show and its size changes
// with one undo step.
#include "designer/shell/tests/EndToEndAddInText.h"
#include "platform/tests/TestSupport.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPoint>

#include <optional>

namespace addin_text {

using EndToEndAddInTextBar = AddInTextFixture;

TEST_F(EndToEndAddInTextBar, TheFontBarTakesTheSelectedTextAndItsSizeIsUndone)
{
    for (const sweep::Kind& kind : {kRotateText, kCircleText}) {
        SCOPED_TRACE(kind.name);
        CVlxObjectBase* object = Drawn(kind);
        ASSERT_TRUE(object);
        SelectByClick(object);
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(vlxtest::MakeTempDir() + "/texts.vlx"));
        ASSERT_FALSE(m_child->Document()->IsModified());
        Main()->UpdateCommandUI();
        QComboBox* sizes = Main()->FontSizeBox();
        QComboBox* names = Main()->FontNameBox();
        EXPECT_TRUE(sizes->isEnabled());
        EXPECT_TRUE(names->isEnabled());
        const TextFormat before = LentFormat(object);
        ASSERT_GT(before.font.lfHeight, 0);
        ASSERT_EQ(before.font.lfHeight % 2, 0) << "a whole point size";
        EXPECT_EQ(sizes->currentText(), QString::number(before.font.lfHeight / 2));
        EXPECT_EQ(names->currentText(), QString::fromUtf8(before.font.lfFaceName));

        const QImage shown = View()->GetWidget()->grab().toImage();
        Enter(sizes, "20");
        EXPECT_EQ(LentFormat(object).font.lfHeight, 40);
        EXPECT_TRUE(m_child->Document()->IsModified());
        EXPECT_NE(View()->GetWidget()->grab().toImage(), shown) << "the larger text is not shown";

        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_TRUE(Only());
        EXPECT_EQ(LentFormat(Only()).font.lfHeight, before.font.lfHeight);

        // The next kind on an empty form again.
        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_TRUE(PageObjects().empty());
    }
}

TEST_F(EndToEndAddInTextBar, TheFontBarDrivesAnOpenRotatedTextEditor)
{
    CVlxObjectBase* object = Drawn(kRotateText);
    ASSERT_TRUE(object);
    SelectByClick(object);
    // A click on the selected text opens its editor.
    const std::optional<QPoint> on = PointOnObject(object);
    ASSERT_TRUE(on);
    ViewClick(*on);
    ASSERT_NE(View()->GetEditingWindow(), nullptr);
    QPlainTextEdit* editor = RotatedTextEditor();
    ASSERT_TRUE(editor);
    Main()->UpdateCommandUI();
    EXPECT_TRUE(Main()->FontSizeBox()->isEnabled());
    const int pixels = editor->font().pixelSize();
    Enter(Main()->FontSizeBox(), "20");
    EXPECT_EQ(LentFormat(object).font.lfHeight, 40);
    EXPECT_GT(editor->font().pixelSize(), pixels) << "the editor's text did not grow";
}

} // namespace addin_text
