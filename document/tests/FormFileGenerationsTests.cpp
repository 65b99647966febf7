// Older header generations built by hand from their layouts load into the document, and
// the release 2.5 copy is written in its own layout.
#include "document/tests/FormFileTestSupport.h"

#include "document/FormFileSignatures.h"
#include "document/PasswordScramble.h"
#include "platform/tests/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using formtest::Body;
using formtest::BodyStart;
using formtest::FileDocument;
using formtest::Int32At;
using formtest::Password;

namespace {

// Little-endian bytes appended in file order.
struct Bytes {
    std::vector<uint8_t> data;

    Bytes& Put(const void* p, size_t n)
    {
        data.insert(data.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return *this;
    }
    // Copies the value's bytes as they lie in memory, so it suits only trivially copyable types,
    // and the argument's width decides the layout: a four-byte field needs int32_t. Buffers go
    // through the overload above, since a vector passed here would write the vector object and not
    // its elements.
    template <class T>
    Bytes& Put(const T& value)
    {
        return Put(&value, sizeof value);
    }
    // A length-prefixed block: six int32_t values give the prefix 24 and take 28 bytes in all.
    template <class T>
    Bytes& Block(const T& value)
    {
        return Put(static_cast<int32_t>(sizeof value)).Put(value);
    }
    size_t Size() const { return data.size(); }
};

// A stored password record: flag byte and the 14 bytes scrambled with the key window.
void PutPassword(Bytes& out, const char* text, uint8_t flag, const uint8_t* keyWindow)
{
    PasswordRecord record = Password(text);
    // An empty password is stored as 14 bytes of 0xFF, scrambled like a real one; loading must
    // turn it back into an empty text.
    if (!*text) std::memset(record.text, 0xFF, sizeof record.text);
    ScramblePassword14(record.text, keyWindow);
    out.Put(flag).Put(record.text, sizeof record.text);
}

// An empty list still writes its count of 0, so {} takes 4 bytes and {10, 20} takes 12.
void PutGuides(Bytes& out, const std::vector<int32_t>& vertical, const std::vector<int32_t>& horizontal)
{
    for (const auto* list : {&vertical, &horizontal}) {
        out.Put(static_cast<int32_t>(list->size()));
        for (int32_t position : *list) out.Put(position);
    }
}

// The measures are in portrait order with orientation 2, so the loaded page must report 12000 by
// 10000.
DocSetupBlock SetupBlock(int32_t version)
{
    DocSetupBlock setup;
    setup.version = version;
    setup.unit = 1;
    setup.paperWidth = 10000;
    setup.paperHeight = 12000;
    setup.orientation = 2;
    setup.paperCode = 5;
    setup.password1Empty = 0;
    setup.password2Empty = 1;
    return setup;
}

// Spacings are in thousandths: 25400 loads as 25.4 and 12700 as 12.7. The axes differ in spacing
// and snapping, so an exchange of x and y shows up.
GridBlock Grid()
{
    GridBlock grid;
    grid.spacingX = 25400;
    grid.spacingY = 12700;
    grid.snapX = 1;
    grid.snapY = 0;
    grid.colour = 0x00FF00;
    grid.visible = 1;
    return grid;
}

// The step 37 is odd, so no value repeats within 256 bytes and a read at a wrong offset gives
// other bytes. key[0] is 11, key[1] is 48, and key[7] wraps from 270 to 14.
std::vector<uint8_t> KeyBytes(size_t length)
{
    std::vector<uint8_t> key(length);
    for (size_t i = 0; i < length; ++i) key[i] = static_cast<uint8_t>(i * 37 + 11);
    return key;
}

// The body of a saved document of one page with one rectangle.
std::vector<uint8_t> OnePageBody()
{
    const FileDocument doc;
    doc.AddRect((*doc.AddPage()->GetLayerList())[0], {10, 20, 300, 400});
    return Body(doc.Save());
}

std::string PasswordText(const FileDocument& doc, BOOL second)
{
    // A password of 14 characters fills the record without a terminating zero, so the field size
    // has to bound the text.
    PasswordRecord record;
    doc->GetPassword(&record, second);
    return std::string(record.text, strnlen(record.text, sizeof record.text));
}

// The values every hand-built header below carries.
void ExpectHeaderValues(const FileDocument& doc)
{
    LONG width = 0, height = 0;
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 12000); // landscape: the stored portrait measures exchanged
    EXPECT_EQ(height, 10000);
    const FormDocumentState& state = doc.Impl().State();
    EXPECT_EQ(state.unit, 1);
    EXPECT_EQ(state.paperCode, 5);
    EXPECT_DOUBLE_EQ(state.gridSpacingX, 25.4);
    EXPECT_DOUBLE_EQ(state.gridSpacingY, 12.7);
    EXPECT_EQ(state.snapY, FALSE);
    EXPECT_EQ(state.gridColour, 0x00FF00u);
    // A failed ASSERT leaves only this helper, and the calling test runs on; here it keeps
    // Pages()[0] from being read when no page was loaded.
    ASSERT_EQ(doc.Pages().size(), 1u);
    EXPECT_EQ((*doc.Pages()[0]->GetLayerList())[0]->GetObjectList()->size(), 1u);
}

} // namespace

