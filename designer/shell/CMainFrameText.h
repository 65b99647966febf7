#pragma once
// The main frame's text attribute commands: alignment, rotation, styles, bullets, character
// scale, face, size, growing and shrinking, colour and line spacing. Each acts on the text
// edited in place (through the editor's TEM_ messages) or else on the selected text
// objects of the active view (one undo step, then their format blocks). The frame keeps a
// cache of the attributes the editor and the selection report with TEN_ notifications,
// shows them in the text tool bar and enables and checks the commands from them.

#include "common/api/VlxLists.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/shell/TextAttrParsers.h"
#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Handles.h"

#include <functional>
#include <optional>

class CMainFrame;
class CVellumixView;
class QComboBox;
class QString;
class QMenu;
class QToolButton;
struct IAnnexlib;
struct ITextObject;
struct FaceRecord;
struct TextFormat;

// The main frame asks for the colour picker (wParam, lParam 0).
inline constexpr UINT MFM_SHOWCOLORPICKER = 0xFD4;

// The cached attributes: 0 off, 1 on, 2 mixed, -1 no value for the styles.
struct TextAttrCache {
    LONG m_nBold = -1;
    LONG m_nItalic = -1;
    LONG m_nUnderline = -1;
    LONG m_nStrikeOut = -1;
    LONG m_nCharScale = 100;
    LONG m_nRotation = 0;
    LONG m_nVertAlign = -1;
    LONG m_nHorzAlign = -1;
    COLORREF m_crTextColor = 0;
    LONG m_nBullet = 0;
    COLORREF m_crLastColor = static_cast<COLORREF>(-1);
};

class CMainFrameText {
public:
    explicit CMainFrameText(CMainFrame& frame);

    // Gives the font-name box's items their face records and connects the boxes' choices.
    void ConnectBoxes();
    // With flat tool bars: the arrows of the character scale, zoom and colour buttons.
    void AddDropDowns();
    // Drops down menu 119 under the character scale button (only where a command acts),
    // or menu 120 under the zoom button.
    void ShowCharScaleMenu();
    void ShowZoomMenu();

    static bool IsTextCommand(unsigned command);
    // Whether the command is enabled now, and its check state (nullopt: no check mark).
    bool IsEnabled(unsigned command) const;
    std::optional<bool> Checked(unsigned command) const;
    void OnCommand(unsigned command);
    // TEN_ notifications, the colour picker's messages, the editor's closing and the
    // property sheet's refresh; nullopt for any other message.
    std::optional<plat::LRESULT> OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // The boxes' side of the update: emptied when their group is off.
    void UpdateTextAttrUI();

    const TextAttrCache& Cache() const { return m_cache; }
    // The add-in library component that says which page groups an add-in kind takes: the
    // application's unless one is set here.
    void SetAddInLibrary(IAnnexlib* library) { m_addIns = library; }

private:
    // Where a command acts: the editor of the active view, or its selection.
    struct Targets {
        CVellumixView* view = nullptr;
        plat::HWND editor = nullptr;
        plat::ComPtr<ITextObject> edited; // in place: the edited object's text
        VlxObjectList selected;           // selection: the selection's objects (the undo list)
        VlxObjectList objects;            // selection: the objects written
        bool tableCells = false;          // objects are the selected cells of one table
        bool InPlace() const { return editor != nullptr; }
    };
    // The paragraph (P) and character (C) groups; defaults when no text target exists.
    struct Groups {
        bool defaults = true;
        bool inPlace = false;
        bool paragraph = false;
        bool character = false;
    };

    CVellumixView* ActiveView() const;
    std::optional<Targets> FindTargets() const;
    Groups ComputeGroups() const;
    std::optional<bool> CharScaleChecked(unsigned command) const;

    // Selection case: one undo step, then change on every target that has text; change
    // says whether to write. flags < 0: no ApplyFormat, any write sets the modified flag.
    bool ApplyToSelection(Targets& targets, LONG flags, const std::function<bool(TextFormat&)>& change);
    // In place: the edited object's format block after the editor accepted a value.
    void WriteEdited(const Targets& targets, LONG flags, const std::function<void(TextFormat&)>& change);
    void Finish(const Targets& targets, bool modified, bool refreshBars = true);

    void OnStyle(unsigned command);
    void OnAlignment(unsigned command);
    void OnBullet();
    void OnRotation(unsigned command);
    void OnCharScale(int scale, bool refreshBars);
    void OnCharScaleDialog();
    void OnCharScaleButton();
    void OnFontName();
    void OnFontSize();
    void OnStepFontSize(bool grow);
    void OnLineSpacing();
    void OnColourButton();
    plat::LRESULT OnShowColourPicker();
    plat::LRESULT OnPickerResult(plat::WPARAM chosen, COLORREF colour);

    // Showing the notified values in the boxes and the colour button.
    void ShowFace(const FaceRecord* face);
    void ShowFontSize(LONG halfPoints);
    void ShowLineSpacing(uint32_t word);
    void ShowColour(COLORREF colour);
    void ClearLineSpacingBox();
    // The box shows text: its list item when one has exactly that text.
    static void ShowBoxText(QComboBox* box, const QString& text);
    char DecimalPoint() const;
    QToolButton* BarButton(int bar, unsigned command) const;
    QMenu* LoadMenu(unsigned id) const;
    void TrackMenuUnder(QMenu* menu, QToolButton* button) const;
    // Strings 41020-41025 of the designer resource library.
    static LineSpacingLabels SpacingLabels();

    CMainFrame& m_frame;
    TextAttrCache m_cache;
    IAnnexlib* m_addIns = nullptr;
};
