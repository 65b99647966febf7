#pragma once
// The window every text object is edited, measured, converted and drawn through. It holds
// one rich-edit control and serves as the in-place editor (scaled to the view's zoom,
// answering the text-editor commands and reporting the formatting at the caret to a notify
// window), as a hidden renderer of RTF into a device context, and as a converter between
// plain text and RTF on temporary hidden controls.
//
// An editor in RTF mode owns no text: it loads from its owner's RTF block and writes back
// to it once, when destroyed. An editor in plain-text mode writes nothing back; its owner
// reads the closing text. The object lives as long as its text object and creates and
// destroys its window many times; zoom, default format, plain-text mode and line spacing
// stay with it between windows.

#include "common/DrawnPixelsMemo.h"
#include "common/HeldPrintText.h"
#include "common/RichTextCtrl.h"
#include "common/RichTextRecords.h"
#include "common/RichTextStream.h"

#include "platform/core/GlobalMemory.h"
#include "platform/richedit/RichEditFormats.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PrintedLine;
namespace plat {
class DeviceContext;
}

// The child id of the hidden controls that convert between plain text and RTF.
inline constexpr UINT kConverterId = 10000;

class CRichTextWnd : public plat::Window {
public:
    CRichTextWnd();
    ~CRichTextWnd() override;

    // Creates the window and its control over the rectangle and loads the RTF block that
    // info.source points to (or sets the plain text info.source). FALSE when the window or
    // its control cannot be made.
    bool CreateFromRtf(RichTextCreateInfo info);
    bool CreateFromText(RichTextCreateInfo info);
    // Gives a window made by CreateFromText, with the same settings, the text of info.
    bool ReplaceText(const RichTextCreateInfo& info);

    void SetDefaultFormat(const plat::CharFormat2* format);
    void GetDefaultFormat(plat::CharFormat2* format) const;
    // Grows whenever the default format changes: the same count is the same format, which a
    // kept renderer's key names by the count instead of by the format's bytes.
    uint64_t DefaultFormatChanges() const { return m_defaultFormatChanges; }

    // Conversions on temporary hidden controls. Each result is a new movable block the
    // caller owns, or null when a control cannot be made or the stream gives nothing.
    plat::HGLOBAL TextToRtf(const char* text, plat::HWND parent);
    // The open editor's plain text, else the text of block; NUL-terminated.
    plat::HGLOBAL RtfToText(plat::HGLOBAL block);
    // Replaces the text keeping the paragraph formatting; with an editor open the editor
    // takes the text and block comes back unchanged.
    plat::HGLOBAL SetTextKeepFormat(plat::HGLOBAL block, const char* text, int multiLine);
    // Rewrites *target with one attribute changed (0x1 face from the FaceRecord value points
    // at, 0x2 size = value x 10 twips, 0x4 bold, 0x8 italic, 0x10 underline,
    // 0x20 strikeout, 0x40 colour, 0x80 / 0x100 every run one point larger / smaller), then
    // refreshes that attribute of summary; attribute -1 only refreshes every field. The old
    // block stays when the new one cannot be made.
    static void ApplyFormatToRtf(plat::HGLOBAL* target, FontSummary* summary, int attribute, intptr_t value);

    // The loading steps the operations above and the renderers share.
    bool LoadRtf(plat::HGLOBAL* target);
    // blockText, when given, is block's whole text and block the one loaded last with only
    // its text changed: a control that still holds that block as loaded takes the text in
    // place of parsing the block again, and sets *replacedInPlace when given.
    long PrepareLayout(plat::HGLOBAL block, int keepSizes, const std::string* blockText = nullptr,
                       bool* replacedInPlace = nullptr);

    // TEM_SETHALIGN (horizontal), then TEM_SETVALIGN (vertical), to the window itself.
    void SetAlignment(int vertical, int horizontal);

