// What DataChanged reports to its host: leaving a field as it was is no change of the data,
// typing into it is.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QList>
#include <QWidget>

#include <string>
#include <vector>

using namespace plat;
using namespace fillertest;

namespace {

// The text editor of the field being filled in, null when none is open.
RichEditCtrl* OpenEditor(IFileComponent* document)
{
    HWND edit = nullptr;
    document->GetEditWindow(&edit);
    if (!edit) return nullptr;
    if (auto* editor = dynamic_cast<RichEditCtrl*>(Window::FromHandle(edit))) return editor;
    QWidget* widget = WidgetFromHandle(edit);
    const QList<QWidget*> children = widget ? widget->findChildren<QWidget*>() : QList<QWidget*>();
    for (QWidget* child : children)
        if (auto* editor = dynamic_cast<RichEditCtrl*>(Window::FromHandle(HandleFromWidget(child)))) return editor;
    return nullptr;
}

} // namespace

class RealDataChange : public FillerHostTest {};

TEST_F(RealDataChange, LeavingAFieldAsItWasIsNoRealChangeTypingIntoItIs)
{
    FormSpec spec;
    spec.fieldsPerPage = 2;
    spec.recordSets = {{"a"}};
    ASSERT_TRUE(Open(spec));
    TakeEvents();

    // Into the first field and on to the second without typing: the events still come.
    Call(DISPID_FILLER_MOVENEXT);
    Call(DISPID_FILLER_MOVENEXT);
    EXPECT_FALSE(TakeEvents().empty());
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISREALDATACHANGE));
    Call(DISPID_FILLER_STOPEDIT);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DataChanged"}));
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISREALDATACHANGE));

    // Typed into, the field's value changes when it is left, by Tab or by ending the edit.
    for (const DISPID leave : {DISPID_FILLER_MOVENEXT, DISPID_FILLER_STOPEDIT}) {
        Call(DISPID_FILLER_MOVENEXT);
        RichEditCtrl* editor = OpenEditor(Control().Document());
        ASSERT_NE(editor, nullptr);
        editor->ReplaceSel("x");
        Call(leave);
        EXPECT_TRUE(CallBool(DISPID_FILLER_ISREALDATACHANGE)) << leave;
    }
}
