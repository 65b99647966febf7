#pragma once
// A document for field tests (edit field, combo box): a real database for the field's
// column, field texts per record (counting the writes), a view and frame window, a view
// that maps units one to one onto pixels, highlighting on request, and a number formatting
// that knows one format; and a measure of the drawn value.

#include "common/ComponentCreation.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "database/api/IDBStructure.h"
#include "objects/api/NumberFormat.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "platform/com/TaskMemory.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

class FieldDocument : public ShapeTestDocument {
public:
    FieldDocument()
    {
        view = &viewHost;
        CreateInternalDBComponent(database.Put());
        if (database) database->QueryInterface(IID_IDBStructure, structure.PutVoid());
        if (structure) structure->Open(kDBStateClosed);
    }
    HRESULT GetDBComponent(IDBStructure** out) override
    {
        if (!out) return E_FAIL;
        *out = structure.Get();
        return S_OK;
    }
    HRESULT GetFieldText(IUnknown*, LONG record, char** text) override
    {
        if (!text) return E_FAIL;
        *text = nullptr;
        const auto found = texts.find(record);
        if (found == texts.end()) return E_FAIL;
        *text = static_cast<char*>(plat::TaskMemAlloc(found->second.size() + 1));
        std::memcpy(*text, found->second.c_str(), found->second.size() + 1);
        return S_OK;
    }
    HRESULT SetFieldText(IUnknown*, LONG record, const char* text) override
    {
        texts[record] = text ? text : "";
        ++writes;
        return S_OK;
    }
    // Two fixed decimals with thousands separators, as the document formats them.
    HRESULT FormatNumberText(std::string* text, const NumberFormat* format) override
    {
        if (!text || !format || !format->numericFlag) return E_FAIL;
        formatted.push_back(*text);
        if (*text != "1234.5" || !format->thousandsFlag || !format->fixedDecimalsFlag || format->decimals != 2)
            return E_FAIL;
        *text = "1,234.50";
        return S_OK;
    }
    HRESULT GetFrameWindow(plat::Window** out) override
    {
        if (!out) return E_FAIL;
        *out = &frame;
        return S_OK;
    }
    BOOL GetHighlightFillAreas() override { return highlight; }
    HRESULT FillHighlightRect(plat::DeviceContext*, const plat::Rect* objectRect, int left, int top, int right,
                              int bottom, const plat::Rect*) override
    {
        highlights.push_back(
            {objectRect->left, objectRect->top, objectRect->right, objectRect->bottom, left, top, right, bottom});
        return S_OK;
    }

    plat::ComPtr<IUnknown> database;
    plat::ComPtr<IDBStructure> structure;
    std::map<LONG, std::string> texts;
    int writes = 0;
    std::vector<std::string> formatted;
    BOOL highlight = FALSE;
    // Each highlight: the rectangle, then the four insets.
    std::vector<std::vector<LONG>> highlights;
    rtftest::Host viewHost{600, 400};
    rtftest::Host frame{600, 400};
};

// Dark pixels above the field's bottom line (the text rectangle ends at 75).
inline int InkAboveTheLine(ShapeCanvas& canvas)
{
    canvas.dc.reset();
    int ink = 0;
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 420; ++x) ink += qGray(canvas.image.pixel(x, y)) < 128;
    canvas.dc = plat::DeviceContext::ForImage(&canvas.image);
    return ink;
}
