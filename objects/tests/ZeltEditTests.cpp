// The paragraph-model editing window: typing, deleting, caret and selection, the
// formatting commands and notifications, the clipboard and the window's lifecycle.
#include "objects/tests/ZeltEditTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <stdexcept>

namespace formtest {
namespace {

using Edit = ZeltEditFixture;

// ---- typing and deleting ---------------------------------------------------------------------

TEST_F(Edit, TypingExtendsTheRunAtTheCaretAndCountsBytes)
{
    // An empty run list gives the paragraph one run in the 10-point, weight 400 Arial that the
    // checks below expect.
    Open(BuildModel({{"ad", {}}}));
    Caret(0, 1);
    Type(U"bé€c");
    EXPECT_EQ(Text(), "abé€cd");
    // Run bounds are byte offsets: the 2 bytes of "ad" plus 1 + 2 + 3 + 1 typed ones make 9. The
    // typed text has the caret's format, so it lengthens the run instead of starting another.
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 9, 10, 400}}));
    EXPECT_EQ(State().caretOffset, 8); // after "abé€c": 1 + 1 + 2 + 3 + 1 bytes
    EXPECT_TRUE(editor.IsModified());
    // Each character reports the format at the caret.
    EXPECT_EQ(recorder.Count(TEN_FONTSIZE), 4);
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 10);
    // The face heads each group of format notifications, which is why the first message received
    // is the one that carries its name.
    EXPECT_EQ(recorder.Messages().front(), TEN_FACE);
    EXPECT_EQ(recorder.received.front().face, "Arial");
}

TEST_F(Edit, BackspaceAtTheModelsStartChangesOnlyTheModifiedFlag)
{
    // A run is given by its end offset and starts where the one before it ended, so these two
    // cover bytes 0 to 1 and 1 to 2.
    Open(BuildModel({{"ab", {{1, Format(10)}, {2, Format(12)}}}, {"c", {}}}));
    // No caret is placed first: a newly opened window starts at paragraph 0, offset 0, with
    // nothing before it to delete.
    Type(U"\b");
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(Text(), "ab\nc");
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 1, 10, 400}, {1, 2, 12, 400}}));
    EXPECT_EQ(CaretParagraph(), 0);
    EXPECT_EQ(State().caretOffset, 0);

    // Delete at the end of the last paragraph likewise.
    Caret(1, 1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "ab\nc");
}

TEST_F(Edit, BackspaceAtAParagraphsStartJoinsItMergingEqualRuns)
{
    Open(BuildModel({{"ab", {}}, {"cd", {{1, Format(10)}, {2, Format(12)}}}}));
    Caret(1, 0);
    Type(U"\b");
    EXPECT_EQ(Text(), "abcd");
    // The 10-point run of "ab" and that of "c" meet at the join and become one run ending at 3.
    // The 12-point "d" moves from 1..2 to 3..4.
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 3, 10, 400}, {3, 4, 12, 400}}));
    // The caret stays at the seam, which is the old length of the first paragraph.
    EXPECT_EQ(State().caretOffset, 2);

    // Backspace removes whole characters; a run emptied goes, its neighbours merge.
    Type(U"\b");
    EXPECT_EQ(Text(), "acd");
    // From the end, three backspaces take "d", "c" and "a" in turn, so the 12-point run empties
    // first and then the 10-point one.
    Caret(0, 3);
    Type(U"\b\b\b");
    EXPECT_EQ(Text(), "");
}

TEST_F(Edit, EnterSplitsAtTheCaretAndAtTheStartLeavesTheFormatBefore)
{
    Open(BuildModel({{"ab", {{2, Format(12)}}}, {"cdef", {{2, Format(10)}, {4, Format(14)}}}}));
    Caret(1, 3);
    Type(U"\r");
    EXPECT_EQ(Text(), "ab\ncde\nf");
    // The split at offset 3 cuts the 14-point run 2..4 in two. Its first half stays here as 2..3,
    // and the second half starts again from 0 in the new paragraph.
    EXPECT_EQ(RunsOf(Paragraph(1)), (std::vector<RunView>{{0, 2, 10, 400}, {2, 3, 14, 400}}));
    EXPECT_EQ(RunsOf(Paragraph(2)), (std::vector<RunView>{{0, 1, 14, 400}}));
    EXPECT_EQ(CaretParagraph(), 2);
    EXPECT_EQ(State().caretOffset, 0);

    // At a paragraph's start an empty paragraph stays behind in the previous one's format.
    Caret(1, 0);
    Type(U"\r");
    EXPECT_EQ(Text(), "ab\n\ncde\nf");
    // Even a paragraph without text keeps one zero-length run, because that run is where its
    // format is held. The 12 points come from "ab", not from the 10-point text after the caret.
    EXPECT_EQ(RunsOf(Paragraph(1)), (std::vector<RunView>{{0, 0, 12, 400}}));
    // The caret goes along with the text it stood before, so it is now one paragraph further down.
    EXPECT_EQ(CaretParagraph(), 2);
}

