// Filling in a comb in the designer's fill-in test, as a user does: F5, a click on the comb,
// characters typed into its centred cells, clicks and Home and End to move the caret, then
// Tab on to the next field. The caret stands where the centred text puts it, typing lands
// where it stands, and the value the cells show is stored and saved with the form.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "database/api/IDBRecordSet.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "objects/api/IExternalObject.h"

#include <QImage>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace end_to_end_comb_fill_in {

// A comb's cells travel as copies of their 136-byte stored records; these are the fields the
// test changes.
constexpr size_t kCellLengthOffset = 40;
constexpr size_t kCellLineColorOffset = 68;
constexpr int32_t kCellLength = 3;
constexpr uint32_t kRedLine = 0x0000FF; // cell borders never read as the black caret

// The value stored for the field of column in the first record of a document's working
// database.
std::string StoredValue(const CVellumixDoc& doc, LONG column)
{
    IDBRecordSet* working = doc.WorkingDatabase();
    std::string text;
    if (!working || working->GetRecordSetCount() < 1 || FAILED(working->SetCurrentRecordSet(0)) ||
        FAILED(working->GetValueText(0, column, &text)))
        return "<none>";
    return text;
}

class EndToEndCombFillIn : public sweep::KindFixture {
protected:
    // A comb of three-character cells with red borders, then an edit field to Tab on to; the
    // form saved once, so that Ctrl+S later saves without asking where.
    void SetUp() override
    {
        KindFixture::SetUp();
        const std::vector<CVlxObjectBase*> combs = Draw(sweep::KindNamed("Comb"), QPoint(60, 60));
        ASSERT_EQ(combs.size(), 1u);
        m_comb = combs.front();
        ASSERT_EQ(Draw(sweep::KindNamed("EditField"), QPoint(60, 160)).size(), 1u);
        const auto external = QueryObjectInterface<IExternalObject>(m_comb, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        ASSERT_TRUE(external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn);
        plat::ComPtr<IComboTextAddIn> comb;
        ASSERT_EQ(addIn->QueryInterface(IID_IComboTextAddIn, comb.PutVoid()), S_OK);
        VlxPtrList cells;
        ASSERT_EQ(comb->GetCombCells(&cells), S_OK);
        ASSERT_GE(cells.size(), 3u);
        for (void* cell : cells) {
            auto* bytes = static_cast<uint8_t*>(cell);
            std::memcpy(bytes + kCellLengthOffset, &kCellLength, sizeof kCellLength);
            std::memcpy(bytes + kCellLineColorOffset, &kRedLine, sizeof kRedLine);
            m_cellBlocks.push_back(CellBlock(bytes));
        }
        std::string text;
        comb->GetCombStyle(nullptr, nullptr, nullptr, nullptr, &text, nullptr);
        const HRESULT set = comb->SetCombStyle(nullptr, nullptr, nullptr, nullptr, &text, &cells);
        for (void* cell : cells) ::operator delete(cell); // given to the caller to free
        ASSERT_EQ(set, S_OK);
        m_path = vlxtest::MakeTempDir() + "/comb.vlx";
        ASSERT_TRUE(m_child->Document()->DoSave(m_path, true));
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        for (const plat::Rect& block : m_cellBlocks) m_cellRects.push_back(Pixels(block));
        // The fill-in test opens the form's first field, the comb: its window lies over the
        // comb on the surface that shows the filled-in page.
        QWidget* window = Focus();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->geometry().contains(m_cellRects.front().center()));
        m_surface = window->parentWidget();
        ASSERT_NE(m_surface, nullptr);
    }

    // A cell's rectangle on the page, from its stored record.
    static plat::Rect CellBlock(const uint8_t* record)
    {
        constexpr size_t kCellBlockOffset = 76;
        int32_t edges[4] = {};
        std::memcpy(edges, record + kCellBlockOffset, sizeof edges);
        return {edges[0], edges[1], edges[2], edges[3]};
    }
    // A rectangle of the page in the view's client pixels.
    QRect Pixels(const plat::Rect& page) const
    {
        LONG left = page.left, top = page.top, right = page.right, bottom = page.bottom;
        Doc()->DocToClient(&left, &top);
        Doc()->DocToClient(&right, &bottom);
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
    }

