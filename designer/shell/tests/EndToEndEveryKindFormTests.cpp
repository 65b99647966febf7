// The test data keep a form holding one object of every kind the designer draws, built-in and
// add-in, for trying the designer by script (scripts/try-designer.sh fills it in). The fill-in
// sweep draws that form with the tools; to make it again after adding a kind, run from the
// top folder (one line)
//   VLX_EVERY_KIND_FORM_OUT=$PWD/designer/shell/tests/data/every-kind.vlx QT_QPA_PLATFORM=offscreen
//   build/test/bin/vellumix_tests --gtest_filter='EndToEndSweepFillIn.*'
// The test here fails when the kept form no longer holds exactly one object of each kind.
#include "addins/annexlib/api/IAnnexlib.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CExternalObjWnd.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sweep {
namespace {

class EndToEndEveryKindForm : public KindFixture {
protected:
    // The name in kKinds of the object's kind: by its kind code, or for an add-in by its
    // type's name on the add-in bar and, for a circle, its sub-type. What the object is
    // when no kind matches.
    static std::string KindName(CVlxObjectBase* object)
    {
        const LONG code = object->Core()->GetKind();
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        std::string typeName;
        LONG variant = -1;
        if (external) {
            AddInIdentityBlock identity;
            char* text = nullptr;
            if (FAILED(external->GetAddInIdentity(&identity)) ||
                FAILED(s_app->AddInLibrary()->GetObjectTypeName(Main()->ImportObjectBar()->TypeWindow().Library(),
                                                                identity.kind, &text)) ||
                !text)
                return "an add-in of no known type";
            typeName = text;
            plat::TaskMemFree(text);
            IUnknown* addIn = nullptr;
            plat::ComPtr<ICircleLineAddIn> circle;
            // Every add-in object of the server answers the circle's interface; only a
            // circle's has a sub-type.
            if (identity.kind == IID_ICircleLineAddIn && SUCCEEDED(external->GetAddIn(&addIn)) && addIn &&
                SUCCEEDED(addIn->QueryInterface(IID_ICircleLineAddIn, circle.PutVoid())))
                circle->GetCircleAttributes(nullptr, nullptr, &variant);
        }
        for (const Kind& kind : kKinds) {
            const bool same = kind.code ? !external && code == kind.code
                                        : external && typeName == kind.addIn && variant == kind.variant;
            if (same) return kind.name;
        }
        return external ? "the add-in " + typeName + " of variant " + std::to_string(variant)
                        : "kind code " + std::to_string(code);
    }
};

TEST_F(EndToEndEveryKindForm, KeptFormHoldsOneObjectOfEveryKind)
{
    ASSERT_NE(s_app->OpenDocumentFile(vlxtest::TestDataPath("every-kind.vlx")), nullptr);
    Settle();
    m_child = Main()->ActiveChildFrame();
    ASSERT_NE(m_child, nullptr);
    std::vector<std::string> held;
    for (CVlxObjectBase* object : PageObjects()) held.push_back(KindName(object));
    std::vector<std::string> kinds;
    for (const Kind& kind : kKinds) kinds.push_back(kind.name);
    std::sort(held.begin(), held.end());
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(held, kinds) << "every-kind.vlx is stale: make it again as the top of this file says";
}

} // namespace
} // namespace sweep