TEST_F(Edit, EnterInAOneParagraphModelNeitherSplitsNorMoves)
{
    TextLayoutSettings settings = EditorSettings();
    // With this setting off the Enter key is ignored altogether: it neither adds a break nor
    // replaces anything.
    settings.multipleParagraphs = 0;
    Open(BuildModel({{"abc", {}}}), settings);
    Caret(0, 1);
    Type(U"\r");
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(CaretParagraph(), 0);
    EXPECT_EQ(State().caretOffset, 1);
}

TEST_F(Edit, DeletingAllTextLeavesOneEmptyParagraphInTheDefaultFormat)
{
    TextLayoutSettings settings = EditorSettings();
    // 9 points differs from the bold 14 of the first paragraph and the 10 of the second, so the
    // final check can tell the default format from a leftover one.
    settings.defaultFormat = Format(9);
    Open(BuildModel({{"ab", {{2, Format(14, 700)}}}, {"cd", {}}}), settings);
    Key(Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home puts the anchor at the model's start, and Ctrl+Shift+End extends from there over
    // both paragraphs, break included.
    Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(State().selection);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(State().selection);
    // The paragraph break goes with the text, and the remaining empty run takes the default format
    // rather than that of the deleted characters.
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 0, 9, 400}}));

    // So does deleting the last character one by one.
    Type(U"x");
    Type(U"\b");
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 0, 9, 400}}));
}

TEST_F(Edit, OverwriteModeReplacesCharactersButNotTheParagraphBreak)
{
    Open(BuildModel({{"abc", {}}, {"d", {}}}));
    Key(Qt::Key_Insert);
    EXPECT_TRUE(State().overwrite);
    Caret(0, 1);
    // X and Y overwrite "b" and "c". Z then finds the paragraph's end and is inserted there, so
    // the break and the "d" behind it survive.
    Type(U"XYZ");
    EXPECT_EQ(Text(), "aXYZ\nd");
    // The Insert key is a toggle, so a second press returns to inserting.
    Key(Qt::Key_Insert);
    Type(U"!");
    EXPECT_EQ(Text(), "aXYZ!\nd");
}

// ---- caret and selection -------------------------------------------------------------------------