    // Renders into the device context's rectangle (device pixels), first laying block out
    // with the given settings when it is not null.
    void Draw(plat::DeviceContext* dc, long left, long top, long right, long bottom, plat::HGLOBAL block, long vAlign,
              long hAlign, long bullet, long lineSpacing);
    // Renders the text again as the last Draw laid it out and measured it, into a target of
    // the same size: for a kept renderer nothing has touched since (window, text, settings).
    void DrawAsLaidOut(plat::DeviceContext* dc, long left, long top, long right, long bottom, long vAlign, long hAlign);
    // DrawAsLaidOut for a kept renderer on the screen: when the target, the context's
    // mapping and the pixels the text can reach are as at its last such drawing, the pixels
    // that drawing left are written again instead.
    void DrawKeptAsLaidOut(plat::DeviceContext* dc, long left, long top, long right, long bottom, long vAlign,
                           long hAlign);
    // The same for printing and print preview: the context's attribute device is the printer.
    // blockText as for PrepareLayout: a bound field printing one value per record set.
    // A printed text that is one run of characters, with the paragraph settings of the block
    // held before it, goes straight into the held text: no RTF is read.
    void DrawWithSelection(plat::DeviceContext* dc, long left, long top, long right, long bottom, plat::HGLOBAL block,
                           long vAlign, long hAlign, long bullet, long lineSpacing,
                           const std::string* blockText = nullptr);
    // Whether the last printed drawing put its text straight into the held text, and whether
    // it printed its text, one line, straight from its characters, leaving the control's
    // text without a layout until anything else needs it.
    bool TookTextDirectly() const { return m_held.TookText(); }
    bool PrintedLineDirectly() const { return m_held.LineHeld(); }
    // Whether it printed a line of printable ASCII like the held one without the control
    // taking its text yet: the control takes it when anything else needs it.
    bool DeferredPrintedText() const { return m_held.HasDeferredText(); }

    // ---- settings the owner makes before creating the window ----------------------------
    void SetZoom(double zoom) { m_zoom = zoom; }
    double GetZoom() const { return m_zoom; }
    void SetFontSummaryTarget(FontSummary* summary) { m_summaryTarget = summary; }
    void SetBackgroundColor(int32_t colour) { m_backgroundColour = colour; }
    void SetLighten(bool lighten) { m_lighten = lighten; }
    void SetInvert(bool invert) { m_invert = invert; }
    void SetLeaveInputMethod(bool leave) { m_leaveInputMethod = leave; }
    void SetPlainTextMode(bool plain) { m_plainTextMode = plain; }
    bool IsPlainTextMode() const { return m_plainTextMode; }
    void SetCallbacks(RichTextCallback open, RichTextCallback close, uintptr_t first, uintptr_t second);
    // The plain text a plain-text-mode editor held when it closed.
    const std::string& GetClosingText() const { return m_closingText; }
    // The editor's control (null while no window exists).
    CRichTextCtrl* GetControl();

