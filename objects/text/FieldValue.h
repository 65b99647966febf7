#pragma once
// The value of a text field (edit field, combo box): read from the document's database for
// a record, formatted by the field's number format, and drawn through the text object's
// renderers. The value is never stored with the object; it is read again for every draw
// and every editor.

#include "objects/api/TextFormat.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CRichTextWnd;
class LazyRichTextWnd;
struct IFileComponent;
struct IObjComponent;
struct ITextObject;
struct NumberFormat;
namespace plat {
class DeviceContext;
}

// The field's text at record; empty without a document or a value.
std::string ReadFieldValue(IFileComponent* document, IUnknown* object, LONG record);

// value in the number format; unchanged when the format does not apply to it.
std::string FormatFieldValue(IFileComponent* document, const NumberFormat& format, std::string value);

// The field's text for the record on display (its column's record index) in its number
// format; empty without a document or a value.
std::string ShownFieldValue(IFileComponent* document, IObjComponent* field, const NumberFormat& format);

// The field's text column under its key, titled as the field: added in design mode only
// (S_OK in every mode); deleted unless the field is a detached copy, which shares the live
// field's key, or has no document (then E_FAIL).
HRESULT RegisterFieldColumn(IFileComponent* document, IObjComponent* field);
HRESULT UnregisterFieldColumn(IFileComponent* document, IObjComponent* field);

// Callbacks of a field's fill-in editor; the first argument is the field's IObjComponent,
// which is a text object of this library. Opening hides the field's prompt; closing writes
// what the field stores of the editor's text (TypedFieldValue) as its value (a text equal to the stored one writes
// nothing) and shows the prompt again. The object is reached without taking a reference: a released field may still be
// closing its editor.
void OnFieldEditorOpened(uintptr_t field, uintptr_t document);
void OnFieldEditorClosed(uintptr_t field, uintptr_t document);

// What a field stores of the text its editor closed with. With a numeric number format the
// text is a number typed as the system's language writes it and is stored the C way, which
// the form formats, computes and exports ("3,14" in German stores 3.14); nothing when it
// reads as no number, and closing then keeps the field's value and says so. A field without
// a number format stores its text as it is, unless a formula computes with it
// (readAsNumber): then a text that is a number in the system's language is stored the C way
// too, so that every machine sums it as the same number, and any other text is stored as
// typed (closing then tells the user that formulas will not read it as a number).
std::optional<std::string> TypedFieldValue(const std::string& typed, const NumberFormat& format,
                                           bool readAsNumber = false);
// The stored value as the editor opens with it: for a field with a numeric number format or
// one that formulas compute with, a number in the language's way of writing it where the C
// way would read as another number there.
std::string FieldEditText(const std::string& stored, const NumberFormat& format, bool readAsNumber = false);
// Whether the document's formulas compute with the field's stored text as a number.
bool FormulasReadAsNumber(IFileComponent* document, IObjComponent* field);

// The three rich-text windows of the text object that draws the value. Each is made only
// when a drawing needs it: a screen drawing never uses the print renderer, a print never the
// screen renderer, and neither needs the editor's window for its default format.
struct FieldValueWindows {
    LazyRichTextWnd& editor; // holds the default character format
    std::function<CRichTextWnd&()> screen;
    std::function<CRichTextWnd&()> print;
};

// Draws a non-empty value into textRect (document units, already moved): on a printing
// context through the object's own RTF block (the object's text becomes value), on screen
// from the plain value. Each renderer keeps its window between draws and is made again,
// with the text reloaded, whenever the value, format, size, zoom or printing device changes.
void DrawFieldValue(plat::DeviceContext* dc, IFileComponent* document, ITextObject* object, const TextFormat& format,
                    const FieldValueWindows& windows, const plat::Rect& textRect, const std::string& value);