TEST_F(Edit, ArrowsCrossParagraphsAndUpDownKeepTheRememberedPoint)
{
    TextLayoutSettings settings = EditorSettings();
    // Each paragraph is then a single line, so Up and Down go straight from paragraph to
    // paragraph.
    settings.multiLine = 0;
    Open(BuildModel({{"abcdef", {}}, {"x", {}}, {"abcdef", {}}}), settings);
    Caret(0, 6);
    // The break counts as one step: Right goes from offset 6 of the first paragraph to offset 0 of
    // the second, and Left goes back the same way.
    Key(Qt::Key_Right);
    EXPECT_EQ(CaretParagraph(), 1);
    EXPECT_EQ(State().caretOffset, 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(CaretParagraph(), 0);
    EXPECT_EQ(State().caretOffset, 6);
    EXPECT_EQ(recorder.Last(TEN_SELECTION), 0);

    // Offset 4 sets the point that vertical moves aim for. Being clamped to the end of "x" must
    // not overwrite it, or the next Down would land at 1 instead of 4.
    Caret(0, 4);
    Key(Qt::Key_Down);
    EXPECT_EQ(CaretParagraph(), 1);
    EXPECT_EQ(State().caretOffset, 1); // the short paragraph's end
    Key(Qt::Key_Down);
    EXPECT_EQ(CaretParagraph(), 2);
    EXPECT_EQ(State().caretOffset, 4); // back under the remembered point
    Key(Qt::Key_Down);
    EXPECT_EQ(State().caretOffset, 6); // the last paragraph: to its end
    Key(Qt::Key_Home);
    EXPECT_EQ(State().caretOffset, 0);
}

TEST_F(Edit, UpAndDownMoveBetweenWrappedLinesAndTheTextScrollsToTheCaret)
{
    TextLayoutSettings settings = EditorSettings();
    settings.frame = {0, 0, 700, 1323}; // a few characters a line, six lines high
    Open(BuildModel({{std::string(20, 'a'), {}}}), settings);
    // The break position is read from the layout because it depends on how many characters fit the
    // width, which varies with the font's metrics.
    const TextLine* second = Paragraph(0)->firstLine->next;
    ASSERT_NE(second, nullptr);
    Caret(0, 2);
    Key(Qt::Key_Down);
    // All characters are the same letter and equally wide, so two characters into the first line
    // lies directly above two characters into the second.
    EXPECT_EQ(State().caretOffset, second->first + 2);
    Key(Qt::Key_End);
    // End stops at the end of the wrapped line, not at the end of the paragraph.
    EXPECT_EQ(State().caretOffset, second->end);
    Caret(0, 2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(State().caretOffset, 2);

    // Paragraphs beyond the bottom: the text moves up to keep the caret's line inside.
    Caret(0, 20);
    // Twelve Enters add twelve empty paragraphs, more than the six lines that fit, so the caret's
    // line would fall below the frame without scrolling.
    Type(std::u32string(12, U'\r'));
    // A reference, not a copy: the checks after Ctrl+Home read the updated caret point through it.
    const ZeltEditState& s = State();
    const int32_t height = textmodel::LineHolding(*s.caretParagraph, s.caretOffset)->height;
    EXPECT_TRUE(s.originFrozen);
    EXPECT_LE(s.caretPoint.y + height, s.settings.innerFrame.bottom);
    // The caret point is the top of its line, so adding the height gives the line's lower edge. It
    // must sit on the frame's bottom to within one unit: the text scrolls just as far as needed.
    EXPECT_GE(s.caretPoint.y + height, s.settings.innerFrame.bottom - 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    // Going back to the start scrolls the other way until the first line touches the top of the
    // frame again.
    EXPECT_EQ(s.caretPoint.y, s.settings.innerFrame.top);
}

TEST_F(Edit, ShiftExtendsTheSelectionAndPlainArrowsCancelIt)
{
    Open(BuildModel({{"abcd", {}}}));
    Caret(0, 1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(State().selection);
    // The anchor stays at 1 where Shift was first used, and only the end moves, by two steps to 3.
    EXPECT_EQ(State().anchorOffset, 1);
    EXPECT_EQ(State().endOffset, 3);
    EXPECT_EQ(recorder.Last(TEN_SELECTION), 1);

    // Along the text a plain arrow only cancels it; the caret stays.
    Key(Qt::Key_Left);
    EXPECT_FALSE(State().selection);
    EXPECT_EQ(State().caretOffset, 3);
    EXPECT_EQ(recorder.Last(TEN_SELECTION), 0);

    // Back over the anchor: no selection.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(State().selection);
}

TEST_F(Edit, RotatedTextMovesAlongWithUpAndDown)
{
    TextLayoutSettings settings = EditorSettings();
    settings.rotation = 900;
    Open(BuildModel({{"abc", {}}}), settings);
    // At this rotation Up steps forward through the text, from 1 to 2, and two Downs step back to
    // 0.
    Caret(0, 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(State().caretOffset, 2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(State().caretOffset, 0);
}

TEST_F(Edit, TextReadingDownwardMovesAlongWithDownAndUp)
{
    TextLayoutSettings settings = EditorSettings();
    settings.rotation = 2700;
    settings.multiLine = 0;
    Open(BuildModel({{"abc", {}}, {"de", {}}}), settings);
    // Here the directions are the reverse of the previous test: Down goes forward and Up goes
    // back.
    Caret(0, 1);
    Key(Qt::Key_Down);
    EXPECT_EQ(State().caretOffset, 2);
    Key(Qt::Key_Up);
    EXPECT_EQ(State().caretOffset, 1);
    // One line per paragraph: Left goes to the next one, and only with Shift.
    Key(Qt::Key_Left);
    EXPECT_EQ(CaretParagraph(), 0);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(CaretParagraph(), 1);
    EXPECT_TRUE(State().selection);
}

TEST_F(Edit, PressAndReleaseOnOnePointSelectsNothingDraggingSelects)
{
    Open(BuildModel({{"abcdefgh", {}}}));
    Mouse(QEvent::MouseButtonPress, QPoint(20, 5), Qt::LeftButton);
    // Which character lies under the point depends on the font, so the offset is remembered and
    // compared later instead of being written as a number.
    const int32_t pressed = State().caretOffset;
    EXPECT_GT(pressed, 0);
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 10); // a press reports the format
    Mouse(QEvent::MouseButtonRelease, QPoint(20, 5), Qt::NoButton);
    EXPECT_FALSE(State().selection);
    EXPECT_EQ(recorder.Last(TEN_SELECTION), 0);

    // This point lies close enough to the text's left edge to give offset 0. The drag ends on the
    // point pressed earlier and so must give the same offset.
    Mouse(QEvent::MouseButtonPress, QPoint(2, 5), Qt::LeftButton);
    Mouse(QEvent::MouseMove, QPoint(20, 5), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPoint(20, 5), Qt::NoButton);
    EXPECT_TRUE(State().selection);
    EXPECT_EQ(State().anchorOffset, 0);
    EXPECT_EQ(State().endOffset, pressed);
    EXPECT_EQ(recorder.Last(TEN_SELECTION), 1);

    // Typing replaces the selection.
    Type(U"X");
    // Only the text after the drag's end is left behind the X. If the press had landed at 3, the
    // result would be "Xdefgh".
    EXPECT_EQ(Text(), "X" + std::string("abcdefgh").substr(static_cast<size_t>(pressed)));
}

// ---- formatting commands --------------------------------------------------------------------------

TEST_F(Edit, BoldWithoutASelectionStartsABoldRunAtTheNextCharacter)
{
    Open(BuildModel({{"ab", {}}}));
    Caret(0, 1);
    // The answer tells whether stored text changed. Without a selection only the typing format
    // does, hence 0 although the notification is sent.
    EXPECT_EQ(editor.SendMessage(TEM_SETBOLD, 1), 0);
    EXPECT_EQ(recorder.Last(TEN_BOLD), 1);
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 2, 10, 400}}));
    Type(U"XY");
    EXPECT_EQ(Text(), "aXYb");
    // The two bold characters form their own run 1..3, which splits the old run into 0..1 and a
    // remainder shifted to 3..4.
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 1, 10, 400}, {1, 3, 10, 700}, {3, 4, 10, 400}}));
}

