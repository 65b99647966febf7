#pragma once
// The paragraph-model record older documents carry for label and combo box texts.

#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "platform/archive/Archive.h"

#include <cstring>
#include <string>
#include <vector>

// One paragraph "Old text": "Old " plain 10-point Arial, "text" bold 12-point red.
inline std::vector<uint8_t> LegacyModelRecord()
{
    TextParagraph* model = textmodel::NewParagraph();
    model->text = "Old text";
    TextRun* first = model->firstRun;
    std::strcpy(first->format.face, "Arial");
    first->format.points = 10;
    first->end = 4;
    auto* second = new TextRun;
    second->format = first->format;
    second->format.points = 12;
    second->format.weight = 700;
    second->format.colour = 0x0000FF;
    second->start = 4;
    second->end = 8;
    second->previous = first;
    first->next = second;

    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    CZeltEdit::SerializeModel(ar, &model);
    CZeltEdit::FreeModel(&model);
    return stream.Bytes();
}
