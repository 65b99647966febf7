// Enabling and checking the text attribute commands, and clearing the boxes whose group
// does not apply to what is selected or edited.
#include "designer/shell/CMainFrameText.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/TextInterface.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/TextAttrParsers.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Works out which text attribute commands are enabled and checked, and keeps the font name, font
// size and line spacing boxes in step. ComputeGroups reads the active view and tells whether the
// paragraph and character groups apply to the edited object or to the selection. IsEnabled,
// Checked and UpdateTextAttrUI build on that result and take current values from m_cache, which
// must already be filled. The scale choices go another way: CharScaleChecked reads the selected
// objects' own formats and uses the cache only during in-place editing.
constexpr unsigned kFirstScaleChoice = ID_CHAR_SCALE_33;
constexpr unsigned kLastScaleChoice = ID_CHAR_SCALE_200;

// An add-in object's kind may leave out the paragraph (bit 0) or character (bit 1) pages.
void ApplyAddInGroups(IAnnexlib* library, CVlxObjectBase* object, bool& paragraph, bool& character)
{
    if (!object->IsExternalType()) return;
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    if (!library && GetApp()) library = GetApp()->AddInLibrary();
    // Without an identity source or a library to ask, both flags stay as the caller set them.
    if (!external || !library) return;
    AddInIdentityBlock identity;
    external->GetAddInIdentity(&identity);
    AddInObjectDefaults defaults;
    library->GetObjectDefaults(identity.server, identity.kind, &defaults);
    // Flags are only cleared here, never set, so calling this for several objects in turn leaves
    // what all of them allow. A pageSets of 1 keeps paragraph and clears character.
    if (!(defaults.pageSets & 1)) paragraph = false;
    if (!(defaults.pageSets & 2)) character = false;
}

bool IsParagraphCommand(unsigned command)
{
    // The range tests depend on the numeric order of the command ids; an id added inside a range
    // becomes a paragraph command.
    return (command >= ID_TEXT_ALIGN_LEFT && command <= ID_TEXT_ALIGN_BOTTOM) ||
           (command >= ID_TEXT_BULLETS && command <= ID_TEXT_ROTATE_270) || command == ID_LINE_SPACING_BOX;
}

} // namespace

CMainFrameText::Groups CMainFrameText::ComputeGroups() const
{
    Groups groups;
    CVellumixView* view = ActiveView();
    if (!view) return groups;
    // In-place editing takes precedence: while an editing window is open the selection is not
    // looked at.
    if (view->GetEditingWindow()) {
        CVlxObjectBase* edited = view->EditedObject();
        if (!edited) return groups;
        groups = {false, true, true, true};
        ApplyAddInGroups(m_addIns, edited, groups.paragraph, groups.character);
        // An edited object without text takes no text command.
        if (!QueryTextObject(edited)) groups.paragraph = groups.character = false;
        return groups;
    }
    const CSelection& selection = view->Selection();
    if (selection.IsEmpty()) return groups;
    groups = {false, false, true, true};
    const auto targets = FindTargets();
    if (!targets || targets->objects.empty()) {
        groups.paragraph = groups.character = false;
        return groups;
    }
    // A group survives only if every target supports it. Cleared flags never come back, so the
    // loop can stop once either is false only because the other must still hold for the commands
    // to be useful together.
    for (CVlxObjectBase* object : targets->objects) {
        if (!QueryTextObject(object)) groups.paragraph = groups.character = false;
        else ApplyAddInGroups(m_addIns, object, groups.paragraph, groups.character);
        if (!groups.paragraph || !groups.character) break;
    }
    return groups;
}

bool CMainFrameText::IsEnabled(unsigned command) const
{
    // Having a value is enough: a scale choice that is merely unchecked stays enabled.
    if (command >= kFirstScaleChoice && command <= kLastScaleChoice) return CharScaleChecked(command).has_value();
    if (command == ID_CHAR_SCALE_OTHER) return true;
    const Groups groups = ComputeGroups();
    if (groups.defaults) return false;
    if (IsParagraphCommand(command)) return groups.paragraph;
    if (command >= ID_TEXT_BOLD && command <= ID_TEXT_STRIKEOUT) {
        // The array must follow the order of the ids from bold to strikeout. A cached -1 disables
        // just that one command.
        const LONG* cached[] = {&m_cache.m_nBold, &m_cache.m_nItalic, &m_cache.m_nUnderline, &m_cache.m_nStrikeOut};
        return groups.character && *cached[command - ID_TEXT_BOLD] != -1;
    }
    return groups.character;
}