    // A click where a user's hand puts it: on whatever window lies on top at that point.
    void ClickView(QPoint at) const
    {
        QWidget* target = m_surface->childAt(at);
        if (!target) target = m_surface;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(m_surface, at));
        Settle();
    }

    // The columns of cell (view pixels) where the caret stands: a black line over half the
    // cell's height or more, which no letter of a one-line text reaches.
    std::vector<int> CaretColumns(int cell) const
    {
        m_surface->repaint();
        const QImage shown = m_surface->grab().toImage();
        const QRect& area = m_cellRects[static_cast<size_t>(cell)];
        std::vector<int> columns;
        for (int x = area.left() + 2; x <= area.right() - 2; ++x) {
            int run = 0, longest = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                run = (shown.pixel(x, y) & 0xFFFFFF) == 0 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= area.height() / 2) columns.push_back(x);
        }
        return columns;
    }
    int CaretX(int cell) const
    {
        const std::vector<int> columns = CaretColumns(cell);
        return columns.size() == 1 ? columns.front() : -1;
    }
    int Centre(int cell) const { return m_cellRects[static_cast<size_t>(cell)].center().x(); }

    CVlxObjectBase* m_comb = nullptr;
    std::vector<plat::Rect> m_cellBlocks;
    std::vector<QRect> m_cellRects; // in the pixels of the surface
    QWidget* m_surface = nullptr;
    std::string m_path;
};

TEST_F(EndToEndCombFillIn, TypingLandsWhereTheCaretStandsAndTheValueIsKept)
{
    // The empty comb opens with the caret in the middle of its first cell, and a click on
    // another cell leaves it there: the value does not reach that cell yet.
    EXPECT_NEAR(CaretX(0), Centre(0), 3);
    ClickView(m_cellRects[1].center());
    EXPECT_NEAR(CaretX(0), Centre(0), 3);

    // Three characters fill the first cell; the fourth goes on in the second, whose caret
    // stands after the centred D.
    Type("ABCD");
    EXPECT_TRUE(CaretColumns(0).empty());
    EXPECT_GT(CaretX(1), Centre(1) + 1);

    // A click on the first cell takes the caret there; Home, Right and End put it before,
    // inside and after the centred ABC.
    ClickView(m_cellRects[0].center());
    std::vector<int> xs;
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_End}) {
        Key(key);
        xs.push_back(CaretX(0));
    }
    ASSERT_TRUE(std::is_sorted(xs.begin(), xs.end()) && xs.front() > 0 && xs.front() < xs.back()) << xs.front();
    EXPECT_LT(xs.front(), Centre(0) - 1);
    EXPECT_GT(xs.back(), Centre(0) + 1);

    // A click between A and B puts the caret there, and X goes in there; Home and Z put Z
    // first. The characters flow on over the cells.
    ClickView({xs[1], m_cellRects[0].center().y()});
    EXPECT_NEAR(CaretX(0), xs[1], 1);
    Type("X");
    Key(Qt::Key_Home);
    EXPECT_LT(CaretX(0), Centre(0) - 1);
    Type("Z");
    Key(Qt::Key_End);
    EXPECT_GT(CaretX(0), Centre(0) + 1);

    // Leaving the comb hands its value to the form; Ctrl+S stores it and saves it with the
    // form, which opens with it again.
    Key(Qt::Key_Tab);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_child->Document()->IsModified());
    const LONG column = m_comb->Core()->GetColumnRecordIndex();
    EXPECT_EQ(StoredValue(*m_child->Document(), column), "ZAXBCD");
    const auto reopened = std::make_unique<CVellumixDoc>();
    ASSERT_TRUE(reopened->OnOpenDocument(m_path));
    EXPECT_EQ(StoredValue(*reopened, column), "ZAXBCD");
}

} // namespace end_to_end_comb_fill_in
