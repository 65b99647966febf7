// A whole form document of file version 0x20001 whose label and combo box carry their text
// as the paragraph model: built from a saved form by rewriting its version and putting the
// model record where each text part was, then loaded through the document.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "document/api/IFileComponent.h"
#include "objects/api/testing/FormObjectPlacing.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/LegacyModelRecord.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOldVersion = 0x20001;
// Generation 3 header: signature, trailer position, key length; the key, the content
// length and the content follow, the content XORed with the key. Inside the content the
// version word follows the two 15-byte password records, and the set-up block (its size
// word first) begins with the document version the objects read by.
constexpr size_t kKeyLengthAt = 14;
constexpr size_t kContentVersionAt = 30;
constexpr size_t kContentSetupVersionAt = 38;

// A word in the keyed header content, written through the key.
void PutKeyedWord(Bytes& file, size_t contentAt, const Bytes& key, size_t at, int32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        const size_t j = at + i;
        file[contentAt + j] = static_cast<uint8_t>((uint32_t(value) >> (8 * i)) ^ key[j % key.size()]);
    }
}

void SetFileVersion(Bytes& file, int32_t version)
{
    const size_t keyLength = static_cast<size_t>(WordAt(file, kKeyLengthAt));
    const size_t keyAt = kKeyLengthAt + 4;
    const Bytes key(file.begin() + keyAt, file.begin() + keyAt + keyLength);
    const size_t contentAt = keyAt + keyLength + 4;
    PutKeyedWord(file, contentAt, key, kContentVersionAt, version);
    PutKeyedWord(file, contentAt, key, kContentSetupVersionAt, version);
}

// Replaces the one occurrence of part by an equally long replacement.
::testing::AssertionResult ReplaceOnce(Bytes& file, const Bytes& part, const Bytes& replacement)
{
    if (part.size() != replacement.size()) return ::testing::AssertionFailure() << "lengths differ";
    const auto at = std::search(file.begin(), file.end(), part.begin(), part.end());
    if (at == file.end()) return ::testing::AssertionFailure() << "part not found";
    if (std::search(at + 1, file.end(), part.begin(), part.end()) != file.end())
        return ::testing::AssertionFailure() << "part found twice";
    std::copy(replacement.begin(), replacement.end(), at);
    return ::testing::AssertionSuccess();
}

Bytes Concat(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

plat::ComPtr<IFileComponent> NewDocument()
{
    void* out = nullptr;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out), S_OK);
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (doc) {
        EXPECT_EQ(doc->CreateDatabase(), S_OK);
        EXPECT_EQ(doc->CreateFormulaComponent(), S_OK);
    }
    return doc;
}

class OldVersionForm : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (IFileComponent* doc : {saved.Get(), loaded.Get()})
            if (doc) doc->ClearDocument();
    }

    IObjComponent* Add(CVlxLayerBase* layer, LONG kind, const plat::Rect& rect)
    {
        return PlaceObject(saved.Get(), layer, kind, rect, nextId++);
    }

    // A current form with a label and a combo box whose text parts are exactly as long as
    // the model record, saved, its version set back and each text part replaced by the model.
    Bytes BuildOldFile()
    {
        saved = NewDocument();
        CVlxPageBase* page = nullptr;
        EXPECT_EQ(saved->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        saved->GetPageList(&pages);
        pages->push_back(page);
        CVlxLayerBase* layer = (*page->GetLayerList())[0];

        const Bytes model = LegacyModelRecord();
        // The label's part: its RTF count and RTF, padded to the model's length.
        std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 Placeholder";
        const std::string tail = "\\par}";
        EXPECT_LE(rtf.size() + tail.size() + 4, model.size());
        rtf.resize(model.size() - 4 - tail.size(), ' ');
        rtf += tail;
        IObjComponent* label = Add(layer, kKindStatic, {1270, 1270, 6350, 2540});
        plat::ComPtr<ITextObject> labelText;
        label->QueryInterface(IID_ITextObject, labelText.PutVoid());
        labelText->SetRtfHandle(rtftest::BlockOf(rtf));
        const Bytes labelPart = StoredBytes([&](plat::Archive& ar) {
            ar << static_cast<uint32_t>(rtf.size());
            ar.Write(rtf.data(), rtf.size());
        });

        // The combo box's part: a list of one item as long as the model; the old record
        // holds an empty list and the model after it.
        std::string item(model.size() - 1, 'x');
        if (StoredBytes([&](plat::Archive& ar) { ar.WriteString(item); }).size() != model.size())
            item.resize(model.size() - 3);
        IObjComponent* combo = Add(layer, kKindCombo, {1270, 3810, 6350, 5080});
        plat::ComPtr<IComboObject> comboObject;
        combo->QueryInterface(IID_IComboObject, comboObject.PutVoid());
        ComboItemList* items = nullptr;
        comboObject->GetItemList(&items);
        items->push_back(item);
        const Bytes comboPart = StoredBytes([&](plat::Archive& ar) {
            ar << uint32_t{1};
            ar.WriteString(item);
        });
        const Bytes oldComboPart = Concat(StoredBytes([](plat::Archive& ar) { ar << uint32_t{0}; }), model);

        Bytes file = StoredBytes([&](plat::Archive& ar) { saved->Serialize(&ar); });
        EXPECT_TRUE(ReplaceOnce(file, labelPart, model));
        EXPECT_TRUE(ReplaceOnce(file, comboPart, oldComboPart));
        SetFileVersion(file, kOldVersion);
        return file;
    }

    // The object of the loaded document's first layer at index.
    IObjComponent* LoadedObject(size_t index)
    {
        VlxLayerList* layers = nullptr;
        loaded->GetLayerList(&layers, 0);
        if (!layers || layers->empty() || (*layers)[0]->GetObjectList()->size() <= index) return nullptr;
        return (*(*layers)[0]->GetObjectList())[index]->Core();
    }

    plat::ComPtr<IFileComponent> saved;
    plat::ComPtr<IFileComponent> loaded;
    LONG nextId = 1;
};

