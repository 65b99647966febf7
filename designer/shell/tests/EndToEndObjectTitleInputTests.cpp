// Renaming an object in the object list bar of the running designer with an input method:
// the rename box takes composed text under every language, not only Japanese.
#include "designer/shell/tests/ObjectListDesignerFixture.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdint>
#include <ostream>
#include <string>

namespace end_to_end_object_title_input {

struct Language {
    const char* name;
    uint32_t lcid;
    const char* composed;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class EndToEndObjectTitleInput : public ObjectListDesignerFixture, public testing::WithParamInterface<Language> {};

TEST_P(EndToEndObjectTitleInput, TheRenameBoxTakesComposedText)
{
    const vlxtest::ScopedLocale language(GetParam().lcid);
    Main()->RouteCommand(ID_VIEW_OBJECT_BAR);
    View()->CreateRectObject(500, 500, 1500, 1500);
    Settle();
    auto* bar = dynamic_cast<CFormObjectBar*>(m_child->ObjectListBar());
    ASSERT_NE(bar, nullptr);
    QTreeWidget* list = bar->ObjectList().List();
    ASSERT_EQ(list->topLevelItemCount(), 1);

    // F2 on the row opens the rename box, which takes an input method.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    Key(Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(Focus());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->testAttribute(Qt::WA_InputMethodEnabled));

    // The input method commits what the user composed; Return takes it as the title.
    edit->clear();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(GetParam().composed));
    QApplication::sendEvent(edit, &commit);
    Key(Qt::Key_Return);
    CVlxObjectBase* rect = FirstOfKind(kKindRect);
    ASSERT_TRUE(rect);
    EXPECT_EQ(std::string(rect->Core()->GetTitle()), GetParam().composed);
}

INSTANTIATE_TEST_SUITE_P(Languages, EndToEndObjectTitleInput,
                         testing::Values(Language{"Chinese", 2052, "\xE5\xA7\x93\xE5\x90\x8D"},
                                         Language{"Korean", 1042, "\xEC\x9D\xB4\xEB\xA6\x84"},
                                         Language{"Japanese", 1041, "\xE6\xB0\x8F\xE5\x90\x8D"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

} // namespace end_to_end_object_title_input