TEST_F(Edit, BoldOverASelectionSplitsRunsAndAgainChangesNothing)
{
    Open(BuildModel({{"abcd", {}}}));
    // The selection is made backwards, from 3 to 1, and the command must still cover bytes 1 to 3.
    Select(0, 3, 0, 1);
    EXPECT_EQ(editor.SendMessage(TEM_SETBOLD, 1), 1);
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 1, 10, 400}, {1, 3, 10, 700}, {3, 4, 10, 400}}));
    EXPECT_EQ(editor.SendMessage(TEM_SETBOLD, 1), 0);
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 1, 10, 400}, {1, 3, 10, 700}, {3, 4, 10, 400}}));
    EXPECT_EQ(editor.SendMessage(TEM_SETBOLD, 0), 1);
    // Once the weight is 400 again all three runs are equal, so they merge back into one over the
    // whole text.
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 4, 10, 400}}));
}

TEST_F(Edit, FaceCommandsChangeTheSelectionOrTheTypingFormat)
{
    Open(BuildModel({{"abcd", {}}}));
    // The name travels as a pointer inside lParam, so both face messages need this cast.
    const auto face = reinterpret_cast<plat::LPARAM>("Courier New");
    Caret(0, 4);
    EXPECT_EQ(editor.SendMessage(TEM_SETFACE, 4, face), 0);
    EXPECT_STREQ(State().typingFormat.face, "Courier New");
    EXPECT_EQ(recorder.received.front().face, "Courier New");
    // The model still has its old face, because the new one applies only to characters typed from
    // now on.
    EXPECT_STREQ(State().model->firstRun->format.face, "Arial");

    Select(0, 0, 0, 2);
    EXPECT_EQ(editor.SendMessage(TEM_SETFACE, 4, face), 1);
    EXPECT_STREQ(State().model->firstRun->format.face, "Courier New");
    EXPECT_EQ(State().model->firstRun->end, 2);
    EXPECT_STREQ(State().model->firstRun->next->format.face, "Arial");
    // The selected text already has this face, so there is nothing to change and the answer is 0.
    EXPECT_EQ(editor.SendMessage(TEM_SETSELFACE, 4, face), 0);
}

