/*
 * Checks what the drawing objects have in common: flags, texts, table cell values, data binding,
 * copying, the decision whether to draw, and the lookup of interfaces. Most tests set values
 * through the setters and read them back from the core block or from a stored record. A record is
 * the core block, the texts and the binding block, each block behind a 4-byte length, so the
 * binding can only be found when the text lengths in the core block are right. Objects stand alone
 * here, apart from the drawing test, which needs a document for its working mode.
 */
#include "common/ArchiveBlocks.h"
#include "objects/CVlxObjComponent.h"
#include "objects/CVlxRectObjCo.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"

#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(ObjectCore, NewObjectDefaults)
{
    auto object = NewObject<CVlxObjComponent>();
    ObjectCoreBlock core;
    ASSERT_EQ(object->GetCoreData(&core), S_OK);
    // 0x01 is printable and 0x10 is visible, the two flags a new object has set.
    EXPECT_EQ(core.flags, 0x11u);
    EXPECT_TRUE(object->GetPrintable() && object->GetVisible());
    EXPECT_FALSE(object->GetFillable() || object->GetShowPrompt() || object->GetLocked());
    EXPECT_EQ(object->GetShadowStyle(), 0);
    EXPECT_EQ(object->GetShadowOffset(), 4);
    EXPECT_EQ(object->GetRepeatRule(), 7);
    EXPECT_STREQ(object->GetTitle(), "");
    EXPECT_STREQ(object->GetDescription(), "");
    EXPECT_STREQ(object->GetPrompt(), "");
    EXPECT_EQ(object->GetDataVersion(), 0x10000);
    EXPECT_EQ(object->GetLoadedDataVersion(), 0);
    EXPECT_EQ(object->GetCoreData(nullptr), E_FAIL);
    EXPECT_EQ(object->SetCoreData(nullptr), E_FAIL);
    EXPECT_EQ(object->SetDataBinding(nullptr), E_FAIL);
    EXPECT_EQ(object->SetLayer(nullptr), E_FAIL);
}

TEST(ObjectCore, FlagSettersKeepWordAndMirrorsInStep)
{
    auto object = NewObject<CVlxObjComponent>();
    ObjectCoreBlock core;
    object->GetCoreData(&core);
    core.flags |= 0x4000; // a bit this version does not know is kept
    object->SetCoreData(&core);
    object->SetFillable(TRUE);
    object->SetShowPrompt(TRUE);
    object->SetLocked(TRUE);
    object->SetPrintable(FALSE);
    object->GetCoreData(&core);
    // Traced: 0x11 with the unknown bit is 0x4011, the three setters add 0x02, 0x20 and 0x40 to
    // give 0x4073, and clearing printable leaves 0x4072.
    EXPECT_EQ(core.flags, 0x4000u | 0x02 | 0x10 | 0x20 | 0x40);
    EXPECT_FALSE(object->GetPrintable());
    EXPECT_TRUE(object->GetFillable() && object->GetShowPrompt() && object->GetLocked());

    // The two halves of the shadow word are independent.
    object->SetShadowOffset(9);
    // Set after the offset, so a style setter that overwrote the whole word would lose the 9.
    object->SetShadowStyle(2);
    EXPECT_EQ(object->GetShadowOffset(), 9);
    EXPECT_EQ(object->GetShadowStyle(), 2);
}

TEST(ObjectCore, TableCellValuesOnlyInsideATable)
{
    auto object = NewObject<CVlxObjComponent>();
    object->SetCellRow(5);
    object->SetCellColumn(6);
    object->SetRowOffset(7);
    object->SetCellTag(8);
    // Without a parent table all four values read 0, whatever was set.
    EXPECT_EQ(object->GetCellRow() + object->GetCellColumn() + object->GetRowOffset() + object->GetCellTag(), 0);
    object->SetParentTableId(7);
    // Set again once the object has a parent table; the test does not count on the earlier values
    // coming back.
    object->SetCellRow(5);
    object->SetCellColumn(6);
    object->SetRowOffset(7);
    object->SetCellTag(8);
    EXPECT_EQ(object->GetCellRow(), 5);
    EXPECT_EQ(object->GetCellColumn(), 6);
    EXPECT_EQ(object->GetRowOffset(), 7);
    EXPECT_EQ(object->GetCellTag(), 8);

    LONG key[2] = {};
    object->SetId(12);
    ASSERT_EQ(object->GetFieldKey(key), S_OK);
    // Inside a table the key is the table's id and then the object's own id.
    EXPECT_EQ(key[0], 7);
    EXPECT_EQ(key[1], 12);
    object->SetParentTableId(0);
    // The same array is filled again, so key[1] is 0 only if the call writes it; otherwise the old
    // 12 would remain.
    object->GetFieldKey(key);
    EXPECT_EQ(key[0], 12);
    EXPECT_EQ(key[1], 0);
    EXPECT_EQ(object->GetFieldKey(nullptr), E_FAIL);
}

