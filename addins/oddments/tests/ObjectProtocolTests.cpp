// One server object: its interface map, independent kinds, slot order and the shared
// block's neutral answers.
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/AddInKinds.h"

namespace {

// A method of an interface reached through its vtable slot, as a host of another build
// would call it.
template <class Fn>
Fn Slot(void* itf, int slot)
{
    // An interface pointer points at an object whose first word is its vtable's address. Slots
    // count from 0 and include the three of IUnknown.
    return reinterpret_cast<Fn>((*reinterpret_cast<void***>(itf))[slot]);
}

// Gives back a pointer that holds no reference, or null when the interface is refused. It is valid
// only while the caller keeps object alive, and iid must name a kind interface, because the result
// is cast from void without a check.
IAddInObject* KindOf(IUnknown* object, const IID& iid)
{
    void* out = nullptr;
    EXPECT_EQ(object->QueryInterface(iid, &out), S_OK);
    if (out) static_cast<IUnknown*>(out)->Release(); // the test holds the object itself
    return static_cast<IAddInObject*>(out);
}

} // namespace

TEST(OddmentsObject, AnswersEveryPartOfItsInterfaceMapAndNothingElse)
{
    auto object = NewAddIn<IUnknown>(IID_IUnknown);
    for (const AddInKindInfo& kind : AddInKindTable()) {
        IAddInObject* part = KindOf(object.Get(), *kind.iid);
        ASSERT_NE(part, nullptr);
        plat::ComPtr<IUnknown> identity;
        ASSERT_EQ(part->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
        // COM's identity rule: asked for IUnknown through any of its parts, one object must give
        // the same pointer.
        EXPECT_EQ(identity.Get(), object.Get());
    }
    for (const IID* iid : {&IID_IAddInLibrary, &IID_IDispatch, &IID_ZavuAddInsDispatch}) {
        plat::ComPtr<IUnknown> part;
        EXPECT_EQ(object->QueryInterface(*iid, part.PutVoid()), S_OK);
    }
    plat::ComPtr<IUnknown> none;
    EXPECT_EQ(object->QueryInterface(IID_IObjComponent, none.PutVoid()), E_NOINTERFACE);
    // The automation part has no members.
    auto dispatch = object.As<IDispatch>(IID_IDispatch);
    // Starts at 5 so that the 0 expected below has to be written by the call.
    UINT count = 5;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(dispatch->Invoke(1, IID{}, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

TEST(OddmentsObject, KindsOfOneObjectKeepTheirOwnDocumentsAndDieOnce)
{
    // Taken before anything is made, so the test does not depend on objects other tests may have
    // left.
    const long before = plat::com::ModuleLockCount();
    {
        auto barCode = NewAddIn<IBarCodeAddIn>(IID_IBarCodeAddIn);
        plat::ComPtr<IComboTextAddIn> comb;
        ASSERT_EQ(barCode->QueryInterface(IID_IComboTextAddIn, comb.PutVoid()), S_OK);
        auto first = NewFormDocument();
        auto second = NewFormDocument();
        ASSERT_TRUE(first && second);
        barCode->SetDocument(first.Get());
        comb->SetDocument(second.Get());
        // The interfaces have no way to read the document back, so the test casts down to the
        // implementing classes; this holds only because the object was made in this program.
        auto* barCodePart = static_cast<CBarCodeKind*>(barCode.Get());
        auto* combPart = static_cast<CAddInKindPart<IComboTextAddIn>*>(comb.Get());
        EXPECT_EQ(barCodePart->Document(), first.Get());
        EXPECT_EQ(combPart->Document(), second.Get());
        // Clearing one part's document must leave the other's in place, which shows that the two
        // are stored separately.
        comb->SetDocument(nullptr);
        EXPECT_EQ(barCodePart->Document(), first.Get());
        // Two interfaces are held but the count rose by one: both belong to a single server
        // object.
        EXPECT_EQ(plat::com::ModuleLockCount(), before + 1);
    }
    // Checked after the inner scope has released both pointers; a leaked reference would leave the
    // count one too high.
    EXPECT_EQ(plat::com::ModuleLockCount(), before);
}

TEST(OddmentsObject, SlotsSitWhereTheContractPutsThem)
{
    auto barCode = NewAddIn<IBarCodeAddIn>(IID_IBarCodeAddIn);
    // A call through a slot passes the object itself as the first argument, so the plain function
    // types below begin with a void pointer. The pointer holds no reference; barCode keeps the
    // object alive.
    void* itf = barCode.Get();
    EXPECT_EQ((Slot<BOOL (*)(void*, LONG)>(itf, 33))(itf, 1), TRUE);      // IsCommandSupported
    EXPECT_EQ((Slot<LONG (*)(void*)>(itf, 37))(itf), 0);                  // GetRotateHandleCount
    EXPECT_EQ((Slot<BOOL (*)(void*)>(itf, 32))(itf), TRUE);               // SupportsFillIn
    EXPECT_STREQ((Slot<const char* (*)(void*)>(itf, 46))(itf), "123456"); // GetBarCodeData
    EXPECT_STREQ((Slot<const char* (*)(void*)>(itf, 47))(itf), "123456"); // GetHumanReadableText
    auto library = barCode.As<IAddInLibrary>(IID_IAddInLibrary);
    // The library interface has its own vtable, so its slots are counted from its own pointer and
    // not from the bar code's.
    void* lib = library.Get();
    EXPECT_EQ((Slot<LONG (*)(void*)>(lib, 4))(lib), 10);          // GetObjectTypeCount
    EXPECT_EQ((Slot<LONG (*)(void*, LONG)>(lib, 11))(lib, 5), 3); // GetToolNumber
}

TEST(OddmentsObject, KindsWithoutTheirOwnBehaviourGiveTheNeutralAnswers)
{
    auto object = NewAddIn<IUnknown>(IID_IUnknown);
    for (const AddInKindInfo& kind : AddInKindTable()) {
        SCOPED_TRACE(kind.kindNumber);
        IAddInObject* part = KindOf(object.Get(), *kind.iid);
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->IsCommandSupported(4));
        // A kind supports the command that equals its own number, while 4 is refused by every kind
        // in the table.
        EXPECT_TRUE(part->IsCommandSupported(kind.kindNumber));
        EXPECT_EQ(part->OnFillInRButtonDown(1, 1, 7), FALSE);
        // No kind has anything to fill without an export data object.
        EXPECT_EQ(part->FillExportData(nullptr, 0, 0, 0), E_FAIL);
        EXPECT_EQ(part->Reserved22(), 0);
        EXPECT_EQ(part->SnapRotatePoint(0, nullptr), FALSE);
        // The expected answers come from the kind table, so a changed table entry and a changed
        // method have to agree.
        EXPECT_EQ(part->SupportsFillIn(), kind.supportsFillIn ? TRUE : FALSE);
        // The comb casts a shadow per cell and the line kinds draw their own shadows: both
        // refuse without a device context; the rotated text needs a host for its shadow.
        if (kind.iid != &IID_IReelTextAddIn) {
            const bool drawsOwnShadow = *kind.iid == IID_IComboTextAddIn || *kind.iid == IID_IArrowLineAddIn ||
                                        *kind.iid == IID_IAnnotationLineAddIn || *kind.iid == IID_ICircleLineAddIn ||
                                        *kind.iid == IID_IArchLineAddIn || *kind.iid == IID_IDBTextAddIn;
            // The conditional binds last: either the table's shadowFails or drawsOwnShadow makes
            // E_FAIL the expected answer, and S_OK is left for kinds with neither.
            EXPECT_EQ(part->DrawShadow(nullptr, nullptr, 0, 0), kind.shadowFails || drawsOwnShadow ? E_FAIL : S_OK);
        }
        EXPECT_EQ(part->OnFillInActivate(FALSE), kind.activatesFillIn ? TRUE : FALSE);
    }
    // Neutral tracking and rotation of the bar code, date and form info.
    for (const IID* iid : {&IID_IBarCodeAddIn, &IID_IDateAddIn, &IID_IFormInfoAddIn}) {
        IAddInObject* part = KindOf(object.Get(), *iid);
        // The 9 and the numbers 1 to 6 are markers: BeginTrack has to succeed without writing to
        // the flags or to the last value.
        uint8_t flags = 9;
        LONG values[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(part->BeginTrack(1, &flags, &values[0], &values[1], &values[2], &values[3], &values[4], &values[5]),
                  S_OK);
        EXPECT_EQ(flags, 9);
        EXPECT_EQ(values[5], 6);
        // Tracking is accepted even with null for the last two pointers.
        EXPECT_TRUE(part->TrackTo(1, 0, 0, 5, 5, &flags, nullptr, nullptr));
        EXPECT_EQ(part->GetRotateHandleCount(), 0);
        LONG id = 0, x = 0, y = 0, reserved = 0;
        // With a handle count of 0, even index 0 is out of range, so it is refused; the centre is
        // refused in the same way.
        EXPECT_EQ(part->GetRotateHandle(0, &id, &x, &y, &reserved), E_FAIL);
        EXPECT_EQ(part->GetRotateCenter(&x, &y), E_FAIL);
    }
}