TEST(FormFileGenerations, Generation2HeaderLoads)
{
    const std::vector<uint8_t> key = KeyBytes(104);
    Bytes file;
    file.Put(kFormSignature2).Put(int32_t{0}).Put(static_cast<int32_t>(key.size())).Put(key.data(), key.size());
    // Each record has a 50-byte window of the key whose last byte masks the flag: key[49] for the
    // first record, key[99] for the second, whose text is scrambled from offset 50.
    PutPassword(file, "Pass", key[49] ^ 1, key.data());
    PutPassword(file, "", key[99] ^ 0, key.data() + 50);
    file.Put(int32_t{0x20004});
    file.Block(std::array<int32_t, 6>{});
    file.Block(SetupBlock(0x20004));
    file.Block(std::array<uint8_t, 132>{});
    file.Block(Grid());
    PutGuides(file, {500}, {10, 20});
    const auto trailer = static_cast<int32_t>(file.Size());
    // The trailer position is known only once the guides are written, so the placeholder behind
    // the 10-byte signature is filled in now. The size was taken before the table is appended
    // because the field holds the offset of the table's first byte.
    std::memcpy(file.data.data() + 10, &trailer, 4);
    file.Put(BuiltInPasswordTable());
    const std::vector<uint8_t> body = OnePageBody();
    file.Put(body.data(), body.size());

    const FileDocument doc;
    EXPECT_EQ(doc->CheckFormBuffer(file.data.data(), static_cast<LONG>(file.Size()), TRUE), TRUE);
    doc.Load(file.data);
    ExpectHeaderValues(doc);
    EXPECT_EQ(PasswordText(doc, FALSE), "Pass");
    EXPECT_EQ(PasswordText(doc, TRUE), "");
    EXPECT_EQ(doc.Impl().State().verticalGuides, std::vector<int32_t>{500});
    EXPECT_EQ(doc.Impl().State().horizontalGuides, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(doc->GetDocVersion(), 0x20004);
}

TEST(FormFileGenerations, Generation1HeadersLoadWithAndWithoutKey)
{
    const std::vector<uint8_t> body = OnePageBody();
    const std::vector<uint8_t> key = KeyBytes(50);
    // Version 0x20003 carries the reserved block, the key and the guides; 0x10000 has none of
    // them, and its password is scrambled with a null key window.
    for (const int32_t version : {0x20003, 0x10000}) {
        const bool withKey = version >= 0x20003;
        Bytes file;
        file.Put(kFormSignature1);
        PutPassword(file, "Old", 1, withKey ? key.data() : nullptr);
        file.Block(std::array<int32_t, 6>{});
        // Signature 10, password record 15 and section block 28 make 53, the offset of the
        // version.
        ASSERT_EQ(file.Size(), 53u);
        file.Put(version);
        file.Block(SetupBlock(version));
        if (withKey) {
            file.Block(std::array<uint8_t, 132>{});
            file.Put(key.data(), key.size());
        }
        file.Block(Grid());
        if (version != 0x10000) PutGuides(file, {500}, {10, 20});
        file.Put(body.data(), body.size());

        const FileDocument doc;
        doc->AddGuide(777, TRUE); // replaced by the file's (no) guides
        const PasswordRecord fill = Password("kept?");
        doc->SetPassword(&fill, TRUE);
        doc.Load(file.data);
        ExpectHeaderValues(doc);
        EXPECT_EQ(PasswordText(doc, FALSE), "Old") << version;
        EXPECT_EQ(PasswordText(doc, TRUE), "") << version; // generation 1 has no second password
        // The guide at 777 must be gone in both cases; if it were kept, the counts would be 2 and
        // 1 instead of 1 and 0.
        EXPECT_EQ(doc.Impl().State().verticalGuides.size(), withKey ? 1u : 0u) << version;
        EXPECT_TRUE(doc->CheckFormBuffer(file.data.data(), static_cast<LONG>(file.Size()), FALSE));
    }
}

TEST(FormFileGenerations, SaveAsVersion25WritesTheRelease25Layout)
{
    QTemporaryDir folder;
    const std::string source = folder.filePath("source.vlx").toStdString();
    const std::string target = folder.filePath("target.vlx").toStdString();
    std::vector<uint8_t> saved;
    {
        const FileDocument original;
        original.AddRect((*original.AddPage()->GetLayerList())[0], {1, 2, 3, 4});
        const PasswordRecord open = Password("Secret");
        const PasswordRecord fill = Password("ABCDEFGHIJKLMN");
        original->SetPassword(&open, FALSE);
        original->SetPassword(&fill, TRUE);
        original->AddGuide(640, FALSE);
        saved = original.Save();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the copier reads it.
        std::ofstream(source, std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    }

    const FileDocument copier;
    ASSERT_EQ(copier->SaveAsVersion25(source.c_str(), target.c_str()), S_OK);
    EXPECT_EQ(copier.Pages().size(), 1u); // the component holds the source afterwards

    std::ifstream in(target, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 400u);
    EXPECT_TRUE(std::equal(kFormSignature2.begin(), kFormSignature2.end(), bytes.begin()));
    // The key length varies, so every later offset is counted from it. With 200 bytes the password
    // records start at 218, the version is at 248, the trailer at 532 and the body at 546.
    const auto keyLength = static_cast<size_t>(Int32At(bytes, 14));
    EXPECT_GE(keyLength, 200u);
    EXPECT_LE(keyLength, 209u);
    const uint8_t* key = bytes.data() + 18;
    const size_t records = 18 + keyLength;
    // Skips the flag byte and scrambles the 14 bytes a second time with the same window, which
    // restores the text.
    auto password = [&](size_t at, size_t window) {
        char text[14];
        std::memcpy(text, bytes.data() + at + 1, sizeof text);
        ScramblePassword14(text, key + window);
        return std::string(text, strnlen(text, sizeof text));
    };
    // Here the windows are 60 and 50 bytes long, with the flag masks at key[59] and key[109],
    // unlike the 50-byte pair in the hand-built header above.
    EXPECT_EQ(bytes[records], key[59] ^ 1);
    EXPECT_EQ(password(records, 0), "Secret");
    EXPECT_EQ(bytes[records + 15], key[109] ^ 1);
    EXPECT_EQ(password(records + 15, 60), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Int32At(bytes, 48 + keyLength), 0x25000);
    // Each block takes its length plus four bytes of prefix, which gives the next offset: 52 + 4 +
    // 24 = 80, then 148, 292 and 320. The single guide position at 328 ends the header at 332.
    EXPECT_EQ(Int32At(bytes, 52 + keyLength), 24);   // section table
    EXPECT_EQ(Int32At(bytes, 80 + keyLength), 64);   // set-up block
    EXPECT_EQ(Int32At(bytes, 148 + keyLength), 140); // reserved block of release 2.5
    EXPECT_EQ(Int32At(bytes, 292 + keyLength), 24);  // grid block
    EXPECT_EQ(Int32At(bytes, 320 + keyLength), 0);   // no vertical guides
    EXPECT_EQ(Int32At(bytes, 324 + keyLength), 1);   // one horizontal guide
    const auto trailer = static_cast<size_t>(Int32At(bytes, 10));
    EXPECT_EQ(trailer, 332 + keyLength);
    const PasswordTable table = BuiltInPasswordTable();
    EXPECT_TRUE(std::equal(table.begin(), table.end(), bytes.begin() + static_cast<ptrdiff_t>(trailer)));
    // The body is the one every generation shares; the section table points at it.
    EXPECT_EQ(static_cast<size_t>(Int32At(bytes, 56 + keyLength)), trailer + 14);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<ptrdiff_t>(trailer) + 14, bytes.end()), Body(saved));
}