TEST_F(Edit, CommandsAreRefusedForBadValuesAndInRuledMode)
{
    Open(BuildModel({{"abcd", {}}}));
    Select(0, 0, 0, 4);
    EXPECT_EQ(editor.SendMessage(TEM_SETCOLOR, static_cast<plat::WPARAM>(-1)), 0);
    // Where WPARAM is wider than 32 bits this is not the same value as -1 above, so both forms
    // have to be refused.
    EXPECT_EQ(editor.SendMessage(TEM_SETCOLOR, 0xFFFFFFFFu), 0);
    EXPECT_EQ(editor.SendMessage(TEM_SETCHARSCALE, 0), 0);
    // A refused command leaves no trace: neither the modified flag nor a notification.
    EXPECT_FALSE(editor.IsModified());
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(editor.SendMessage(TEM_SETCOLOR, 0x0000FF), 1);
    EXPECT_EQ(State().model->firstRun->format.colour, 0x0000FFu);
    EXPECT_EQ(editor.SendMessage(TEM_SETCHARSCALE, 150), 1);
    // The command takes a percentage and the format stores a factor, so 150 becomes 1.5.
    EXPECT_EQ(State().model->firstRun->format.scale, 1.5);
    // Only one window can edit at a time, so this one has to close before the ruled one opens.
    editor.DestroyWindow();

    TextLayoutSettings ruled = EditorSettings();
    ruled.ruled = 1;
    ruled.ruleThickness = 1.0;
    Open(BuildModel({{"abcd", {}}}), ruled);
    Select(0, 0, 0, 4);
    // A usable rectangle, so that a refused rotation is due to ruled mode and not to a bad
    // argument.
    const plat::Rect rect(0, 0, 2000, 1000);
    const std::vector<std::pair<UINT, plat::WPARAM>> commands = {
        {TEM_SETSELFACE, 4},   {TEM_SETFACE, 4},      {TEM_ENABLEFORMAT, 0},  {TEM_SETBOLD, 1},
        {TEM_SETITALIC, 1},    {TEM_SETUNDERLINE, 1}, {TEM_SETVALIGN, 2},     {TEM_SETHALIGN, 2},
        {TEM_SETFONTSIZE, 20}, {TEM_STEPFONTSIZE, 1}, {TEM_SETCHARSCALE, 50}, {TEM_SETCOLOR, 0xFF},
        {TEM_SETROTATION, 900}};
    for (const auto& [message, value] : commands) {
        // Rotation and the two face commands expect a pointer in lParam, while the others are sent
        // 0.
        const plat::LPARAM lParam = message == TEM_SETROTATION ? reinterpret_cast<plat::LPARAM>(&rect)
                                    : message == TEM_SETFACE || message == TEM_SETSELFACE
                                        ? reinterpret_cast<plat::LPARAM>("Courier New")
                                        : 0;
        EXPECT_EQ(editor.SendMessage(message, value, lParam), 0) << std::hex << message;
    }
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(RunsOf(Paragraph(0)), (std::vector<RunView>{{0, 4, 10, 400}}));
    EXPECT_EQ(State().settings.rotation, 0);
}

TEST_F(Edit, StepFontSizeStaysWithinOneAndOneHundredTwentyEightPoints)
{
    // The two runs sit at the upper and the lower limit, so one step in either direction shows
    // whether the size is held.
    Open(BuildModel({{"ab", {{1, Format(128)}, {2, Format(1)}}}}));
    Select(0, 0, 0, 1);
    EXPECT_EQ(editor.SendMessage(TEM_STEPFONTSIZE, 1), 0);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(RunsOf(Paragraph(0)).front().points, 128);
    Select(0, 1, 0, 2);
    // A wParam of 0 steps down and 1 steps up. At 1 point the step down is refused, and the step
    // up below gives 2.
    EXPECT_EQ(editor.SendMessage(TEM_STEPFONTSIZE, 0), 0);
    EXPECT_EQ(RunsOf(Paragraph(0)).back().points, 1);
    EXPECT_EQ(editor.SendMessage(TEM_STEPFONTSIZE, 1), 1);
    EXPECT_EQ(RunsOf(Paragraph(0)).back().points, 2);
    // Only the step that took effect sets the flag, as it was still clear after the first refused
    // one.
    EXPECT_TRUE(editor.IsModified());
}

