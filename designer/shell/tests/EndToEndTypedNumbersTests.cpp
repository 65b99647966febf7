// Numbers typed in the designer's fill-in test as the user's language writes them: German
// "1.234,56" and Arabic "١٬٢٣٤٫٥٦" are the number the user meant, in the field, in a
// formula's total, on paper and in the exported PDF; a text that is no number keeps the field's value
// and says so; the stored number is offered back for retyping in the language's way.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "platform/tests/TestSupport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_typed_numbers {

constexpr unsigned kFillInTest = 32771;
constexpr uint32_t kTotalFormula = 72001;

// The formula stream of one formula, Total = RETURN({a} + {b}), as a form file holds it.
std::vector<uint8_t> SumFormula(LONG a, LONG b)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    const auto ints = [&ar](std::initializer_list<uint32_t> values) {
        ar << int32_t(values.size() * 4);
        for (const uint32_t value : values) ar << value;
    };
    // A node: its header, its children each behind a header of its own, then its own part.
    std::function<void(uint32_t, uint32_t, std::vector<std::function<void()>>, std::function<void()>)> node =
        [&](uint32_t type, uint32_t subkind, std::vector<std::function<void()>> children, std::function<void()> own) {
            ints({type, subkind});
            ar << int32_t(children.size());
            for (const auto& child : children) {
                child();
            }
            own();
        };
    const auto field = [&](LONG key) {
        return [&, key] {
            ints({1, uint32_t(key)});
            node(1, uint32_t(key), {}, [&] {
                ints({0, 0});
                ar << std::string("field");
            });
        };
    };
    const auto op = [&](uint32_t subkind, std::vector<std::function<void()>> operands) {
        return [&, subkind, operands] {
            ints({2, subkind});
            node(2, subkind, operands, [&] { ar << std::string("operator"); });
        };
    };
    ar << int32_t(1);
    ints({0x1000, 0});
    node(0x1000, 0, {op(0x10002, {op(0x20001, {field(a), field(b)})})}, [&] {
        ar << std::string("Total");
        ints({kTotalFormula, 1});
    });
    ar << int32_t(0);
    ar.WriteCount(0);
    ar << int32_t(0);
    return stream.TakeBytes();
}

struct Language {
    const char* name;
    uint32_t lcid;
    const char* first;   // 1234.56 as the language writes it
    const char* second;  // 3.14
    const char* offered; // 1234.56 as the editor offers it again
};

std::ostream& operator<<(std::ostream& out, const Language& language) { return out << language.name; }

class EndToEndTypedNumbers : public DesignerAppFixture, public testing::WithParamInterface<Language> {
protected:
    // Two number fields and their total, each shown with two decimals and thousands
    // separators; the total computed by a formula.
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateEditObject(500, 500, 3500, 1000);
        View()->CreateEditObject(500, 1500, 3500, 2000);
        View()->CreateEditObject(500, 2500, 3500, 3000);
        Settle();
        for (CVlxObjectBase* object : PageObjects()) {
            auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
            ASSERT_TRUE(text);
            TextFormat format{};
            ASSERT_EQ(text->GetTextFormat(&format), S_OK);
            format.number.numericFlag = 1;
            format.number.fixedDecimalsFlag = 1;
            format.number.decimals = 2;
            format.number.thousandsFlag = 1;
            ASSERT_EQ(text->SetTextFormat(&format), S_OK);
            m_fields.push_back(object);
        }
        ASSERT_EQ(m_fields.size(), 3u);
        AttachFormulaStream(SumFormula(Id(0), Id(1)), Id(2), 0, kTotalFormula);
        Main()->RouteCommand(kFillInTest);
        Settle();
        vlxtest::TakeShownMessages();
    }

    LONG Id(size_t field) const { return m_fields[field]->Core()->GetId(); }

    std::vector<CVlxObjectBase*> m_fields;
};

TEST_P(EndToEndTypedNumbers, TypedShownSummedPrintedAndExportedValuesAgree)
{
    const vlxtest::ScopedLocale language(GetParam().lcid);
    TypeAny(GetParam().first);
    Key(Qt::Key_Tab);
    TypeAny(GetParam().second);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    const std::string folder = vlxtest::MakeTempDir();
    PrintToFile(folder + "/printed.pdf");
    ExportAs(folder + "/exported.pdf", 1);
    for (const char* pdf : {"/printed.pdf", "/exported.pdf"}) {
        const std::vector<vlxtest::PdfWord> words = vlxtest::PdfWordsOf(folder + pdf);
        for (const char* value : {"1,234.56", "3.14", "1,237.70"})
            EXPECT_NE(vlxtest::FindWord(words, value), nullptr) << value << " in " << pdf;
    }
}

TEST_P(EndToEndTypedNumbers, ANumberIsOfferedAgainAsTypedAndNoNumberKeepsTheValue)
{
    const vlxtest::ScopedLocale language(GetParam().lcid);
    TypeAny(GetParam().first);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), GetParam().offered);
    Key(Qt::Key_End);
    Type("x");
    Key(Qt::Key_Tab);
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().text.find(std::string(GetParam().offered) + "x"), std::string::npos);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusText(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Languages, EndToEndTypedNumbers,
                         testing::Values(Language{"German", 1031, "1.234,56", "3,14", "1234,56"},
                                         Language{"Arabic", 3073, "\u0661\u066C\u0662\u0663\u0664\u066B\u0665\u0666",
                                                  "\u0663\u066B\u0661\u0664", "1234.56"}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

} // namespace end_to_end_typed_numbers
