#pragma once
// What the date field's end-to-end suites share: the kinds they draw, the picture and the
// typing a drawn date field is given, and its window and calendar while they are shown.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace date_end_to_end {

inline const sweep::Kind& KindNamed(const char* name)
{
    return *std::find_if(sweep::kKinds.begin(), sweep::kKinds.end(),
                         [name](const sweep::Kind& kind) { return std::strcmp(kind.name, name) == 0; });
}

// The date field shows and reads its value in the picture.
inline void GiveDatePicture(CVlxObjectBase* date, const char* picture)
{
    const auto external = QueryObjectInterface<IExternalObject>(date, IID_IExternalObject);
    IUnknown* addIn = nullptr;
    ASSERT_TRUE(external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn);
    plat::ComPtr<IDateAddIn> dateAddIn;
    ASSERT_EQ(addIn->QueryInterface(IID_IDateAddIn, dateAddIn.PutVoid()), S_OK);
    uint8_t record[101] = {};
    std::memcpy(record, picture, std::strlen(picture));
    ASSERT_EQ(dateAddIn->SetDateFormat(record), S_OK);
}

// The date field takes typing in its own editor, or only dates chosen in the calendar.
inline void GiveTyping(CVlxObjectBase* date, bool typing)
{
    DataBindingBlock binding = *static_cast<const DataBindingBlock*>(date->Core()->GetDataBinding());
    binding.fillIn = typing ? 1 : 0;
    date->Core()->SetDataBinding(&binding);
}

// The date's fill-in window while it is open (it, or its editor, has the focus).
inline QWidget* DateWindow()
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (widget->windowTitle() == QStringLiteral("WndDate")) return widget;
    return nullptr;
}

// The calendar while it is dropped down.
inline QCalendarWidget* ShownCalendar()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget); calendar && calendar->isVisible()) return calendar;
    return nullptr;
}

// A form of a date field and an edit field to Tab on to, filled in in the designer's test.
class DateFieldFixture : public sweep::KindFixture {
protected:
    static constexpr unsigned kFillInTest = 32771;

    // A date field in the picture, taking typing or not, then an edit field to Tab on to.
    void Open(const char* picture, bool typing)
    {
        const std::vector<CVlxObjectBase*> dates = Draw(KindNamed("Date"), QPoint(60, 60));
        ASSERT_EQ(dates.size(), 1u);
        ASSERT_EQ(Draw(KindNamed("EditField"), QPoint(60, 160)).size(), 1u);
        GiveDatePicture(dates.front(), picture);
        GiveTyping(dates.front(), typing);
        Main()->RouteCommand(kFillInTest);
        Settle();
        Settle();
        ASSERT_NE(DateWindow(), nullptr);
        vlxtest::TakeShownMessages();
    }
    // Tab on and back: the date's window opens again on what it stored.
    static std::string Stored()
    {
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        return FocusText();
    }
};

} // namespace date_end_to_end
