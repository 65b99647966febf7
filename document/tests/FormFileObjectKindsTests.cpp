// Saved documents holding one drawing object of each kind whose record is built: the
// object comes back with its kind, identifier and every block of its own, so a second save
// gives the same body byte for byte.
#include "document/tests/FormFileTestSupport.h"
#include "document/tests/ObjectKindsTestSupport.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "objects/api/IObjComponent.h"

#include <gtest/gtest.h>

using formtest::Body;
using formtest::FileDocument;
using formtest::kBuiltKinds;
using formtest::KindCase;

namespace {

// A one-page document holding a single object of the kind, filled by the case.
std::vector<uint8_t> SavedWithOneObject(const KindCase& kindCase)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxObjectBase* object = nullptr;
    EXPECT_EQ(doc->CreateObjectWithId(&object, kindCase.kind), S_OK);
    if (!object) return {};
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    object->Core()->SetLayer(layer);
    object->Core()->SetDescription("Sample");
    kindCase.fill(object->Core());
    layer->GetObjectList()->push_back(object);
    return doc.Save();
}

} // namespace

TEST(FormFileObjectKinds, EachBuiltKindComesBackWholeFromASavedDocument)
{
    for (const KindCase& kindCase : kBuiltKinds) {
        SCOPED_TRACE(kindCase.kind);
        const std::vector<uint8_t> saved = SavedWithOneObject(kindCase);
        ASSERT_FALSE(saved.empty());

        const FileDocument loaded;
        loaded.Load(saved);
        ASSERT_EQ(loaded.Pages().size(), 1u);
        const auto& objects = *(*loaded.Pages()[0]->GetLayerList())[0]->GetObjectList();
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->Core()->GetKind(), kindCase.kind);
        EXPECT_EQ(objects[0]->Core()->GetId(), 1);
        EXPECT_STREQ(objects[0]->Core()->GetDescription(), "Sample");
        EXPECT_EQ(Body(loaded.Save()), Body(saved));
    }
}