    // ---- renderers kept between draws --------------------------------------------------
    // A renderer's owner may keep its window and draw again without reloading while the key
    // of what it loaded stays the same; destroying the window forgets the key.
    bool IsLoadedFrom(const std::string& key) const { return GetSafeHwnd() && m_loadedFrom == key; }
    // The same for the key head followed by text, compared where the text lies: a long text
    // drawn again unchanged is not copied to be compared.
    bool IsLoadedFrom(std::string_view head, std::string_view text) const
    {
        const std::string_view loaded(m_loadedFrom);
        return GetSafeHwnd() && loaded.size() == head.size() + text.size() && loaded.starts_with(head) &&
               loaded.ends_with(text);
    }
    // The same for the key head followed by the bytes of block, known without reading them:
    // they are the text last loaded or found equal to it, and the block's stamp (nonzero) has
    // not changed since (NoteLoadedBlock).
    bool IsLoadedFrom(std::string_view head, plat::HGLOBAL block, uint64_t stamp) const
    {
        const std::string_view loaded(m_loadedFrom);
        return stamp != 0 && stamp == m_loadedStamp && block == m_loadedBlock && GetSafeHwnd() &&
               loaded.size() == head.size() + plat::GlobalSize(block) && loaded.starts_with(head);
    }
    // The text the key ends with is block's bytes at stamp (taken with the block unlocked).
    void NoteLoadedBlock(plat::HGLOBAL block, uint64_t stamp)
    {
        m_loadedBlock = block;
        m_loadedStamp = stamp;
    }
    // Whether the key it loaded from begins with settings: the same window with other text.
    bool IsLoadedWith(const std::string& settings) const
    {
        return GetSafeHwnd() && std::string_view(m_loadedFrom).starts_with(settings);
    }
    void SetLoadedFrom(std::string key);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;
    // Renderers and converters stay hidden: only a shown editor makes widgets.
    bool DefersWidget() const override { return true; }

private:
    // Steps shared by the operations above, each in the file of its topic.
    bool CreateWindowAndControl(const RichTextCreateInfo& info);
    // Ends the layout hold a renderer's control was made with, once its text is loaded;
    // textReplaced: a load replaced the whole empty text. Ends the line hold too.
    void EndCreationHold(bool textReplaced = false);
    // Ends the hold a line printed straight from its characters left its control under.
    // The control first takes the text the line was printed with, when it has yet to.
    void EndLineHold();
    // A renderer made without a source keeps its paragraph settings until its first load.
    void KeepParagraphSettings(const RichTextCreateInfo& info);
    void ApplyParagraphSettings(const RichTextCreateInfo& info);
    void LoadText(const RichTextCreateInfo& info);
    // The renderers' first step: block laid out with the given paragraph settings.
    // scaleSizes false leaves the block's own sizes, for ScaleLoadedSizes to scale later.
    void LoadForDrawing(plat::HGLOBAL block, long vAlign, long hAlign, long bullet, long lineSpacing,
                        bool scaleSizes = true, const std::string* blockText = nullptr);
    // Replaces the loaded text by text in its format, keeping every paragraph, when that is
    // what loading the block it came from with only its text changed would give; false
    // (nothing changed) when the block must be loaded.
    bool ReplaceLoadedText(const std::string& text);
    // For printing at the block's own sizes: puts text, one run of characters, in place of
    // the held block's text when everything loading the block would set is as held, and
    // lays nothing out; false (nothing changed) when the block must be loaded.
    bool TakeHeldText(const std::string& text, long vAlign, const PrintParagraphs& paragraphs);
    // Whether TakeHeldText would put text in.
    bool CanTakeHeldText(const std::string& text, long vAlign, const PrintParagraphs& paragraphs) const;
    // Whether the control holds a loaded block whose whole text, in one format, a run of
    // characters can replace and read back in that format (a single-line renderer keeps all
    // of it); colours adjusted on loading would be adjusted twice.
    bool HoldsReplaceableText() const;
    void ReplaceWholeText(const std::string& text);
    // DrawWithSelection's steps. Loads block for printing and measures it, holding the
    // layout in measuring until it is measured; true when its sizes were scaled to the zoom
    // to be measured, false when it measured as an earlier line did, at its own sizes.
    bool MeasureForPrinting(std::optional<plat::LayoutHold>& measuring, plat::HGLOBAL block, long vAlign,
                            const PrintParagraphs& paragraphs, bool ownSizes, DWORD eventMask,
                            const std::string* blockText);
    // Puts the measured text back at the block's own sizes for the printer, with the
    // printer's line spacing; true when that took loading the block again.
    bool RestoreForPrinter(plat::HGLOBAL block, long lineSpacing, bool scaled, DWORD eventMask, int contentHeight,
                           double ry);
    // Leaves the measured text as the printer draws it, wrapping at width (twips), and what a
    // next value can take the place of; the line to print straight from its characters, if any.
    const PrintedLine* SettleForPrinter(plat::HGLOBAL block, const PrintParagraphs& paragraphs, bool ownSizes,
                                        bool scaled, DWORD eventMask, int contentHeight, double ry, LONG width);
    // Holds the control's text, laid out now at the printer's sizes, as a line printed from its
    // characters when it is one left-aligned line that prints as such; that line, or null.
    const PrintedLine* HoldLaidOutLine(const PrintParagraphs& paragraphs);
    // For printing at the block's own sizes, when the held line would take text in place of
    // its own and print as a line again at the height it measured: that line, made from
    // text's characters with the held line's font, options and pen, leaving the control and
    // its text as they are until anything else needs them; null when the text must go in.
    const PrintedLine* TakeIntoHeldLine(const std::string& text, long vAlign, const PrintParagraphs& paragraphs,
                                        DWORD eventMask);
    // Scales the loaded text's sizes by the zoom (truncating), as loading for drawing does.
    void ScaleLoadedSizes();
    // Takes the sizes loading scaled by the zoom back to the block's own; false when the
    // scaling cannot be undone exactly and the block must be loaded again.
    bool RestoreLoadedSizes();
    // A multi-line printer renderer is left wrapping at the width it last drew at, which
    // spares laying its text out again for each drawing; measuring needs the window's width.
    void WrapAtDrawWidth(LONG widthTwips);
    void WrapAtWindowWidth();
    plat::LRESULT OnCreate();
    void OnDestroy();
    void WriteBack();
    void OnNotify(const plat::NMHDR* header);
    void OnSelectionChange();
    void LayoutChild();
    plat::CharFormat2 ZoomedDefaultFormat() const;
    void AdjustColours();
    plat::LRESULT OnTextCommand(UINT message, plat::WPARAM wParam);
    plat::LRESULT OnEditCommand(plat::WPARAM command);
    void ReAnnounce();
    void ChangeWholeTextParagraphs(const plat::ParaFormat2& format);
    bool ApplyLineSpacing(uint32_t word, double scale);

