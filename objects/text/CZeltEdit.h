#pragma once
// The in-house editing window of the paragraph model. It edits one model in place at the
// document's zoom: caret, selection, typing, editing keys, the mouse, the clipboard and the
// text-editor commands (TEM_), reporting the format at the caret to a notify window (TEN_).
//
// Its editing state is module-wide, so one window edits at a time: the owner prepares that
// state (BeginEditing), creates the window and receives the edited model at its address
// when the window is destroyed. A second window cannot be prepared or created while one
// lives. The class also carries the model's record and bookkeeping, which documents of
// older file versions need.

#include "objects/text/TextModel.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>

namespace plat {
class Archive;
class DeviceContext;
class Region;
} // namespace plat

// The editing state one window at a time works on.
struct ZeltEditState {
    TextParagraph* model = nullptr;       // the working model
    TextParagraph** ownerModel = nullptr; // where the edited model goes at destruction
    TextLayoutSettings settings;
    RunFormat typingFormat; // the format typed characters get
    TextParagraph* caretParagraph = nullptr;
    int32_t caretOffset = 0;
    plat::Point caretPoint;      // length units, text origin included (top of the caret's line)
    plat::Point rememberedPoint; // the caret point of the last placement within a paragraph
    bool selection = false;
    int anchorParagraph = 0; // kept as entered; operations order anchor and end
    int32_t anchorOffset = 0;
    int endParagraph = 0;
    int32_t endOffset = 0;
    bool overwrite = false;
    bool originFrozen = false; // laying out keeps the text origin (the text has scrolled)
    plat::HWND notifyWindow = nullptr;
};

class CZeltEdit : public plat::Window {
public:
    using LifecycleCallback = void (*)(uintptr_t cookie, uintptr_t context);
    // Nonzero when it has painted the background of the update rectangle (length units).
    using BackgroundCallback = int (*)(uintptr_t cookie, uintptr_t context, plat::DeviceContext* dc,
                                       const plat::Rect& update);

    CZeltEdit();
    ~CZeltEdit() override;

    // Stores *model, or loads a model into it (freeing what it held). A damaged record
    // throws plat::ArchiveException at its offset and leaves *model null.
    static void SerializeModel(plat::Archive& ar, TextParagraph** model);
    // Frees every paragraph with its runs and lines and nulls *model; null does nothing.
    static void FreeModel(TextParagraph** model);
    static int CountRuns(const TextParagraph* paragraph);

    // The owner's set-up before creating the window: the working model becomes a copy of
    // *ownerModel (one empty paragraph in the default format when that is empty), measured
    // and laid out with the settings. False while a window lives.
    static bool BeginEditing(TextParagraph** ownerModel, const TextLayoutSettings& settings, plat::HWND notifyWindow);
    static ZeltEditState& State();

    // A visible child window over rect (the parent's client pixels); false when it cannot
    // be made or another editing window lives.
    bool CreateEditor(const plat::Rect& rect, plat::HWND parent, int id = 0);

    void SetLifecycleCallbacks(LifecycleCallback created, LifecycleCallback destroyed, uintptr_t cookie,
                               uintptr_t context);
    void SetBackgroundCallback(BackgroundCallback callback, uintptr_t cookie, uintptr_t context);
    // The cursor over upright text and the one over rotated text.
    void SetCursors(plat::HCURSOR cursor, plat::HCURSOR rotatedCursor);
    bool IsModified() const { return m_modified; }

