// Formatting of a field's text by the field's number format.

#include "document/CVlxFileComponent.h"
#include "document/NumberFormatting.h"
#include "objects/api/NumberFormat.h"

HRESULT CVlxFileComponent::FormatNumberText(std::string* text, const NumberFormat* format)
{
    if (!text || !format) return E_FAIL;
    auto formatted = FormatTextByNumberFormat(*text, *format);
    if (!formatted) return E_FAIL;
    *text = std::move(*formatted);
    return S_OK;
}