std::optional<bool> CMainFrameText::Checked(unsigned command) const
{
    if (command >= kFirstScaleChoice && command <= kLastScaleChoice) {
        const auto checked = CharScaleChecked(command);
        // An empty result would mean that the command has no check state, so a scale that cannot
        // be read is reported as unchecked instead.
        return checked ? checked : std::optional<bool>(false);
    }
    const Groups groups = ComputeGroups();
    const bool p = !groups.defaults && groups.paragraph;
    if (command >= ID_TEXT_ALIGN_LEFT && command <= ID_TEXT_ALIGN_RIGHT) {
        // Indexed by the distance from ID_TEXT_ALIGN_LEFT: left compares with 1, the next id with
        // 0, and right, at distance 3, with 2.
        constexpr LONG kValues[] = {1, 0, 3, 2};
        return p && m_cache.m_nHorzAlign == kValues[command - ID_TEXT_ALIGN_LEFT];
    }
    if (command >= ID_TEXT_ALIGN_TOP && command <= ID_TEXT_ALIGN_BOTTOM) {
        constexpr LONG kValues[] = {1, 0, 2};
        return p && m_cache.m_nVertAlign == kValues[command - ID_TEXT_ALIGN_TOP];
    }
    if (command >= ID_TEXT_BOLD && command <= ID_TEXT_STRIKEOUT) {
        // Mixed (2) shows no check mark.
        const LONG* cached[] = {&m_cache.m_nBold, &m_cache.m_nItalic, &m_cache.m_nUnderline, &m_cache.m_nStrikeOut};
        // Going through IsEnabled means a disabled command is never shown checked.
        return IsEnabled(command) && *cached[command - ID_TEXT_BOLD] == 1;
    }
    if (command == ID_TEXT_BULLETS) return p && m_cache.m_nBullet == 1;
    if (command >= ID_TEXT_ROTATE_0 && command <= ID_TEXT_ROTATE_270) {
        // Angles are cached in tenths of a degree, so ID_TEXT_ROTATE_270, at index 2, compares
        // with 2700.
        constexpr LONG kValues[] = {0, 900, 2700};
        return p && m_cache.m_nRotation == kValues[command - ID_TEXT_ROTATE_0];
    }
    return std::nullopt;
}

// Returns no value when there is no text to read a scale from, and otherwise whether the scale is
// the common one. The command must lie between kFirstScaleChoice and kLastScaleChoice, since it
// indexes kCharScaleChoices unchecked.
std::optional<bool> CMainFrameText::CharScaleChecked(unsigned command) const
{
    const int scale = kCharScaleChoices[command - kFirstScaleChoice];
    CVellumixView* view = ActiveView();
    if (!view) return std::nullopt;
    if (view->GetEditingWindow()) {
        if (!QueryTextObject(view->EditedObject())) return std::nullopt;
        return m_cache.m_nCharScale == scale;
    }
    const auto targets = FindTargets();
    if (!targets) return std::nullopt;
    std::optional<int32_t> common;
    bool mixed = false;
    const bool table = targets->tableCells;
    for (CVlxObjectBase* object : targets->objects) {
        const auto text = QueryTextObject(object);
        if (!text) {
            // Table cells without text are passed over, while any other object without text leaves
            // the whole selection without a scale.
            if (table) continue;
            return std::nullopt;
        }
        TextFormat format;
        text->GetTextFormat(&format);
        // A table's cells: the last cell with text counts.
        if (table || !common) common = format.charScale;
        else if (*common != format.charScale) mixed = true;
    }
    if (!common) return std::nullopt;
    // Two objects at 100 and 150 set mixed, so each choice gives false: all are enabled and none
    // is checked.
    return !mixed && *common == scale;
}

void CMainFrameText::UpdateTextAttrUI()
{
    const Groups groups = ComputeGroups();
    const bool selectionCase = !groups.defaults && !groups.inPlace;
    if (groups.defaults) m_cache.m_crTextColor = 0;
    const bool character = !groups.defaults && groups.character;
    const bool paragraph = !groups.defaults && groups.paragraph;
    // The boxes may be absent, and setEnabled is called only on a real change.
    for (QComboBox* box : {m_frame.FontNameBox(), m_frame.FontSizeBox()})
        if (box && box->isEnabled() != character) box->setEnabled(character);
    if (QComboBox* spacing = m_frame.LineSpacingBox(); spacing && spacing->isEnabled() != paragraph)
        spacing->setEnabled(paragraph);
    // During in-place editing the boxes keep their contents even when disabled; they are emptied
    // only for the defaults case or a selection the group does not fit.
    if (groups.defaults || (selectionCase && !groups.character)) {
        if (QComboBox* names = m_frame.FontNameBox()) names->setCurrentIndex(-1);
        if (QComboBox* sizes = m_frame.FontSizeBox()) {
            sizes->setCurrentIndex(-1);
            sizes->setEditText(QString());
        }
    }
    if (groups.defaults || (selectionCase && !groups.paragraph)) ClearLineSpacingBox();
}
