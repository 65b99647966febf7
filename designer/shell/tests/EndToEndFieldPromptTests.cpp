// A fill-in field's prompt in the running designer: with "Show prompt" on, the status bar
// shows the field's prompt while the field has the focus in the fill-in test, and the idle
// message again once the focus moved to a field without one.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ShapewellClasses.h"

#include <QStatusBar>

#include <ostream>
#include <string>

namespace end_to_end_field_prompt {

struct PromptedKind {
    const char* name;
    LONG kind;
    void (CVellumixView::*create)(LONG, LONG, LONG, LONG);
    plat::Rect place;
};

void PrintTo(const PromptedKind& kind, std::ostream* out) { *out << kind.name; }

const PromptedKind kKinds[] = {
    {"edit field", kKindEdit, &CVellumixView::CreateEditObject, {500, 500, 3500, 1000}},
    {"combo box", kKindCombo, &CVellumixView::CreateComboBoxObject, {500, 500, 3500, 1000}},
    {"check box", kKindCheckBox, &CVellumixView::CreateCheckBoxObject, {500, 500, 1500, 900}},
    {"image field", kKindImageField, &CVellumixView::CreateImageFieldObject, {500, 500, 2500, 2000}},
};

class EndToEndFieldPrompt : public DesignerAppFixture, public testing::WithParamInterface<PromptedKind> {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    static std::string StatusText() { return Main()->statusBar()->currentMessage().toStdString(); }
};

TEST_P(EndToEndFieldPrompt, TheStatusBarShowsThePromptWhileTheFieldHasTheFocus)
{
    // The prompted field first, where the fill-in test starts, then a field without a prompt.
    const PromptedKind& k = GetParam();
    (View()->*k.create)(k.place.left, k.place.top, k.place.right, k.place.bottom);
    View()->CreateEditObject(500, 3000, 3500, 3500);
    Settle();
    CVlxObjectBase* field = FirstOfKind(k.kind);
    ASSERT_TRUE(field);
    field->Core()->SetShowPrompt(TRUE);
    field->Core()->SetPrompt("Dein Name, bitte \xE2\x80\x94 wie im Pass");

    Key(Qt::Key_F5);
    EXPECT_EQ(StatusText(), "Dein Name, bitte \xE2\x80\x94 wie im Pass");
    Key(Qt::Key_Tab);
    EXPECT_EQ(StatusText(), "Ready");
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(StatusText(), "Dein Name, bitte \xE2\x80\x94 wie im Pass");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EndToEndFieldPrompt, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<PromptedKind>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

} // namespace end_to_end_field_prompt