TEST(ObjectCore, TextsAreLimitedBySixteenBitLength)
{
    auto object = NewObject<CVlxObjComponent>();
    const std::string longest(65535, 'x');
    ASSERT_EQ(object->SetTitle(longest.c_str()), S_OK);
    EXPECT_EQ(std::string(object->GetTitle()), longest);
    ObjectCoreBlock core;
    object->GetCoreData(&core);
    EXPECT_EQ(core.titleLength, 65535);
    const auto record = StoreRecord(static_cast<IObjComponent*>(object.Get()));
    // Core length and core block, the title's bytes without a terminator, then binding length and
    // binding block.
    EXPECT_EQ(record.size(), 4u + 68 + 65535 + 4 + 20);

    // A longer text is cut at the last whole character that fits.
    std::string tooLong(65534, 'y');
    // Two characters of two bytes each make 65538 bytes. The limit of 65535 would fall inside the
    // first of them, so that one goes as a whole and 65534 bytes remain. The setter still returns
    // S_OK.
    tooLong += "\xC3\xA9\xC3\xA9";
    ASSERT_EQ(object->SetPrompt(tooLong.c_str()), S_OK);
    EXPECT_EQ(std::string(object->GetPrompt()).size(), 65534u);
    object->GetCoreData(&core);
    EXPECT_EQ(core.promptLength, 65534);
    EXPECT_EQ(object->SetDescription(nullptr), E_FAIL);
}

// Texts of older files are in the system code page; they arrive as UTF-8 with their
// lengths adjusted, and are written back that way.
TEST(ObjectCore, CodePageTextsOfOlderFilesBecomeUtf8)
{
    auto object = NewObject<CVlxObjComponent>();
    object->SetTitle("ab");
    auto bytes = StoreRecord(static_cast<IObjComponent*>(object.Get()));
    // Offset 72 is where the title starts, so this replaces its second byte. A lone 0xE9 at the
    // end is not valid UTF-8, as the bytes that must follow it are absent.
    bytes[4 + 68 + 1] = static_cast<uint8_t>(0xE9); // "a\xE9" in Windows-1252
    auto loaded = NewObject<CVlxObjComponent>();
    LoadRecord(static_cast<IObjComponent*>(loaded.Get()), bytes);
    EXPECT_STREQ(loaded->GetTitle(), "a\xC3\xA9");
    ObjectCoreBlock core;
    loaded->GetCoreData(&core);
    // The record said 2; the length has to grow with the conversion, because the next store writes
    // it in front of the longer text.
    EXPECT_EQ(core.titleLength, 3);
}

// A core block put back after the texts changed (an undo, a property page) still gives a
// record whose text lengths match the text bytes written after it.
TEST(ObjectCore, StoredTextLengthsFollowTheTextsNotAnOlderBlock)
{
    auto object = NewObject<CVlxObjComponent>();
    object->SetTitle("old");
    ObjectCoreBlock before;
    object->GetCoreData(&before);
    object->SetTitle("a longer title");
    object->SetPrompt("prompt");
    DataBindingBlock binding;
    binding.source = kBindFormula;
    binding.formulaId = 77;
    object->SetDataBinding(&binding);
    // This block still says 3 bytes of title and no prompt, while the title now has 14 bytes and
    // the prompt 6. Written like that, a reader would take "a l" as the title and look for the
    // binding block in the middle of the text.
    object->SetCoreData(&before);

    const auto bytes = StoreRecord(static_cast<IObjComponent*>(object.Get()));
    auto loaded = NewObject<CVlxObjComponent>();
    EXPECT_EQ(LoadRecord(static_cast<IObjComponent*>(loaded.Get()), bytes), bytes.size());
    EXPECT_STREQ(loaded->GetTitle(), "a longer title");
    EXPECT_STREQ(loaded->GetPrompt(), "prompt");
    // The binding comes after the texts, so it is read correctly only if every text length was
    // right.
    const auto* read = static_cast<const DataBindingBlock*>(loaded->GetDataBinding());
    EXPECT_EQ(read->source, kBindFormula);
    EXPECT_EQ(read->formulaId, 77);
}