    CRichTextCtrl m_control;
    // What a kept renderer reads on every draw, together: a view draws thousands of them.
    std::string m_loadedFrom;
    plat::HGLOBAL m_loadedBlock = nullptr;
    uint64_t m_loadedStamp = 0;
    uint64_t m_defaultFormatChanges = 0;
    // What the last DrawKeptAsLaidOut left on the screen; forgotten whenever the text may be
    // laid out again.
    DrawnPixelsMemo m_keptDrawing;
    plat::HGLOBAL* m_writeBackTarget = nullptr;
    int m_multiLine = 1;
    double m_zoom = 1.0;
    plat::CharFormat2 m_defaultFormat;
    int m_vAlign = 1;
    plat::Rect m_requestedRect;
    plat::HWND m_notifyWindow = nullptr;
    bool m_renderOnly = false;
    bool m_controlMadeHeld = false;
    std::optional<RichTextCreateInfo> m_pendingParagraphs;
    bool m_wrapsAtDrawWidth = false;
    // What printing left in the control that the next printed value can use.
    HeldPrintText m_held;
    bool m_plainTextMode = true;
    std::string m_closingText;
    FontSummary* m_summaryTarget = nullptr;
    int32_t m_backgroundColour = -1;
    bool m_lighten = false;
    bool m_leaveInputMethod = false;
    int32_t m_lineSpacing = -1;
    bool m_invert = false;
    RichTextCallback m_openCallback = nullptr;
    RichTextCallback m_closeCallback = nullptr;
    uintptr_t m_callbackFirst = 0;
    uintptr_t m_callbackSecond = 0;
    // The last conversion of SetTextKeepFormat without an editor: printing a field converts
    // the same value over the same RTF every time.
    std::string m_lastConversionInput;
    std::string m_lastConversionOutput;
};
