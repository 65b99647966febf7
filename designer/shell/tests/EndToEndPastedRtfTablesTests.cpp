// RTF pasted from another program into a field of the fill-in test: what its font table
// holds besides its entries stays out of the field.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace end_to_end_pasted_rtf_tables {

class EndToEndPastedRtfTables : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateEditObject(500, 500, 3500, 1000);
        Settle();
        View()->SetFocus();
        Settle();
    }
};

TEST_F(EndToEndPastedRtfTables, AFieldTakesPastedTextWithoutItsFontTablesOtherText)
{
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1{\\fonttbl {\\f0 Arial;} {\\fswiss Stray;}}\\f0 Pasted}");
    QGuiApplication::clipboard()->setMimeData(data);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FocusText(), "Pasted");
}

} // namespace end_to_end_pasted_rtf_tables