    // ---- editing operations on the module-wide state -------------------------------------
    // Puts the caret at offset (-1: the current one) of paragraph, loads the typing format
    // from the run there and scrolls the caret's line into view. A move between
    // paragraphs keeps the remembered point.
    void PlaceCaret(TextParagraph* paragraph, int32_t offset, bool betweenParagraphs = false);
    void InsertChar(char32_t character);
    void SplitParagraph();
    void DeleteAtCaret();
    void DeleteSelection();
    // A new model of the selected text (null without a selection); the caller frees it.
    static TextParagraph* CopySelectionToModel();
    // Takes the pasted model apart into the working model at the caret.
    void InsertModelAtCaret(TextParagraph* pasted);
    void SendFormatNotifications();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // A selection in reading order.
    struct Range {
        TextParagraph* first = nullptr;
        int32_t start = 0;
        TextParagraph* last = nullptr;
        int32_t end = 0;
        bool Empty() const { return first == last && start == end; }
    };

    plat::LRESULT HandleMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnCreate();
    void OnDestroy();
    void OnSetFocus();
    void OnKillFocus();

    // Painting (CZeltEditPaint.cpp).
    void PaintInto(plat::DeviceContext& dc, const plat::Rect& update);
    void DrawModelText(plat::DeviceContext& dc, const plat::Rect& update);
    void DrawRules(plat::DeviceContext& dc);
    void InvertSelection(plat::DeviceContext& dc);

    // Keyboard and caret (CZeltEditKeys.cpp).
    void OnChar(char32_t character);
    void OnKeyDown(int key);
    void MoveCaretByKey(int key, bool shift, bool control);
    void MoveAlong(int direction);
    void MoveAcross(int direction, bool shift);
    void MoveHomeEnd(bool end, bool control);
    void SnapCaretToPoint();
    void ShowCaretBar();

    // Mouse and selection (CZeltEditMouse.cpp).
    void OnLButtonDown(plat::Point pixel);
    void OnMouseMove(plat::Point pixel);
    void OnLButtonUp();
    void CaretToPixel(plat::Point pixel);
    void ClearSelection();
    void ExtendSelectionToCaret();

    // Formatting commands (CZeltEditFormat.cpp).
    plat::LRESULT OnFormatCommand(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT SetSelectionFace(int32_t fontType, const char* face);
    plat::LRESULT SetAlignment(UINT message, int32_t value);
    plat::LRESULT SetRotation(int32_t rotation, const plat::Rect* objectRect);
    plat::LRESULT StepFontSize(bool larger);
    void FinishFormatChange(bool metricsChanged);
    void Notify(UINT message, plat::WPARAM wParam, plat::LPARAM lParam = 0);

    // Clipboard (CZeltEditClipboard.cpp).
    plat::LRESULT OnEditCommand(plat::WPARAM command);
    void Copy();
    void Paste();

    // Shared helpers (CZeltEditEditing.cpp).
    static Range OrderedSelection();
    // Ordered, then a start at a non-empty paragraph's end moves to the next paragraph and
    // an end at a non-empty paragraph's start to the previous one's end.
    static Range ReportedSelection();
    // Splits the run holding offset in two at offset; the run ending there, or null.
    static TextRun* SplitRunAt(TextParagraph* paragraph, int32_t offset);
    // Removes [from, to) of one paragraph with its runs.
    static void EraseText(TextParagraph* paragraph, int32_t from, int32_t to);
    // Appends the next paragraph to paragraph and frees it.
    static void JoinNext(TextParagraph* paragraph);
    static void MeasureParagraph(TextParagraph* paragraph);
    // Splits the runs at the range's ends and changes every run in it (measuring those that
    // changed); true when one changed.
    static bool ChangeSelectedRuns(const Range& range, const std::function<bool(RunFormat&)>& change);
    void Repaint();

    LifecycleCallback m_created = nullptr;
    LifecycleCallback m_destroyed = nullptr;
    uintptr_t m_cookie = 0;
    uintptr_t m_context = 0;
    BackgroundCallback m_background = nullptr;
    uintptr_t m_backgroundCookie = 0;
    uintptr_t m_backgroundContext = 0;
    bool m_modified = false;
    plat::HCURSOR m_cursor = nullptr;
    plat::HCURSOR m_rotatedCursor = nullptr;
};