TEST(FormFileGenerations, SaveAsVersion25FailsWithoutTouchingTheTarget)
{
    QTemporaryDir folder;
    const std::string target = folder.filePath("target.vlx").toStdString();
    std::ofstream(target) << "old contents";
    const std::string missing = folder.filePath("missing.vlx").toStdString();
    // The folder "none" is never created, so this target cannot be opened for writing.
    const std::string noFolder = folder.filePath("none/target.vlx").toStdString();

    const FileDocument doc;
    EXPECT_EQ(doc->SaveAsVersion25(missing.c_str(), target.c_str()), E_FAIL);
    // rfind with start position 0 matches only at the beginning, so it tests for the prefix.
    EXPECT_EQ(formtest::LastErrorOf(doc).rfind("release 2.5 copy: ", 0), 0u) << formtest::LastErrorOf(doc);
    const std::string source = folder.filePath("source.vlx").toStdString();
    const std::vector<uint8_t> saved = doc.Save();
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(saved.data()), static_cast<std::streamsize>(saved.size()));
    EXPECT_EQ(doc->SaveAsVersion25(source.c_str(), noFolder.c_str()), E_FAIL);
    // A source that is not a form file fails while reading.
    EXPECT_EQ(doc->SaveAsVersion25(target.c_str(), target.c_str()), E_FAIL);
    // Starts below the accepted range, so the check fails unless the call reports a position in
    // the file.
    int64_t offset = -1;
    EXPECT_EQ(formtest::LastErrorOf(doc, &offset).rfind("release 2.5 copy: ", 0), 0u);
    EXPECT_GE(offset, 0);

    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "old contents");
}
