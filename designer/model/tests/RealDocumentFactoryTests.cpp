// The object factory registered with a real form document.
#include "common/ComponentCreation.h"
#include "designer/model/ObjectFactory.h"
#include "designer/model/VlxObjBaseEx.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <memory>

TEST(RegisteredObjectFactory, FormDocumentMakesTheDesignersObjects)
{
    plat::ComPtr<IFileComponent> document;
    ASSERT_EQ(CreateFileComponent(IID_IFileComponent, document.PutVoid()), S_OK);
    // The document calls this function for the objects it creates, so it has to be set before the
    // first CreateObject.
    ASSERT_EQ(document->SetObjectFactory(&CreateObjectByType), S_OK);
    const LONG made[] = {
        1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, kKindExternal, kKindExternalRect, kKindExternalText};
    for (LONG kind : made) {
        CVlxObjectBase* raw = nullptr;
        ASSERT_EQ(document->CreateObject(&raw, kind), S_OK) << "kind " << kind;
        // The caller owns the object handed out; wrapping it at once frees it even when an
        // assertion below ends the test.
        std::unique_ptr<CVlxObjectBase> object(raw);
        ASSERT_NE(object->Core(), nullptr) << "kind " << kind;
        // Made through the document, an object has a core that reports the requested kind, and its
        // extension points back to it.
        EXPECT_EQ(object->Core()->GetKind(), kind);
        auto* extension = dynamic_cast<CVlxObjBaseEx*>(object->GetExtension());
        ASSERT_NE(extension, nullptr) << "kind " << kind;
        EXPECT_EQ(extension->GetObject(), object.get());
    }
    // For a kind the factory does not make, the document returns an error and the output pointer
    // stays null, so there is nothing to free.
    for (LONG kind : {6, 13, static_cast<int>(0x80000003u)}) {
        CVlxObjectBase* raw = nullptr;
        EXPECT_NE(document->CreateObject(&raw, kind), S_OK) << "kind " << kind;
        EXPECT_EQ(raw, nullptr);
    }
    document->ClearDocument();
}
