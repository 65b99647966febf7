// The text attribute commands: their targets and what each writes.
#include "designer/shell/CMainFrameText.h"

#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/TextInterface.h"
#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/CTextPercentDlg.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/TextAttrParsers.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/print/DesignerResources.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/core/DialogHook.h"
#include "platform/core/Locale.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace {

// Turns a text command id into a change of one attribute, on the text being edited in place or on
// the selected objects. OnCommand picks the handler, and the handler asks FindTargets where to
// act. In place the value goes to the editor as a TEM_ message. Otherwise an undo record is added
// first, and ApplyToSelection then edits the format block of the target objects. Both paths end in
// Finish. The toggles take their next value from m_cache, and ids are compared as ranges and used
// as table offsets, so the ids in a range must stay consecutive and in table order.
enum : unsigned {
    kAlignLeft = ID_TEXT_ALIGN_LEFT,
    kAlignVertBottom = ID_TEXT_ALIGN_BOTTOM,
    kBold = ID_TEXT_BOLD,
    kStrikeOut = ID_TEXT_STRIKEOUT,
    kBullets = ID_TEXT_BULLETS,
    kRotate0 = ID_TEXT_ROTATE_0,
    kRotate270 = ID_TEXT_ROTATE_270,
    kScale33 = ID_CHAR_SCALE_33,
    kScale200 = ID_CHAR_SCALE_200,
    kScaleOther = ID_CHAR_SCALE_OTHER,
    kScaleButton = ID_CHAR_SCALE_BUTTON,
    kTextColour = ID_TEXT_COLOR,
    kGrowFont = ID_TEXT_GROW_FONT,
    kShrinkFont = ID_TEXT_SHRINK_FONT,
};

// Commands ID_TEXT_ALIGN_LEFT to ID_TEXT_ALIGN_BOTTOM: the message, and the value each writes.
constexpr LONG kAlignValues[] = {kTextAlignLeft, kTextAlignCentre, kTextAlignJustify, kTextAlignRight,
                                 kTextAlignTop,  kTextAlignCentre, kTextAlignBottom};
// Indexed by command - kRotate0, so the three rotation ids must be consecutive: kRotate270 has
// offset 2 and gives 2700.
constexpr LONG kRotations[] = {0, 900, 2700};
// Passed to ApplyFormat when the character scale changes. It is not negative, so ApplyToSelection
// does call ApplyFormat.
constexpr LONG kApplyCharScale = 0x200;

} // namespace

CMainFrameText::CMainFrameText(CMainFrame& frame) : m_frame(frame) {}

// Takes the whole id range from left alignment to text colour, so a new id placed inside that
// range counts as a text command at once. Growing, shrinking and line spacing are tested
// separately. An id accepted here still does nothing unless OnCommand has a branch for it.
bool CMainFrameText::IsTextCommand(unsigned command)
{
    return (command >= kAlignLeft && command <= ID_TEXT_COLOR) || command == kGrowFont || command == kShrinkFont ||
           command == ID_LINE_SPACING_BOX;
}

// Null when no child frame is active, so callers have to test the result before using it.
CVellumixView* CMainFrameText::ActiveView() const
{
    CChildFrame* child = m_frame.ActiveChildFrame();
    return child ? child->View() : nullptr;
}

// An open editor takes precedence over the selection. The result is nullopt without a view, with
// an empty selection, or when the edited object has no text interface. For a selection, selected
// is what the undo record covers and objects is what gets written. The two differ only when the
// selection is a single table: selected then holds the table and objects its selected cells. With
// two tables selected, both lists hold the two tables.
std::optional<CMainFrameText::Targets> CMainFrameText::FindTargets() const
{
    Targets targets;
    targets.view = ActiveView();
    if (!targets.view) return std::nullopt;
    if (const plat::HWND editor = targets.view->GetEditingWindow()) {
        targets.editor = editor;
        targets.edited = QueryTextObject(targets.view->EditedObject());
        // The in-place handlers use edited without a test of their own, so a target with an editor
        // but no text object must not get past this point.
        if (!targets.edited) return std::nullopt;
        return targets;
    }
    const CSelection& selection = targets.view->Selection();
    if (selection.IsEmpty()) return std::nullopt;
    targets.selected.assign(selection.Objects().begin(), selection.Objects().end());
    CVlxObjectBase* head = selection.Head();
    if (selection.GetCount() == 1 && head->Core() && head->Core()->GetKind() == kKindTable) {
        targets.objects = head->SelectedCells();
        targets.tableCells = true;
    } else targets.objects = targets.selected;
    return targets;
}