TEST_F(Edit, SelectionsReportWhatTheirRunsShare)
{
    Open(BuildModel({{"abcd", {{2, Format(10)}, {4, Format(12)}}},
                     {"ef", {{1, Format(12, 400, 0x0000FF)}, {2, Format(12, 400, 0x00FF00)}}},
                     {"g", {{1, Format(14)}}}}));
    Select(0, 1, 0, 3);
    editor.SendFormatNotifications();
    // The selection 1..3 touches the 10-point and the 12-point run. A size they do not share is
    // reported as 0, while the common face is still named.
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 0);
    EXPECT_EQ(recorder.Last(TEN_BOLD), 0);
    EXPECT_EQ(recorder.received.front().face, "Arial");

    // Runs differing only in colour: the common face, size and styles, colour -1.
    recorder.received.clear();
    Select(1, 0, 1, 2);
    editor.SendFormatNotifications();
    EXPECT_EQ(recorder.Messages(), (std::vector<UINT>{TEN_FACE, TEN_FONTSIZE, TEN_BOLD, TEN_ITALIC, TEN_UNDERLINE,
                                                      TEN_CHARSCALE, TEN_COLOR}));
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 12);
    EXPECT_EQ(recorder.Last(TEN_CHARSCALE), 100);
    EXPECT_EQ(recorder.Last(TEN_COLOR), 0xFFFFFFFF);

    // From a paragraph's end to the next one's start: the next paragraph's first run.
    Select(1, 2, 2, 0);
    editor.SendFormatNotifications();
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 14);
}

TEST_F(Edit, AlignmentCommandsAnswerOnlyAChange)
{
    Open(BuildModel({{"ab", {}}}));
    // 1 is the alignment the window already has, so the command changes nothing and stays silent.
    EXPECT_EQ(editor.SendMessage(TEM_SETVALIGN, 1), 0);
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(editor.SendMessage(TEM_SETVALIGN, 2), 1);
    EXPECT_EQ(recorder.Last(TEN_VALIGN), 2);
    const int32_t originY = State().settings.originY;
    // Vertical alignment 2 hangs the text from the lower edge of the inner frame, and horizontal
    // alignment 2 below does the same with its right edge.
    EXPECT_EQ(originY, State().settings.innerFrame.bottom);
    EXPECT_EQ(editor.SendMessage(TEM_SETHALIGN, 2), 1);
    EXPECT_EQ(recorder.Last(TEN_HALIGN), 2);
    EXPECT_EQ(State().settings.originX, State().settings.innerFrame.right);
}

TEST_F(Edit, RotationResetsTheCaretAndAOneParagraphModelKeepsItsFirst)
{
    TextLayoutSettings settings = EditorSettings();
    settings.multipleParagraphs = 0;
    Open(BuildModel({{"ab", {}}, {"cd", {}}}), settings);
    // The caret is put into the second paragraph, which the rotation is about to drop, so it has
    // to be moved to a paragraph that remains.
    Caret(1, 1);
    const plat::Rect rect(0, 0, 1323, 3969);
    EXPECT_EQ(editor.SendMessage(TEM_SETROTATION, 900, reinterpret_cast<plat::LPARAM>(&rect)), 1);
    EXPECT_EQ(recorder.Last(TEN_ROTATION), 900);
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(CaretParagraph(), 0);
    EXPECT_EQ(State().caretOffset, 0);
    // The rectangle passed with the command becomes the new frame.
    EXPECT_EQ(State().settings.frame.bottom, 3969);
    // Same angle and same rectangle: nothing changes, so the answer is 0.
    EXPECT_EQ(editor.SendMessage(TEM_SETROTATION, 900, reinterpret_cast<plat::LPARAM>(&rect)), 0);
}

