// The comb page's preview strip and border button, shown in a real page in an open sheet:
// what the strip paints, which cell a click lands on, and what the border button shows and
// hands on to the selected cells.
#include "addins/oddments/pages/CCombBorderButton.h"
#include "addins/oddments/pages/CComboTextPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/SheetTestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/IQorBorderPopup.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr COLORREF kRedLine = 0x0000FF;

// count cells 400 units wide and 500 high with red borders, none of them prefill.
CombCells RedCells(int count)
{
    CombCells cells(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CombCell& cell = cells[static_cast<size_t>(i)];
        cell.cellBlock = RectBlock{i * 400, 0, (i + 1) * 400, 500};
        cell.lineColor = kRedLine;
    }
    return cells;
}

void SetPrefill(CombCell& cell, const char* text)
{
    cell.prefill = 1;
    std::strncpy(cell.prefillText, text, sizeof cell.prefillText - 1);
}

// Text and sample frames are black; borders are red and the strip's frame is grey.
bool IsInk(QRgb pixel) { return qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96; }

// The smallest rectangle holding every ink pixel of area (empty when there is none).
QRect InkBox(const QImage& picture, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(picture.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Slot i of the strip, in the preview's pixels: ten slots of 30 centred between the
// 2-pixel margins, 8 pixels in from the top and bottom.
QRect SlotRect(const QWidget& preview, int slot)
{
    const int left = 2 + (preview.width() - 4 - 10 * CCombPreviewWnd::kSlotWidth) / 2;
    return QRect(left + slot * CCombPreviewWnd::kSlotWidth, 8, CCombPreviewWnd::kSlotWidth, preview.height() - 16);
}

// The border popup of a utility component: remembers how it was opened and gives back the
// sides and corners a test chose.
class FakeBorderPopup : public IQorBorderPopup {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IQorBorderPopup) {
            *out = static_cast<IQorBorderPopup*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT ShowBorderPopup(long left, long top, long right, long bottom, BOOL cornersEnabled, long topLeft,
                            long topRight, long bottomLeft, long bottomRight, long reserved, const plat::Rect*,
                            plat::HWND, plat::HWND notify) override
    {
        ++opened;
        shownSides = {left, top, right, bottom};
        shownCorners = {topLeft, topRight, bottomLeft, bottomRight};
        shownCornersOn = cornersEnabled;
        shownReserved = reserved;
        notified = notify;
        return S_OK;
    }
    HRESULT GetBorderSides(long* left, long* top, long* right, long* bottom) override
    {
        *left = chosenSides[0];
        *top = chosenSides[1];
        *right = chosenSides[2];
        *bottom = chosenSides[3];
        return S_OK;
    }
    HRESULT GetBorderCorners(long* topLeft, long* topRight, long* bottomLeft, long* bottomRight) override
    {
        *topLeft = chosenCorners[0];
        *topRight = chosenCorners[1];
        *bottomLeft = chosenCorners[2];
        *bottomRight = chosenCorners[3];
        return S_OK;
    }

    int opened = 0;
    std::vector<long> shownSides;
    std::vector<long> shownCorners;
    BOOL shownCornersOn = FALSE;
    long shownReserved = -1;
    plat::HWND notified = nullptr;
    long chosenSides[4] = {1, 1, 1, 1};
    long chosenCorners[4] = {};
};

// Runs script on a comb page holding cells with its first cell selected, shown in a sheet.
void WithCombPage(CombCells cells, const TextFormat& format, IUnknown* utility,
                  const std::function<void(CComboTextPage&)>& script)
{
    CComboTextPage page;
    page.m_model.Reset(std::move(cells));
    page.m_values = page.m_model.Collect();
    page.m_textFormat = format;
    page.m_utility = utility;
    plat::CPropertySheet sheet;
    sheet.AddPage(&page);
    RunInOpenSheet(sheet, [&] {
        if (!page.m_preview.GetWidget()) {
            ADD_FAILURE() << "the page shows no preview";
            return;
        }
        script(page);
    });
    sheet.RemovePage(&page);
}

QImage Shown(plat::Window& window) { return window.GetWidget()->grab().toImage(); }

} // namespace

TEST(CombPreview, PrefillTextStaysInsideItsCellInThePageFont)
{
    CombCells cells = RedCells(4);
    // Cell 1: a text far wider than its slot, under a rounded top-left corner.
    SetPrefill(cells[1], "WWWWWWWW");
    cells[1].cellBlock.corners = kCornerTopLeft;
    cells[1].cellBlock.rounding = 1;
    cells[1].cellBlock.radiusX = cells[1].cellBlock.radiusY = 250; // half the cell's height
    SetPrefill(cells[3], "H");
    TextFormat format;
    format.hAlign = kTextAlignLeft;
    format.vAlign = kTextAlignTop;
    WithCombPage(cells, format, nullptr, [](CComboTextPage& page) {
        QWidget& preview = *page.m_preview.GetWidget();
        const QImage shown = Shown(page.m_preview);
        KeepPicture(shown, "comb_preview_text.png");

        const QRect wide = SlotRect(preview, 1);
        EXPECT_FALSE(InkBox(shown, wide).isEmpty()) << "the prefill text is drawn";
        EXPECT_TRUE(InkBox(shown, SlotRect(preview, 2)).isEmpty()) << "the text runs on into the next cell";
        // The corner's radius is half the slot's height; nothing is drawn outside its arc.
        const int radius = wide.height() / 2;
        const QPointF centre(wide.left() + radius, wide.top() + radius);
        for (int y = wide.top(); y < wide.top() + radius; ++y)
            for (int x = wide.left(); x < wide.left() + radius; ++x) {
                const double reach = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                if (reach > radius + 1.5) {
                    EXPECT_FALSE(IsInk(shown.pixel(x, y))) << "outside the corner at " << x << "," << y;
                }
            }

        // The letter is as big as the page's own controls write it.
        QImage reference(shown.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter painter(&reference);
            painter.setFont(page.GetWidget()->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(10, 10, 60, 30), Qt::AlignLeft | Qt::AlignTop, "H");
        }
        const QRect expected = InkBox(reference, reference.rect());
        const QRect letter = InkBox(shown, SlotRect(preview, 3));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_NEAR(letter.height(), expected.height(), 1);
        EXPECT_NEAR(letter.width(), expected.width(), 1);
    });
}

TEST(CombPreview, BordersKeepToTheToothAndACellWithoutSidesIsFramedInGrey)
{
    CombCells cells = RedCells(4);
    cells[0].toothHeight = 3; // the lower half
    cells[1].cellBlock.sides = 0;
    WithCombPage(cells, TextFormat{}, nullptr, [](CComboTextPage& page) {
        page.m_model.m_selection = {3};
        const QWidget& preview = *page.m_preview.GetWidget();
        const QImage shown = Shown(page.m_preview);
        KeepPicture(shown, "comb_preview_borders.png");
        const auto red = [&](int x, int y) { return (shown.pixel(x, y) & 0xFFFFFF) == 0xFF0000u; };
        const QRect half = SlotRect(preview, 0);
        const int quarter = half.height() / 4;
        EXPECT_FALSE(red(half.left(), half.top() + quarter)) << "above the tooth";
        EXPECT_TRUE(red(half.left(), half.bottom() - quarter)) << "in the tooth";
        const QRect whole = SlotRect(preview, 2);
        EXPECT_TRUE(red(whole.left() + whole.width() / 2, whole.top())) << "a full tooth has its top line";
        const QRect bare = SlotRect(preview, 1);
        EXPECT_EQ(shown.pixel(bare.left() + 1, bare.center().y()) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_FALSE(red(bare.left() + bare.width() / 2, bare.top()));
    });
}

TEST(CombPreview, AClickSelectsTheCellOfItsSlot)
{
    WithCombPage(RedCells(12), TextFormat{}, nullptr, [](CComboTextPage& page) {
        page.m_model.m_firstVisible = 2;
        const QWidget& preview = *page.m_preview.GetWidget();
        const QRect first = SlotRect(preview, 0);
        const int left = first.left(), bottom = preview.height() - 1, mid = first.top() + first.height() / 2;
        struct Case {
            int x, y;
            UINT keys;
            std::vector<int> selection; // {} when the click changes nothing
        };
        const Case cases[] = {
            {left, mid, 0, {2}},
            {left + 29, mid, 0, {2}},
            {left + 30, mid, 0, {3}},
            {left + 299, mid, 0, {11}},
            {left - 1, mid, 0, {}},
            {left + 300, mid, 0, {}},
            {left + 45, 2, 0, {3}},
            {left + 45, 1, 0, {}},
            {left + 45, bottom - 2, 0, {3}},
            {left + 45, bottom - 1, 0, {}},
            {left + 30 * 6, mid, plat::MK_SHIFT, {3, 4, 5, 6, 7, 8}},
            {left + 30 * 4, mid, plat::MK_CONTROL, {3, 4, 5, 7, 8}},
        };
        std::vector<int> before = {0};
        page.m_model.m_selection = before;
        for (const Case& c : cases) {
            int told = 0;
            page.m_preview.m_onSelectionChanged = [&] { ++told; };
            page.m_preview.SendMessage(plat::WM_LBUTTONDOWN, c.keys,
                                       plat::MAKELPARAM(static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y)));
            const std::vector<int>& expected = c.selection.empty() ? before : c.selection;
            EXPECT_EQ(page.m_model.m_selection, expected) << c.x << "," << c.y;
            EXPECT_EQ(told, c.selection.empty() ? 0 : 1) << c.x << "," << c.y;
            before = page.m_model.m_selection;
        }
        // Beyond the last cell there is no slot to hit.
        page.m_model.m_cells.resize(3);
        page.m_model.m_firstVisible = 0;
        page.m_model.m_selection = {0};
        page.m_preview.SendMessage(
            plat::WM_LBUTTONDOWN, 0,
            plat::MAKELPARAM(static_cast<uint16_t>(left + 3 * 30 + 5), static_cast<uint16_t>(mid)));
        EXPECT_EQ(page.m_model.m_selection, (std::vector<int>{0}));
    });
}

TEST(CombBorderButton, ShowsTheChosenSidesAndRoundedCorners)
{
    QWidget parent;
    parent.resize(200, 100);
    CCombBorderButton button;
    ASSERT_TRUE(button.CreateButton(&parent, CComboTextPage::kBorder));
    QWidget* widget = button.GetWidget();
    widget->setGeometry(0, 0, 87, 55);
    // The sample frame: the area left of the 16-pixel arrow, inside the 2-pixel edge, less
    // 5 pixels at the left and top and 6 at the right and bottom.
    const QRect sample(2 + 5, 2 + 5, 87 - 4 - 16 - 11, 55 - 4 - 11);
    const int midX = sample.center().x(), midY = sample.center().y();
    struct Case {
        const char* what;
        LONG sides[4]; // left, top, right, bottom
        LONG rounded;
        LONG corners[4];
        bool enabled;
        std::optional<std::vector<bool>>
            drawn; // left, top, right, bottom edges and the top-left corner; none: no frame
    };
    const Case cases[] = {
        {"left and bottom", {1, 0, 0, 1}, 0, {}, true, std::vector<bool>{true, false, false, true, true}},
        {"square box", {1, 1, 1, 1}, 0, {}, true, std::vector<bool>{true, true, true, true, true}},
        {"rounded box", {1, 1, 1, 1}, 1, {1, 1, 1, 1}, true, std::vector<bool>{true, true, true, true, false}},
        {"corners off", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, true, std::vector<bool>{true, true, true, true, true}},
        {"cells differ on a side", {1, 2, 1, 1}, 0, {}, true, std::nullopt},
        {"cells differ on a corner", {1, 1, 1, 1}, 1, {1, 2, 1, 1}, true, std::nullopt},
        {"disabled", {1, 1, 1, 1}, 0, {}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::copy(std::begin(c.sides), std::end(c.sides), std::begin(button.m_sides));
        std::copy(std::begin(c.corners), std::end(c.corners), std::begin(button.m_corners));
        button.m_rounded = c.rounded;
        widget->setEnabled(c.enabled);
        const QImage shown = Shown(button);
        if (!c.drawn) {
            EXPECT_TRUE(InkBox(shown, sample.adjusted(-2, -2, 2, 2)).isEmpty()) << c.what;
            continue;
        }
        const std::vector<bool>& drawn = *c.drawn;
        // Each edge is looked for in a band of three pixels around where it lies.
        const auto inked = [&](const QRect& band) { return !InkBox(shown, band).isEmpty(); };
        EXPECT_EQ(inked(QRect(sample.left() - 1, midY - 2, 3, 5)), drawn[0]) << c.what << ": left";
        EXPECT_EQ(inked(QRect(midX - 2, sample.top() - 1, 5, 3)), drawn[1]) << c.what << ": top";
        EXPECT_EQ(inked(QRect(sample.right() - 1, midY - 2, 3, 5)), drawn[2]) << c.what << ": right";
        EXPECT_EQ(inked(QRect(midX - 2, sample.bottom() - 1, 5, 3)), drawn[3]) << c.what << ": bottom";
        EXPECT_EQ(IsInk(shown.pixel(sample.topLeft())), drawn[4]) << c.what << ": top-left corner";
    }
}

TEST(CombBorderButton, APopupChoiceChangesTheSelectedCells)
{
    FakeBorderPopup popup;
    CombCells cells = RedCells(3);
    WithCombPage(cells, TextFormat{}, &popup, [&](CComboTextPage& page) {
        page.m_preview.SendMessage(
            plat::WM_LBUTTONDOWN, plat::MK_SHIFT,
            plat::MAKELPARAM(static_cast<uint16_t>(SlotRect(*page.m_preview.GetWidget(), 1).left() + 5),
                             static_cast<uint16_t>(20)));
        ASSERT_EQ(page.m_model.m_selection, (std::vector<int>{0, 1}));
        const plat::HWND button =
            plat::HandleFromWidget(ControlById<QWidget>(page.GetWidget(), CComboTextPage::kBorder));
        ASSERT_NE(button, nullptr);
        plat::SendMessage(button, plat::WM_LBUTTONDOWN, 0, 0);
        ASSERT_EQ(popup.opened, 1);
        EXPECT_EQ(popup.shownSides, (std::vector<long>{1, 1, 1, 1}));
        EXPECT_FALSE(popup.shownCornersOn);
        EXPECT_EQ(popup.shownReserved, 0);
        EXPECT_EQ(popup.notified, button);

        // Cancelled: nothing changes and the page hears nothing.
        popup.chosenSides[1] = 0;
        plat::SendMessage(button, PKN_RESULT, 0, 0);
        QCoreApplication::processEvents();
        for (const CombCell& cell : page.m_model.m_cells) EXPECT_EQ(cell.cellBlock.sides, kAllSides);
        EXPECT_FALSE(page.m_preview.m_changed);

        // Chosen without the top: the two selected cells lose it, the third keeps it.
        plat::SendMessage(button, plat::WM_LBUTTONDOWN, 0, 0);
        ASSERT_EQ(popup.opened, 2);
        plat::SendMessage(button, PKN_RESULT, 1, 0);
        QCoreApplication::processEvents();
        const uint32_t withoutTop = kSideLeft | kSideRight | kSideBottom;
        EXPECT_EQ(page.m_model.m_cells[0].cellBlock.sides, withoutTop);
        EXPECT_EQ(page.m_model.m_cells[1].cellBlock.sides, withoutTop);
        EXPECT_EQ(page.m_model.m_cells[2].cellBlock.sides, kAllSides);
        EXPECT_TRUE(page.m_preview.m_changed);
        // The button shows the new sides the next time it opens.
        plat::SendMessage(button, plat::WM_LBUTTONDOWN, 0, 0);
        EXPECT_EQ(popup.shownSides, (std::vector<long>{1, 0, 1, 1}));
    });
}
