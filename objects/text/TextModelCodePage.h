#pragma once
// Older documents stored paragraph text in the system code page; the model keeps UTF-8.

#include <cstdint>
#include <string>
#include <vector>

namespace textmodel {

// Makes loaded paragraph bytes UTF-8: bytes that are valid UTF-8 stay, others are decoded
// with codePage. Every offset (within 0..text length) moves to the UTF-8 offset of the
// start of the character that holds it, so an offset on a trail byte moves back to its
// lead byte and the text length maps to the new length.
void ConvertLoadedText(std::string& text, const std::vector<int32_t*>& offsets, uint32_t codePage);

} // namespace textmodel