TEST_F(Edit, FormattingOffReportsAndTypesTheDefaultFormat)
{
    Open(BuildModel({{"ab", {{2, Format(14, 700)}}}}));
    EXPECT_EQ(editor.SendMessage(TEM_ENABLEFORMAT, 0), 1);
    // The text is stored as bold 14 points, yet 10 points and not bold are reported, because the
    // default format stands in for the stored one.
    EXPECT_EQ(recorder.Last(TEN_FONTSIZE), 10);
    EXPECT_EQ(recorder.Last(TEN_BOLD), 0);
    EXPECT_EQ(editor.SendMessage(TEM_SETBOLD, 1), 0); // refused without formatting
    // Unlike bold, this command still works with formatting off. It answers 0 because no text is
    // selected, but the typing format takes the face.
    EXPECT_EQ(editor.SendMessage(TEM_SETSELFACE, 4, reinterpret_cast<plat::LPARAM>("Courier New")), 0);
    EXPECT_STREQ(State().typingFormat.face, "Courier New");
}

// ---- clipboard ------------------------------------------------------------------------------------

TEST_F(Edit, CopyPutsLengthPrefixedAndBareRtfAndPasteKeepsTheFormats)
{
    Open(BuildModel({{"abc", {{1, Format(10)}, {3, Format(12, 700)}}}, {"de", {}}}));
    // From offset 1 of the first paragraph to offset 1 of the second: "bc", the break and "d".
    Select(0, 1, 1, 1);
    editor.SendMessage(TEM_EDITCOMMAND, kEditCommandCopy);
    EXPECT_FALSE(editor.IsModified());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray prefixed = data->data("application/x-vellumix-zelt-rtf");
    const QByteArray bare = data->data("text/rtf");
    ASSERT_GE(prefixed.size(), 4);
    uint32_t count = 0;
    // The first four bytes hold the length of the RTF after them, in the machine's own byte order.
    // Copying them out avoids reading a number from an unaligned address.
    std::memcpy(&count, prefixed.constData(), 4);
    EXPECT_EQ(count, static_cast<uint32_t>(prefixed.size() - 4));
    EXPECT_EQ(prefixed.mid(4), bare);
    EXPECT_TRUE(bare.startsWith("{\\rtf1"));
    EXPECT_EQ(data->text(), QStringLiteral("bc\nd"));

    // Pasted at the end: the bold run and the paragraph come back; the caret stays.
    Select(0, 0, 0, 0);
    // The selection flag is cleared so that the paste inserts at the caret instead of replacing
    // something.
    State().selection = false;
    Caret(1, 2);
    editor.SendMessage(TEM_EDITCOMMAND, kEditCommandPaste);
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(Text(), "abc\ndebc\nd");
    // "bc" lands behind "de" as bold run 2..4. The copied break then ends the paragraph, and "d"
    // becomes a new one after it.
    EXPECT_EQ(RunsOf(Paragraph(1)), (std::vector<RunView>{{0, 2, 10, 400}, {2, 4, 12, 700}}));
    EXPECT_EQ(CaretParagraph(), 1);
    EXPECT_EQ(State().caretOffset, 2);

    // Cut takes the selection away.
    Select(1, 0, 1, 2);
    editor.SendMessage(TEM_EDITCOMMAND, kEditCommandCut);
    EXPECT_EQ(Text(), "abc\nbc\nd");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), QStringLiteral("de"));
}

TEST_F(Edit, PastePrefersItsOwnFormatThenRtfThenPlainText)
{
    Open(BuildModel({{"", {}}}));
    const auto paste = [&](QMimeData* data) {
        // The clipboard takes ownership of the data object, so each one is allocated with new and
        // not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        editor.SendMessage(TEM_EDITCOMMAND, kEditCommandPaste);
    };
    auto* both = new QMimeData;
    both->setData("text/rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 rtf}");
    both->setText("plain");
    paste(both);
    EXPECT_EQ(Text(), "rtf");

    // Plain text: a paragraph per line in the typing format.
    CZeltEdit::State().typingFormat = Format(16);
    Caret(0, 0);
    State().typingFormat = Format(16);
    auto* plain = new QMimeData;
    plain->setText("x\r\ny\n");
    paste(plain);
    // Each of the two line ends, CR LF and LF alike, makes a break, which pushes the existing
    // "rtf" into the third paragraph.
    EXPECT_EQ(Text(), "x\ny\nrtf");
    EXPECT_EQ(RunsOf(Paragraph(0)).front().points, 16);

    // An empty stream of the window's own format pastes nothing, even beside text.
    auto* empty = new QMimeData;
    empty->setData("application/x-vellumix-zelt-rtf", QByteArray(4, '\0'));
    empty->setText("ignored");
    paste(empty);
    EXPECT_EQ(Text(), "x\ny\nrtf");

    // Without character formatting pasted runs take the default format.
    editor.SendMessage(TEM_ENABLEFORMAT, 0);
    Caret(2, 3);
    auto* bold = new QMimeData;
    // RTF gives sizes in half points, so \fs40 asks for 20 points in bold. Neither survives, and
    // the character joins the 10-point run before it.
    bold->setData("text/rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs40\\b !}");
    paste(bold);
    EXPECT_EQ(Text(), "x\ny\nrtf!");
    EXPECT_EQ(RunsOf(Paragraph(2)), (std::vector<RunView>{{0, 4, 10, 400}}));
}

