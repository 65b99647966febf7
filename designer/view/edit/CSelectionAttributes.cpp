// Filling the main frame's text tool bar with the attributes the selected text objects
// share, through the notifications an open text editor sends.
#include "designer/view/CSelection.h"

#include "common/LineSpacingCode.h"
#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "common/VlxObjectBase.h"
#include "designer/model/TextInterface.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/WindowApi.h"

#include <cstring>

namespace {

// One attribute over several objects: the first value, or the mixed marker once another
// value turns up.
template <class T>
struct SharedValue {
    // Starts as the marker to send when no object is examined, and is replaced by the first value
    // taken.
    T value;
    T mixed;
    // Needed because a real value may equal the starting marker, so value alone cannot tell
    // whether one was taken.
    bool seen = false;

    void Take(T next)
    {
        // Once mixed, the result stays mixed: a later value either equals the marker or differs
        // and sets it again. For bold, the values 0, 1, 1 give 0, then 2, then 2.
        if (!seen) value = next;
        else if (value != next) value = mixed;
        seen = true;
    }
};

bool SameFace(const FaceRecord& a, const FaceRecord& b)
{
    // The comparison is bounded by the array, so a name that fills it without a closing zero is
    // not read past its end. Upper and lower case count as different.
    return a.charSet == b.charSet && a.pitchAndFamily == b.pitchAndFamily &&
           std::strncmp(a.faceName, b.faceName, sizeof a.faceName) == 0;
}

} // namespace

void CSelection::UpdateAttributeBars()
{
    if (m_objects.empty()) return;
    VlxObjectList examined;
    CVlxObjectBase* head = m_objects.front();
    // A table selected alone stands for its selected cells; with none selected the list is empty
    // and the starting markers are sent. A table among several objects is examined as an object
    // itself.
    if (m_objects.size() == 1 && head->Core()->GetKind() == kKindTable) examined = head->SelectedCells();
    else examined.assign(m_objects.begin(), m_objects.end());

    // The starting markers, sent as they are when nothing is examined.
    FaceRecord face;
    face.charSet = 1;
    bool faceMixed = false;
    bool faceSeen = false;
    // In each pair the first number is sent when nothing was examined and the second when the
    // objects differ. The two alignments use -1 for both cases, so the receiver cannot tell them
    // apart there.
    SharedValue<LONG> size{-2, 0};
    SharedValue<LONG> vAlign{-1, -1};
    SharedValue<LONG> hAlign{-1, -1};
    SharedValue<LONG> italic{255, 2};
    SharedValue<LONG> underline{255, 2};
    SharedValue<LONG> strikeout{255, 2};
    SharedValue<LONG> bold{-2, 2};
    SharedValue<LONG> colour{-2, -1};
    SharedValue<LONG> bullet{-1, 2};
    SharedValue<LONG> lineSpacing{-2, static_cast<LONG>(kMixedLineSpacing)};

    for (CVlxObjectBase* object : examined) {
        const auto text = QueryTextObject(object);
        // One object without text leaves the bar as it is.
        if (!text) return;
        FaceRecord objectFace;
        LONG objectSize = 0;
        BOOL objectBold = FALSE;
        uint8_t objectItalic = 0;
        uint8_t objectUnderline = 0;
        uint8_t objectStrikeout = 0;
        COLORREF objectColour = 0;
        text->GetFontInfo(&objectFace, &objectSize, &objectBold, &objectItalic, &objectUnderline, &objectStrikeout,
                          &objectColour);
        TextFormat format;
        text->GetTextFormat(&format);
        // The face is a record compared by SameFace, so it does not go through SharedValue. Every
        // object is compared with the first one's face, and a single difference is enough to make
        // it mixed for good.
        if (!faceSeen) face = objectFace;
        else if (!SameFace(face, objectFace)) faceMixed = true;
        faceSeen = true;
        size.Take(objectSize);
        vAlign.Take(format.vAlign);
        hAlign.Take(format.hAlign);
        italic.Take(objectItalic);
        underline.Take(objectUnderline);
        strikeout.Take(objectStrikeout);
        bold.Take(objectBold);
        // A colour whose top byte is zero stays non-negative as a LONG, so it cannot be mistaken
        // for the markers -1 and -2.
        colour.Take(static_cast<LONG>(objectColour));
        bullet.Take(format.bullet);
        lineSpacing.Take(static_cast<LONG>(format.lineSpacing));
    }
    // A mixed face is sent as a blank record, so that the bar does not show the first object's
    // face as if all shared it.
    if (faceMixed) face = FaceRecord{};

    const plat::HWND main = plat::GetMainWindow();
    if (!main) return;
    const auto send = [main](UINT message, plat::WPARAM value) { plat::SendMessage(main, message, value, 0); };
    // Widening through the signed intptr_t keeps the sign, so a marker such as -2 is still -2 when
    // the receiver reads the value back as signed.
    const auto word = [](LONG value) { return static_cast<plat::WPARAM>(static_cast<intptr_t>(value)); };
    // The message carries the address of a local record. That works because SendMessage returns
    // only after the message has been handled; a posted message would find the record gone.
    send(TEN_FACE, reinterpret_cast<plat::WPARAM>(&face));
    send(TEN_FONTSIZE, word(size.value));
    send(TEN_VALIGN, word(vAlign.value));
    send(TEN_HALIGN, word(hAlign.value));
    send(TEN_ITALIC, word(italic.value));
    send(TEN_UNDERLINE, word(underline.value));
    send(TEN_STRIKEOUT, word(strikeout.value));
    send(TEN_BOLD, word(bold.value));
    send(TEN_COLOR, word(colour.value));
    send(TEN_BULLET, word(bullet.value));
    send(TEN_LINESPACING, word(lineSpacing.value));
}