// Reads the full format block, lets change edit it and writes it back, so the fields that change
// leaves alone keep each object's own values. Callers add the undo record before this runs,
// because the old values are overwritten here.
bool CMainFrameText::ApplyToSelection(Targets& targets, LONG flags, const std::function<bool(TextFormat&)>& change)
{
    bool modified = false;
    for (CVlxObjectBase* object : targets.objects) {
        const auto text = QueryTextObject(object);
        // Objects in a mixed selection that hold no text are passed over, without a write or a
        // repaint.
        if (!text) continue;
        TextFormat format;
        text->GetTextFormat(&format);
        if (change(format)) {
            text->SetTextFormat(&format);
            if (flags >= 0) modified = text->ApplyFormat(flags) == S_OK;
            else modified = true;
        }
        // Outside the test on change, so an object with text is repainted even when its format was
        // left as it was.
        object->InvalidateOnPage(-1);
    }
    return modified;
}

// Brings the edited object's stored format into line with a value the editor has just accepted.
// Alignment, bullets and line spacing use it. The other in-place handlers only send their message
// to the editor.
void CMainFrameText::WriteEdited(const Targets& targets, LONG flags, const std::function<void(TextFormat&)>& change)
{
    TextFormat format;
    targets.edited->GetTextFormat(&format);
    change(format);
    targets.edited->SetTextFormat(&format);
    if (flags >= 0) targets.edited->ApplyFormat(flags);
}

// The bars are refreshed only for a selection, since an editor reports its attributes through TEN_
// notifications that OnMessage stores. The modified flag is only ever set here: a command that
// changed nothing does not clear it.
void CMainFrameText::Finish(const Targets& targets, bool modified, bool refreshBars)
{
    if (!targets.InPlace() && refreshBars) targets.view->Selection().UpdateAttributeBars();
    if (modified) targets.view->SendMessage(FVM_SETMODIFIED, TRUE, 0);
}

// The ranges are tested first because their handlers work out a table index from the id. Single
// ids follow in the switch, and an unknown id is ignored.
void CMainFrameText::OnCommand(unsigned command)
{
    if (command >= kAlignLeft && command <= kAlignVertBottom) return OnAlignment(command);
    if (command >= kBold && command <= kStrikeOut) return OnStyle(command);
    if (command == kBullets) return OnBullet();
    if (command >= kRotate0 && command <= kRotate270) return OnRotation(command);
    // The offset from kScale33 selects the percentage, so kCharScaleChoices must list its values
    // in id order. Passing false skips the bar refresh, and OnCharScale stores the value in the
    // cache itself.
    if (command >= kScale33 && command <= kScale200) return OnCharScale(kCharScaleChoices[command - kScale33], false);
    switch (command) {
    case kScaleOther: return OnCharScaleDialog();
    case kScaleButton: return OnCharScaleButton();
    case ID_FONT_NAME_BOX: return OnFontName();
    case ID_FONT_SIZE_BOX: return OnFontSize();
    case kTextColour: return OnColourButton();
    case kGrowFont: return OnStepFontSize(true);
    case kShrinkFont: return OnStepFontSize(false);
    case ID_LINE_SPACING_BOX: return OnLineSpacing();
    default: return;
    }
}

// Toggles one style using the cached state and not the state of each object, so a selection ends
// up uniform. With one bold and one plain object the cache holds 2, the new value is 0, and both
// get weight 400. The three tables and the switch below share one order: bold, italic, underline,
// strikeout.
void CMainFrameText::OnStyle(unsigned command)
{
    LONG* cached[] = {&m_cache.m_nBold, &m_cache.m_nItalic, &m_cache.m_nUnderline, &m_cache.m_nStrikeOut};
    constexpr UINT kMessages[] = {TEM_SETBOLD, TEM_SETITALIC, TEM_SETUNDERLINE, TEM_SETSTRIKEOUT};
    constexpr LONG kFlags[] = {kApplyBold, kApplyItalic, kApplyUnderline, kApplyStrikeout};
    const size_t index = command - kBold;
    auto targets = FindTargets();
    // Returning before the cache is touched keeps a command without a target from flipping the
    // remembered state.
    if (!targets) return;
    // Mixed (2) turns off like on.
    LONG& value = *cached[index];
    // Only 0 turns the style on, so -1 (no value) also becomes 0. The reference writes straight
    // into the cache, and the next press therefore starts from this value.
    value = value == 0 ? 1 : 0;
    if (targets->InPlace()) {
        const plat::LRESULT modified = plat::SendMessage(targets->editor, kMessages[index], value, 0);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, kFlags[index], [index, value](TextFormat& format) {
        plat::LogFont& font = format.font;
        switch (index) {
        // 700 and 400 are the standard bold and normal weights, so any other weight an object had
        // is replaced by one of the two.
        case 0: font.lfWeight = value ? 700 : 400; break;
        case 1: font.lfItalic = static_cast<uint8_t>(value); break;
        case 2: font.lfUnderline = static_cast<uint8_t>(value); break;
        default: font.lfStrikeOut = static_cast<uint8_t>(value); break;
        }
        return true;
    });
    Finish(*targets, modified);
}