TEST(ObjectCore, CopyFromKeepsOwnIdentityAndAutoFillLink)
{
    auto source = NewObject<CVlxObjComponent>();
    source->SetId(5);
    source->SetTitle("Source");
    source->SetFillable(TRUE);
    source->SetRepeatRule(kRepeatLast);
    // The fields in order are source, formulaId, autoFillId, fillIn and word4.
    const DataBindingBlock autoFill{kBindAutoFill, 0, 12, 1, 9};
    source->SetDataBinding(&autoFill);

    auto copy = NewObject<CVlxObjComponent>();
    copy->SetId(77);
    ASSERT_EQ(copy->CopyFrom(static_cast<IObjComponent*>(source.Get()), FALSE), S_OK);
    EXPECT_EQ(copy->GetId(), 77);
    EXPECT_STREQ(copy->GetTitle(), "Source");
    EXPECT_TRUE(copy->GetFillable());
    EXPECT_EQ(copy->GetRepeatRule(), kRepeatLast);
    auto binding = static_cast<const DataBindingBlock*>(copy->GetDataBinding());
    // Without copyId the copy does not take over the auto-fill link: source falls back to typed
    // and the id to 0, while fillIn and word4 are still copied.
    EXPECT_EQ(binding->source, kBindTyped);
    EXPECT_EQ(binding->autoFillId, 0);
    EXPECT_EQ(binding->fillIn, 1);
    EXPECT_EQ(binding->word4, 9);

    ASSERT_EQ(copy->CopyFrom(static_cast<IObjComponent*>(source.Get()), TRUE), S_OK);
    EXPECT_EQ(copy->GetId(), 5);
    // The binding is fetched anew after each CopyFrom, so the test does not rely on a pointer
    // taken before the copy.
    binding = static_cast<const DataBindingBlock*>(copy->GetDataBinding());
    EXPECT_EQ(binding->source, kBindAutoFill);
    EXPECT_EQ(binding->autoFillId, 12);

    // A formula-computed source passes its formula on even without copyId.
    const DataBindingBlock formula{kBindFormula, 31, 0, 0, 0};
    source->SetDataBinding(&formula);
    auto other = NewObject<CVlxObjComponent>();
    other->CopyFrom(static_cast<IObjComponent*>(source.Get()), FALSE);
    binding = static_cast<const DataBindingBlock*>(other->GetDataBinding());
    EXPECT_EQ(binding->source, kBindFormula);
    EXPECT_EQ(binding->formulaId, 31);
    EXPECT_EQ(other->CopyFrom(nullptr, FALSE), E_FAIL);
}

TEST(ObjectCore, DrawingGateFollowsPrintableAndMode)
{
    auto document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
    auto object = NewObject<CVlxObjComponent>();
    object->SetDocument(static_cast<IFileComponent*>(document.Get()));
    EXPECT_EQ(object->Draw(nullptr, nullptr, 0, 0), E_FAIL);
    QImage image(10, 10, QImage::Format_RGB32);
    auto screen = plat::DeviceContext::ForImage(&image);
    EXPECT_EQ(object->Draw(screen.get(), nullptr, 0, 0), S_OK);
    object->SetPrintable(FALSE);
    EXPECT_EQ(object->Draw(screen.get(), nullptr, 0, 0), S_OK); // screen draws non-printable objects
    // Only now does printable count: the same object that was just drawn is refused once the
    // context is printing.
    screen->m_bPrinting = true;
    EXPECT_EQ(object->Draw(screen.get(), nullptr, 0, 0), E_FAIL);
    screen->m_bPrinting = false;
    object->SetVisible(FALSE);
    EXPECT_EQ(object->Draw(screen.get(), nullptr, 0, 0), S_OK); // hidden still drawn in design mode
    // The context is back to screen drawing, where printable was ignored above, so this refusal
    // comes from the hidden state outside design mode.
    document->workingMode = 1;
    EXPECT_EQ(object->Draw(screen.get(), nullptr, 0, 0), E_FAIL);
}

TEST(ObjectCore, QueryComponentInterfaceByKind)
{
    auto rect = NewObject<CVlxRectObjCo>();
    IObjComponent* holder = static_cast<IObjComponent*>(rect.Get());
    // A value that is not null, so the checks for null after a failed call prove that the call
    // cleared it.
    void* out = reinterpret_cast<void*>(1);
    ASSERT_EQ(QueryComponentInterface(&holder, IID_IRectStyle, &out), S_OK);
    ASSERT_NE(out, nullptr);
    // A successful query hands out a reference that the caller has to release.
    static_cast<IUnknown*>(out)->Release();

    // As an add-in host the same object lends no property interface its add-in does not
    // declare, though it answers its own interfaces.
    rect->SetKind(kKindExternalRect);
    EXPECT_EQ(QueryComponentInterface(&holder, IID_IRectStyle, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(QueryComponentInterface(&holder, IID_IDrawObject, &out), S_OK);
    static_cast<IUnknown*>(out)->Release();

    // A holder that points to no object fails and clears the output, while a null holder is
    // refused as well.
    IObjComponent* none = nullptr;
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(QueryComponentInterface(&none, IID_IDrawObject, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(QueryComponentInterface(nullptr, IID_IDrawObject, &out), E_FAIL);
}

} // namespace
