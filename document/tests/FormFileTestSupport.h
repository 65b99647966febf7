#pragma once
// A document ready to be stored and loaded (database and formula component made), and
// helpers that put rectangles on its pages and move it through memory.

#include "document/tests/ComponentTestSupport.h"

#include "common/RectObject_Base.h"
#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace formtest {

// A document whose body streams can be written and read.
class FileDocument : public Document {
public:
    FileDocument()
    {
        EXPECT_EQ(Get()->CreateDatabase(), S_OK);
        EXPECT_EQ(Get()->CreateFormulaComponent(), S_OK);
    }

    std::vector<uint8_t> Save() const
    {
        plat::MemoryStream stream;
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        EXPECT_EQ(Get()->Serialize(&archive), S_OK);
        return stream.TakeBytes();
    }

    // Throws what the reader throws.
    void Load(const std::vector<uint8_t>& bytes) const
    {
        plat::MemoryStream stream(bytes);
        plat::Archive archive(stream, plat::Archive::Mode::Load);
        EXPECT_EQ(Get()->Serialize(&archive), S_OK);
    }

    VlxPageList& Pages() const
    {
        VlxPageList* pages = nullptr;
        Get()->GetPageList(&pages);
        return *pages;
    }

    // A rectangle with the next identifier, appended to the layer.
    CRectObject_Base* AddRect(CVlxLayerBase* layer, plat::Rect rect) const
    {
        CVlxObjectBase* object = nullptr;
        EXPECT_EQ(Get()->CreateObjectWithId(&object, 3), S_OK);
        auto* rectangle = static_cast<CRectObject_Base*>(object);
        rectangle->RectStyle()->SetRect(&rect);
        rectangle->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        return rectangle;
    }
};

// The document's last error message ("" after a success) and, when asked, its offset.
inline std::string LastErrorOf(const Document& doc, int64_t* offset = nullptr)
{
    plat::ComPtr<IErrorSource> source;
    EXPECT_EQ(doc->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
    char* message = nullptr;
    if (source) source->GetLastErrorInfo(&message, offset);
    const std::string text = message ? message : "";
    plat::TaskMemFree(message);
    return text;
}

// Overwrites four bytes of a saved file in place.
inline void Patch(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Where the body of a generation 3 file starts: the first section position, in the
// section table after the trailer.
inline size_t BodyStart(const std::vector<uint8_t>& bytes)
{
    const int32_t trailer = Int32At(bytes, 10);
    return static_cast<size_t>(Int32At(bytes, static_cast<size_t>(trailer) + 18));
}

inline std::vector<uint8_t> Body(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin() + static_cast<ptrdiff_t>(BodyStart(bytes)), bytes.end()};
}

inline PasswordRecord Password(const char* text)
{
    PasswordRecord record;
    std::memcpy(record.text, text, std::min(std::strlen(text), sizeof record.text));
    return record;
}

} // namespace formtest