// The first four ids are horizontal and the last three vertical. Bottom, for example, has offset
// 6, which makes it vertical and selects the last entry of kAlignValues. Centre occurs in both
// groups with the same value, so the id and not the value decides which field is written.
void CMainFrameText::OnAlignment(unsigned command)
{
    const bool vertical = command >= kAlignLeft + 4;
    const LONG value = kAlignValues[command - kAlignLeft];
    // The vertical value is cached before a target is looked for. The horizontal one is cached
    // only once the editor has accepted it or a selection is about to be written.
    if (vertical) m_cache.m_nVertAlign = value;
    auto targets = FindTargets();
    if (!targets) return;
    // The explicit return type makes this a reference into the format, so the same helper serves
    // for comparing and for assigning.
    const auto field = [vertical](TextFormat& format) -> int32_t& { return vertical ? format.vAlign : format.hAlign; };
    if (targets->InPlace()) {
        const bool accepted =
            plat::SendMessage(targets->editor, vertical ? TEM_SETVALIGN : TEM_SETHALIGN, value, 0) != 0;
        if (accepted) {
            if (!vertical) m_cache.m_nHorzAlign = value;
            // Flags of 0 still cause an ApplyFormat call; only a negative value suppresses it.
            WriteEdited(*targets, 0, [&](TextFormat& format) { field(format) = value; });
        }
        return Finish(*targets, accepted);
    }
    if (!vertical) m_cache.m_nHorzAlign = value;
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, 0, [&](TextFormat& format) {
        // An object already aligned this way is not rewritten and does not count as a
        // modification.
        if (field(format) == value) return false;
        field(format) = value;
        return true;
    });
    Finish(*targets, modified);
}

// Toggles from the cached state: 0 becomes 1 and any other value becomes 0. All targets receive
// that one value, whatever each had before. In place, the object's format block is written only if
// the editor accepts the message.
void CMainFrameText::OnBullet()
{
    auto targets = FindTargets();
    if (!targets) return;
    m_cache.m_nBullet = m_cache.m_nBullet == 0 ? 1 : 0;
    const LONG value = m_cache.m_nBullet;
    if (targets->InPlace()) {
        const bool accepted = plat::SendMessage(targets->editor, TEM_SETBULLET, value, 0) != 0;
        if (accepted) WriteEdited(*targets, 0, [value](TextFormat& format) { format.bullet = value; });
        return Finish(*targets, accepted);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, 0, [value](TextFormat& format) {
        if (format.bullet == value) return false;
        format.bullet = value;
        return true;
    });
    Finish(*targets, modified);
}

// The cache takes the new rotation before a target is looked for. In place, the editor gets the
// angle together with the text rectangle of the edited object.
void CMainFrameText::OnRotation(unsigned command)
{
    const LONG value = kRotations[command - kRotate0];
    m_cache.m_nRotation = value;
    auto targets = FindTargets();
    if (!targets) return;
    if (targets->InPlace()) {
        // The rectangle is a local passed by address. That works because SendMessage returns only
        // after the editor has handled the message; a posted message would find the pointer
        // dangling.
        plat::Rect rect;
        targets->edited->GetTextRect(&rect);
        const plat::LRESULT modified =
            plat::SendMessage(targets->editor, TEM_SETROTATION, value, reinterpret_cast<plat::LPARAM>(&rect));
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, 0, [value](TextFormat& format) {
        if (format.rotation == value) return false;
        format.rotation = value;
        return true;
    });
    Finish(*targets, modified);
}