// The label shows the model as RTF with the model's mixed font summary; the combo box keeps
// the model as read and stores no text of its own.
TEST_F(OldVersionForm, LabelAndComboBoxReadTheirParagraphModels)
{
    const Bytes file = BuildOldFile();
    loaded = NewDocument();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->CheckFormBuffer(file.data(), static_cast<LONG>(file.size()), FALSE));
    plat::MemoryStream input(file);
    plat::Archive load(input, plat::Archive::Mode::Load);
    ASSERT_NO_THROW(loaded->Serialize(&load));
    EXPECT_EQ(loaded->GetDocVersion(), kOldVersion);

    IObjComponent* label = LoadedObject(0);
    ASSERT_TRUE(label);
    plat::ComPtr<ITextObject> labelText;
    label->QueryInterface(IID_ITextObject, labelText.PutVoid());
    ASSERT_TRUE(labelText);
    std::string text;
    ASSERT_EQ(labelText->GetText(&text), S_OK);
    EXPECT_EQ(text, "Old text");
    const plat::HGLOBAL* rtfBlock = labelText->GetRtfHandle();
    ASSERT_TRUE(rtfBlock && *rtfBlock);
    const std::string rtf(static_cast<const char*>(plat::GlobalLock(*rtfBlock)), plat::GlobalSize(*rtfBlock));
    plat::GlobalUnlock(*rtfBlock);
    EXPECT_EQ(rtf.find("Placeholder"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs20"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos) << rtf;
    LONG size = -1;
    BOOL bold = -1;
    COLORREF colour = 0;
    ASSERT_EQ(labelText->GetFontInfo(nullptr, &size, &bold, nullptr, nullptr, nullptr, &colour), S_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bold, 2);
    EXPECT_EQ(colour, 0xFFFFFFFFu);

    IObjComponent* combo = LoadedObject(1);
    ASSERT_TRUE(combo);
    plat::ComPtr<ITextObject> comboText;
    combo->QueryInterface(IID_ITextObject, comboText.PutVoid());
    ASSERT_TRUE(comboText);
    void* holder = nullptr;
    ASSERT_EQ(comboText->GetTextModel(&holder), S_OK);
    const auto* paragraph = *static_cast<TextParagraph**>(holder);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->text, "Old text");
    ASSERT_NE(paragraph->firstRun, nullptr);
    ASSERT_NE(paragraph->firstRun->next, nullptr);
    EXPECT_EQ(paragraph->firstRun->next->format.weight, 700);
    std::string comboValue;
    comboText->GetText(&comboValue);
    EXPECT_EQ(comboValue, "");
    plat::ComPtr<IComboObject> comboObject;
    combo->QueryInterface(IID_IComboObject, comboObject.PutVoid());
    ComboItemList* items = nullptr;
    ASSERT_EQ(comboObject->GetItemList(&items), S_OK);
    EXPECT_TRUE(items->empty());

    // Saved again, the document stores current records, without the model.
    const Bytes again = StoredBytes([&](plat::Archive& ar) { loaded->Serialize(&ar); });
    const Bytes model = LegacyModelRecord();
    EXPECT_EQ(std::search(again.begin(), again.end(), model.begin(), model.end()), again.end());
}

} // namespace