// ---- lifecycle ------------------------------------------------------------------------------------

struct Calls {
    int created = 0;
    int destroyed = 0;
    std::string textAtDestroy;
};

void Created(uintptr_t cookie, uintptr_t) { ++reinterpret_cast<Calls*>(cookie)->created; }
void Destroyed(uintptr_t cookie, uintptr_t context)
{
    auto* calls = reinterpret_cast<Calls*>(cookie);
    ++calls->destroyed;
    // The context is the address of the owner's pointer, so this reads the model the owner holds
    // at the moment of the call.
    calls->textAtDestroy = TextOf(*reinterpret_cast<TextParagraph**>(context));
}

TEST_F(Edit, CallbacksRunOnceAndTheOwnerGetsTheEditedModel)
{
    Calls calls;
    // Set before the window opens, since the creation callback runs while it is being created.
    editor.SetLifecycleCallbacks(Created, Destroyed, reinterpret_cast<uintptr_t>(&calls),
                                 reinterpret_cast<uintptr_t>(&owned));
    Open(BuildModel({{"ab", {}}}));
    EXPECT_EQ(calls.created, 1);
    TextParagraph* lent = owned;
    EXPECT_NE(State().model, lent); // the window edits its own copy

    // A second window cannot take over while this one lives.
    CZeltEdit second;
    // The editing state is shared by all windows of the class, so starting again is refused while
    // it is in use, and the running edit stays intact.
    EXPECT_FALSE(CZeltEdit::BeginEditing(&owned, EditorSettings(), nullptr));
    EXPECT_FALSE(second.CreateEditor(plat::Rect(0, 0, 10, 10), host.GetSafeHwnd()));
    EXPECT_EQ(State().model->text, "ab");

    Caret(0, 2);
    Type(U"c");
    editor.DestroyWindow();
    EXPECT_EQ(calls.destroyed, 1);
    // The edited text is already in the owner's pointer when the callback runs, so the callback
    // may use it.
    EXPECT_EQ(calls.textAtDestroy, "abc");
    EXPECT_EQ(TextOf(owned), "abc");
    EXPECT_EQ(recorder.Count(TEN_CLOSED), 1);
    // The shared state is released on closing, which lets the next window begin.
    EXPECT_EQ(State().model, nullptr);

    // The next window opens; closing it unchanged sends nothing and calls nothing again.
    recorder.received.clear();
    ASSERT_TRUE(CZeltEdit::BeginEditing(&owned, EditorSettings(), recorder.GetSafeHwnd()));
    ASSERT_TRUE(second.CreateEditor(plat::Rect(0, 0, 10, 10), host.GetSafeHwnd()));
    second.DestroyWindow();
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.destroyed, 1);
    EXPECT_EQ(recorder.Count(TEN_CLOSED), 0);
    EXPECT_EQ(TextOf(owned), "abc");
}

int ThrowingBackground(uintptr_t, uintptr_t, plat::DeviceContext*, const plat::Rect&)
{
    throw std::runtime_error("background");
}

TEST_F(Edit, AFailingHandlerStaysInsideTheWindow)
{
    editor.SetBackgroundCallback(ThrowingBackground, 0, 0);
    Open(BuildModel({{"ab", {}}}));
    // Grabbing the widget paints it at once, which runs the throwing callback. The exception must
    // be caught inside the window, since Qt does not support exceptions passing through its event
    // dispatch.
    const QImage shot = editor.GetWidget()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    Type(U"c");
    // Typing still works after the failed paint, at the caret's starting position before "ab".
    EXPECT_EQ(Text(), "cab");
}

} // namespace
} // namespace formtest