// Sets one scale on all targets. In place the cache is left to the TEN_CHARSCALE notification, and
// the focus goes back to the editor so that typing can continue.
void CMainFrameText::OnCharScale(int scale, bool refreshBars)
{
    auto targets = FindTargets();
    if (!targets) return;
    if (targets->InPlace()) {
        const plat::LRESULT modified = plat::SendMessage(targets->editor, TEM_SETCHARSCALE, scale, 0);
        plat::SetFocus(targets->editor);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, kApplyCharScale, [scale](TextFormat& format) {
        format.charScale = scale;
        // The scale is held in two fields, charScale and the font's lfWidth, and both writers of
        // the scale keep them equal.
        format.font.lfWidth = scale;
        return true;
    });
    // Stored here because the menu choices pass refreshBars as false, and Finish then does not ask
    // the selection to report its attributes again.
    m_cache.m_nCharScale = scale;
    Finish(*targets, modified, refreshBars);
}

// Looks for a target before opening the dialog, so the dialog does not appear when there is
// nothing to scale. After OK, OnCharScale finds the targets afresh.
void CMainFrameText::OnCharScaleDialog()
{
    auto targets = FindTargets();
    if (!targets) return;
    CTextPercentDlg dialog(m_frame.Handle());
    // A negative cached value would turn into a huge number in the unsigned field, -1 becoming
    // 4294967295, so it is raised to 0 first.
    dialog.m_percent = static_cast<UINT>(std::max<LONG>(m_cache.m_nCharScale, 0));
    if (dialog.DoModal() == plat::IDOK) return OnCharScale(static_cast<int>(dialog.m_percent), true);
    // Cancelled: the editor gets the focus back, the bars show the selection again.
    if (targets->InPlace()) plat::SetFocus(targets->editor);
    else targets->view->Selection().UpdateAttributeBars();
}

// Opens the menu when the tool bars are not flat; otherwise it moves on to the next scale. A
// missing CGlobal counts as flat, as it does in AddDropDowns and OnColourButton.
void CMainFrameText::OnCharScaleButton()
{
    const CGlobal* global = GetGlobal();
    if (global && !global->FlatToolBars()) return ShowCharScaleMenu();
    auto targets = FindTargets();
    if (!targets) return;
    if (targets->InPlace()) {
        const plat::LRESULT modified =
            plat::SendMessage(targets->editor, TEM_SETCHARSCALE, NextCharScale(m_cache.m_nCharScale), 0);
        plat::SetFocus(targets->editor);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, kApplyCharScale, [](TextFormat& format) {
        // Each object advances from its own scale, so objects with different scales are not forced
        // to one value. The width line must follow, as it copies the result.
        format.charScale = NextCharScale(format.charScale);
        format.font.lfWidth = format.charScale;
        return true;
    });
    Finish(*targets, modified);
}

// Applies the face chosen in the font-name box. The index must be valid both in the combo box and
// in the list of face records, since it is used to look up the record.
void CMainFrameText::OnFontName()
{
    const CFontNameCombo* names = m_frame.FontNameCombo();
    const QComboBox* box = names ? names->Combo() : nullptr;
    const int index = box ? box->currentIndex() : -1;
    // With no combo the index is -1, so the first test also keeps a null names from being used by
    // the second.
    if (index < 0 || index >= names->GetCount()) return;
    FaceRecord face = names->Face(index);
    auto targets = FindTargets();
    if (!targets) return;
    if (targets->InPlace()) {
        const plat::LRESULT modified =
            plat::SendMessage(targets->editor, TEM_SETFACE, reinterpret_cast<plat::WPARAM>(&face), 0);
        plat::SetFocus(targets->editor);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, kApplyFace, [&face](TextFormat& format) {
        std::strncpy(format.font.lfFaceName, face.faceName, sizeof format.font.lfFaceName - 1);
        // strncpy writes no terminator when the name fills the space it is given, so the last byte
        // is set by hand.
        format.font.lfFaceName[sizeof format.font.lfFaceName - 1] = '\0';
        format.fontType = face.fontType;
        // The character set and pitch go with the name because ShowFace compares all three when it
        // looks for the matching list item.
        format.font.lfCharSet = face.charSet;
        format.font.lfPitchAndFamily = face.pitchAndFamily;
        return true;
    });
    Finish(*targets, modified);
}

