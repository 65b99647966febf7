// Saving while filling in, as a user does: F5, a value typed into a field, Ctrl+S. The form
// stays in the fill-in test with the value, and the saved file holds it.
#include "database/api/IDBRecordSet.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <memory>
#include <string>

namespace end_to_end_save_while_filling {

// The first value of the first record set of a document's working database.
std::string FirstValue(const CVellumixDoc& doc)
{
    IDBRecordSet* working = doc.WorkingDatabase();
    std::string text;
    if (!working || working->GetRecordSetCount() < 1 || FAILED(working->SetCurrentRecordSet(0)) ||
        FAILED(working->GetValueText(0, 0, &text)))
        return "<none>";
    return text;
}

class EndToEndSaveWhileFilling : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
};

TEST_F(EndToEndSaveWhileFilling, CtrlSKeepsTheFillInTestAndStoresTheTypedValue)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    const std::string path = vlxtest::MakeTempDir() + "/filled.vlx";
    ASSERT_TRUE(m_child->Document()->DoSave(path, true));

    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    Type("Grace");
    Key(Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(m_child->WorkMode(), kModeFill);
    EXPECT_FALSE(m_child->Document()->IsModified());
    EXPECT_EQ(FirstValue(*m_child->Document()), "Grace");
    // The keys are back in the field, which still shows the value.
    EXPECT_EQ(FocusText(), "Grace");

    const auto reopened = std::make_unique<CVellumixDoc>();
    ASSERT_TRUE(reopened->OnOpenDocument(path));
    EXPECT_EQ(FirstValue(*reopened), "Grace");
}

} // namespace end_to_end_save_while_filling
