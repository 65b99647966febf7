// The RTF tokenizer under every reader of RTF: every byte comes from the input. Each token
// must lie inside the input, follow the one before it, and keep the nesting within its guard.

#include "platform/richtext/RtfTokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(std::string_view rtf, plat::RtfTokenizerOptions options)
{
    plat::RtfTokenizer tokenizer(rtf, options);
    size_t position = 0;
    for (;;) {
        const plat::RtfToken token = tokenizer.Next();
        if (token.offset < position || token.end > rtf.size() || tokenizer.Depth() > options.maxDepth) std::abort();
        if (token.kind == plat::RtfToken::End || token.kind == plat::RtfToken::Error) break;
        if (token.end <= token.offset) std::abort();
        if (token.kind == plat::RtfToken::Text &&
            (token.text.empty() || token.text.find_first_of("{}\\\r\n") != std::string_view::npos))
            std::abort();
        position = token.end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    Check(rtf, {});
    Check(rtf, {.maxDepth = 3, .utf8Text = true});
    Check(rtf, {.unicode = false});
    return 0;
}