// Reads the typed or chosen size in half-points. The limits 2 and 256 stand for 1 and 128 points,
// and text that does not parse or lies outside them is ignored without touching the box.
void CMainFrameText::OnFontSize()
{
    QComboBox* box = m_frame.FontSizeBox();
    const auto halfPoints = FontSizeHalfPoints(box->currentText().toStdString(), DecimalPoint());
    if (!halfPoints || *halfPoints < 2 || *halfPoints > 256) return;
    if (!ActiveView()) return;
    // Rewrites the box in the standard form of the parsed size. This needs a view but no target,
    // so it happens even when nothing is selected.
    ShowBoxText(box, QString::fromStdString(HalfPointsText(*halfPoints, DecimalPoint())));
    auto targets = FindTargets();
    if (!targets) return;
    const LONG size = *halfPoints;
    if (targets->InPlace()) {
        const plat::LRESULT modified = plat::SendMessage(targets->editor, TEM_SETFONTSIZE, size, 0);
        plat::SetFocus(targets->editor);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, kApplySize, [size](TextFormat& format) {
        // lfHeight holds half-points here, the unit the box and OnStepFontSize also use: 12 points
        // is stored as 24.
        format.font.lfHeight = size;
        return true;
    });
    Finish(*targets, modified);
}

// In place the editor does the stepping itself. For a selection each object moves from its own
// size, so differences in size are kept until a limit is reached.
void CMainFrameText::OnStepFontSize(bool grow)
{
    auto targets = FindTargets();
    if (!targets) return;
    if (targets->InPlace()) {
        const plat::LRESULT modified = plat::SendMessage(targets->editor, TEM_STEPFONTSIZE, grow ? TRUE : FALSE, 0);
        plat::SetFocus(targets->editor);
        return Finish(*targets, modified != 0);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, grow ? kApplyLarger : kApplySmaller, [grow](TextFormat& format) {
        // One step is two half-points, that is one point. At the ends the step is cut short: 255
        // grows to 256, and 3 shrinks to 2. An object already at the limit is reported as
        // unchanged and not written.
        const int32_t size = std::clamp(format.font.lfHeight + (grow ? 2 : -2), 2, 256);
        if (size == format.font.lfHeight) return false;
        format.font.lfHeight = size;
        return true;
    });
    Finish(*targets, modified);
}

// Parses the box into the packed line spacing word and applies it. Text that cannot be parsed
// changes nothing.
void CMainFrameText::OnLineSpacing()
{
    QComboBox* box = m_frame.LineSpacingBox();
    // While the drop-down list is open the choice is not final, so nothing is applied yet.
    if (!box || box->view()->isVisible()) return;
    const LineSpacingLabels labels = SpacingLabels();
    const auto word = ParseLineSpacing(box->currentText().toStdString(), labels, DecimalPoint());
    if (!word) return;
    // Shows the parsed value in its standard form, whether or not a target is found afterwards.
    ShowLineSpacing(*word);
    auto targets = FindTargets();
    if (!targets) return;
    const uint32_t value = *word;
    if (targets->InPlace()) {
        const bool accepted = plat::SendMessage(targets->editor, TEM_SETLINESPACING, value, 0) != 0;
        // With -1 the value is only stored in the format block and ApplyFormat is not called; the
        // selection case below does the same.
        if (accepted) WriteEdited(*targets, -1, [value](TextFormat& format) { format.lineSpacing = value; });
        plat::SetFocus(targets->editor);
        return Finish(*targets, accepted);
    }
    targets->view->AddUndoRecord(kUndoModifyProperty, &targets->selected, FALSE);
    const bool modified = ApplyToSelection(*targets, -1, [value](TextFormat& format) {
        if (format.lineSpacing == value) return false;
        format.lineSpacing = value;
        return true;
    });
    Finish(*targets, modified);
}

// Parsing and showing both use this character, so a number written to a box can be read back from
// it.
char CMainFrameText::DecimalPoint() const { return DecimalPointOf(plat::SystemLocale()); }

// The labels are filled by position, so the order of the ids matters. OnLineSpacing parses with
// the same set that ShowLineSpacing displays.
LineSpacingLabels CMainFrameText::SpacingLabels()
{
    const PanelryLibrary& panelry = DesignerResources();
    return {panelry.String(41020), panelry.String(41021), panelry.String(41022),
            panelry.String(41023), panelry.String(41024), panelry.String(41025)};
}
