/*
 * Checks what a copy puts on the clipboard, what a paste takes from it, and when the undo history
 * fills and empties. Formatted text travels between two separate controls through the
 * application's clipboard, so the second sees only what the first published there. The tests act
 * through both window messages and direct methods, then read text, formats and flags back.
 */
#include "platform/richedit/tests/RichEditTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace plat;
using namespace richedittest;

namespace {

using RichEditEditing = RichEditFixture;

} // namespace

TEST_F(RichEditEditing, ClipboardCarriesRtfAndPasteKeepsBold)
{
    auto source = MakeControl();
    source->SetText("bold text");
    source->SetSel(0, 4);
    CharFormat2 bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    source->SetSelectionCharFormat(bold);
    source->SendMessage(WM_COPY);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->data("text/rtf").contains("\\b"));
    EXPECT_EQ(data->text(), QStringLiteral("bold"));

    auto target = MakeControl();
    target->SetText("x");
    target->SetSel(1, 1);
    target->Paste();
    EXPECT_EQ(target->GetText(), "xbold");
    // The four pasted characters follow the "x", so they take up 1 to 5.
    target->SetSel(1, 5);
    CharFormat2 read;
    EXPECT_TRUE(target->GetSelectionCharFormat(read) & CFM_BOLD);
    EXPECT_TRUE(read.dwEffects & CFE_BOLD);

    // The paste is one undo step.
    EXPECT_TRUE(target->Undo());
    EXPECT_EQ(target->GetText(), "x");

    // Plain text alone pastes with the selection's format.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain"));
    // Selecting the "x" makes the paste replace it, so the result is "plain" alone.
    target->SetSel(0, 1);
    target->Paste();
    EXPECT_EQ(target->GetText(), "plain");
}

TEST_F(RichEditEditing, UndoRestoresAndStreamingInEmptiesTheHistory)
{
    auto control = MakeControl();
    StreamIn(*control, SF_TEXT, "start");
    EXPECT_FALSE(control->CanUndo());
    control->SetModify(false);
    control->SetSel(5, 5);
    // The second argument asks for an undoable replacement, which the checks below rely on.
    control->ReplaceSel(" more", true);
    EXPECT_TRUE(control->GetModify());
    EXPECT_TRUE(control->CanUndo());
    EXPECT_EQ(control->SendMessage(WM_UNDO), TRUE);
    EXPECT_EQ(control->GetText(), "start");

    control->SetSel(0, 5);
    control->Cut();
    EXPECT_EQ(control->GetText(), "");
    control->Undo();
    EXPECT_EQ(control->GetText(), "start");
    control->EmptyUndoBuffer();
    EXPECT_FALSE(control->CanUndo());
    // The control still holds "start" here, and the call must return 0 all the same.
    EXPECT_EQ(control->SetTextMode(TM_RICHTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE), 0);
}
