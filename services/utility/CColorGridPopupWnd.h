#pragma once
// What the colour and the fill colour popups share: a table of named colours in an
// 8-column grid of 18-pixel cells, a bottom button that opens the colour dialog, the
// swatch picture for palette displays, and the result.

#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"
#include "services/image/api/IQorImage.h"
#include "services/utility/CGridPopupWnd.h"
#include "services/utility/ColorTables.h"

#include <QByteArray>
#include <QImage>

#include <memory>

class CColorGridPopupWnd : public CGridPopupWnd {
public:
    static constexpr int CellSize = 18;
    static constexpr int Columns = 8;
    static constexpr COLORREF NoFill = static_cast<COLORREF>(-2);

    ~CColorGridPopupWnd() override;

    // The values of one opening; the palette (or null) stays the caller's.
    void SetCall(COLORREF current, const char* bottomCaption, plat::HWND notify, plat::HPALETTE palette);
    // After a failed opening.
    void ResetCall();
    COLORREF CurrentColor() const { return m_current; }

    int HitTest(plat::Point point) const override;
    plat::Rect CellRect(int item) const;

    void OnPopupClosed() override;

protected:
    CColorGridPopupWnd(const NamedColor* table, int count, int gridTop, plat::Rect bottomButton,
                       uint32_t defaultCaptionId, QByteArray (*swatchPicture)());

    int OnCreate() override;
    void OnDestroy() override;
    void PaintItems(QPainter& painter) override;
    // The fill popup's top button: hit test, tool tip and painting.
    virtual int HitTestExtra(plat::Point) const { return NoItem; }
    virtual void AddExtraTools() {}
    virtual void PaintExtra(QPainter&) {}
    // The item selected for the current colour.
    virtual int SelectionFor(COLORREF current) const;
    // The accepted result of an item outside the table and the bottom button.
    virtual bool ExtraResult(int hot, COLORREF* color) const;

    int Count() const { return m_count; }
    const NamedColor& Entry(int item) const { return m_table[item]; }

    std::string m_bottomCaption;

private:
    plat::Rect GridRect() const;
    void MakeSwatchBitmap();
    void DropPalette();
    void PaintSwatch(QPainter& painter, int item, const plat::Rect& inner, bool solid) const;
    // Runs the colour dialog from the current colour; true and the choice on OK.
    bool ChooseColor(COLORREF* color) const;

    const NamedColor* m_table;
    int m_count;
    int m_gridTop;
    plat::Rect m_bottomButton;
    uint32_t m_defaultCaptionId;
    QByteArray (*m_swatchPicture)();

    COLORREF m_current = 0;
    plat::HPALETTE m_palette = nullptr;
    bool m_ownsPalette = false; // made by the popup from its swatch picture
    QImage m_swatches;
    // Kept for the popup object's lifetime, with its swatch picture loaded.
    plat::ComPtr<IQorImage> m_image;
};
