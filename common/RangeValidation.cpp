/*
 * Reports a field value outside its limits: the limits are formatted, put into a prompt loaded by
 * id and shown in a message box, after which the data exchange is failed. No value is compared
 * here, so a call means that the caller's check has already failed. Both public functions share
 * one template and differ in the number type.
 */
#include "common/RangeValidation.h"

#include "platform/core/DatePicture.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/WindowApi.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <string>
#include <type_traits>

namespace {

// The format must suit T, such as %g for double or %ld for long. Text beyond 31 characters is cut
// off, and a null format gives an empty string.
template <class T>
std::string formatLimit(const char* format, T value)
{
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, format ? format : "", value);
    std::string text = buffer;
    // The limits read as the numbers the user types into the field.
    if constexpr (std::is_floating_point_v<T>) {
        const size_t point = text.find('.');
        if (point != std::string::npos) text.replace(point, 1, plat::SystemQLocale().decimalPoint().toStdString());
    }
    return text;
}

template <class T>
void failRange(plat::DataExchange* dx, T min, T max, const char* format, UINT promptId, plat::HWND owner)
{
    // Filling the dialog from its data reports nothing; just saving does.
    if (!dx || !dx->m_bSaveAndValidate) return;
    const std::string message =
        FormatString2(plat::LoadString(promptId), formatLimit(format, min), formatLimit(format, max));
    std::string caption = QCoreApplication::applicationName().toStdString();
    if (caption.empty()) caption = "Vellumix";
    plat::MessageBox(owner ? owner : plat::GetActiveWindow(), message, caption, plat::MB_OK | plat::MB_ICONWARNING);
    dx->Fail();
}

} // namespace

std::string FormatString2(const std::string& text, const std::string& first, const std::string& second)
{
    std::string result;
    result.reserve(text.size() + first.size() + second.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // One pass over the template, so a % inside an inserted text is not expanded again. "%1 to
        // %2" with 5 and 10 gives "5 to 10"; any other % is copied as it is.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            result += text[i + 1] == '1' ? first : second;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void FailRangeValidation(plat::DataExchange* dx, double min, double max, const char* format, UINT promptId,
                         plat::HWND owner)
{
    failRange(dx, min, max, format, promptId, owner);
}

void FailRangeValidationInt(plat::DataExchange* dx, long min, long max, const char* format, UINT promptId,
                            plat::HWND owner)
{
    failRange(dx, min, max, format, promptId, owner);
}
