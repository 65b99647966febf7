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

#include <algorithm>
#include <string>
#include <utility>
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

class RealDataChange : public FillerHostTest {
protected:
    // Each DataChanged from here on records what IsRealDataChange answers while it is fired,
    // as a host asks.
    void RecordAnswers()
    {
        m_onDataChanged = [this] { m_answers.push_back(CallBool(DISPID_FILLER_ISREALDATACHANGE)); };
    }
    // The answers since the last call.
    std::vector<bool> TakeAnswers() { return std::exchange(m_answers, {}); }

    std::vector<bool> m_answers;
};

TEST_F(RealDataChange, LeavingAFieldAsItWasIsNoRealChangeTypingIntoItIs)
{
    FormSpec spec;
    spec.fieldsPerPage = 2;
    spec.recordSets = {{"a"}};
    ASSERT_TRUE(Open(spec));
    RecordAnswers();

    // Into the first field, on to the second and out without typing: events, none real.
    Call(DISPID_FILLER_MOVENEXT);
    Call(DISPID_FILLER_MOVENEXT);
    Call(DISPID_FILLER_STOPEDIT);
    const std::vector<bool> untouched = TakeAnswers();
    EXPECT_FALSE(untouched.empty());
    EXPECT_EQ(std::count(untouched.begin(), untouched.end(), true), 0);

    // Typed into, a field reports one real change when Tab or the end of editing leaves it.
    for (const DISPID leave : {DISPID_FILLER_MOVENEXT, DISPID_FILLER_STOPEDIT}) {
        Call(DISPID_FILLER_MOVENEXT);
        RichEditCtrl* editor = OpenEditor(Control().Document());
        ASSERT_NE(editor, nullptr);
        editor->ReplaceSel("x");
        TakeAnswers();
        Call(leave);
        const std::vector<bool> typed = TakeAnswers();
        EXPECT_EQ(std::count(typed.begin(), typed.end(), true), 1) << leave;
    }
}
