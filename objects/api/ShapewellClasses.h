/*
 * Ties the number that names a drawing object's kind to the class that implements it and to the
 * interfaces it may be asked for. A caller picks the ProgID string that matches a kind code,
 * creates the object from it, then queries for one of the kind interfaces by IID. No function or
 * table here does that mapping: the pairing of code, CLSID and ProgID is carried by names and
 * comments, so a new kind has to be added in each group by hand. Everything is a constant, and
 * inline gives all including files one shared definition without a source file to hold it.
 */
#pragma once
// The creatable classes of the drawing-object server "Shapewell": CLSID and ProgID of
// each, the kind code each class answers, and the identifiers of the kind interfaces
// (the core and rectangle interfaces have their own headers). Callers create objects by
// ProgID and never link against the classes.

#include "platform/com/ComBase.h"

#include <cstdint>

// Object kind codes. Add-in hosts have the high bit set.
constexpr int32_t kKindLine = 1;
// These numbers have the type of ObjectCoreBlock::kind, the first field of a stored object record.
// Renumbering one would make existing records name another kind, so add new codes and leave the
// present ones alone.
constexpr int32_t kKindPolyline = 2;
constexpr int32_t kKindRect = 3;
constexpr int32_t kKindPolygon = 4;
constexpr int32_t kKindEllipse = 5;
// The sequence skips 6 here and 13 further down, so kind codes are not a dense range: an array
// indexed by kind needs entries for the holes, and a loop from 1 to 15 meets values with no
// constant.
constexpr int32_t kKindImageField = 7;
constexpr int32_t kKindCheckBox = 8;
// The label kind, whose own option is reached through IStaticObject; its text and format go
// through ITextObject, as for the edit and combo kinds.
constexpr int32_t kKindStatic = 9;
constexpr int32_t kKindEdit = 10;
constexpr int32_t kKindImage = 11;
// One object of this kind owns two trees of cells. The cells have no kind code of their own and
// are reached as opaque pointers through ITableObject, while the field objects in them are
// ordinary objects.
constexpr int32_t kKindTable = 12;
constexpr int32_t kKindOle = 14;
constexpr int32_t kKindCombo = 15;
// The cast keeps the bit pattern while making the value signed, so this is -2147483648 and the
// next two are -2147483647 and -2147483646. Add-in kinds therefore compare below kKindLine, and a
// test such as kind <= kKindCombo lets them through.
constexpr int32_t kKindExternal = static_cast<int32_t>(0x80000000u);
constexpr int32_t kKindExternalRect = static_cast<int32_t>(0x80000001u);
// Stored little-endian, this code is the bytes 02 00 00 80. The low bits tell the three hosts
// apart: 0 plain, 1 rectangle, 2 text.
constexpr int32_t kKindExternalText = static_cast<int32_t>(0x80000002u);

// Masks the unsigned bit pattern, so any code with the high bit set counts, not just the three
// above. For example kKindCombo, 0x0000000F, gives 0 and false, while kKindExternalText,
// 0x80000002, gives 0x80000000 and true. To learn which host is meant, compare the whole code.
constexpr bool IsAddInKind(int32_t kind) { return (static_cast<uint32_t>(kind) & 0x80000000u) != 0; }

// Classes (kind code in the comment).
// {20D5B0C4-66B7-11D3-9239-0080C846FE20}, every kind without a class of its own
inline const CLSID CLSID_VlxObjComponent = {
    0x20D5B0C4, 0x66B7, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// The fallback when a kind has no dedicated entry below, so a mapping from kind to ProgID should
// end here.
inline constexpr const char* ProgId_VlxObjComponent = "Shapewell.VlxObjComponent";
// {D52DDFA2-6C3B-11D3-9239-0080C846FE20}, kind 1
inline const CLSID CLSID_VlxLineObjCo = {0xD52DDFA2, 0x6C3B, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxLineObjCo = "Shapewell.VlxLineObjCo";
// {D52DDFA5-6C3B-11D3-9239-0080C846FE20}, kind 2
inline const CLSID CLSID_VlxPolyLineObjCo = {
    0xD52DDFA5, 0x6C3B, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// The string spells Polyline with a small l, unlike the constant and the CLSID name. Since
// creation goes by the string, use the constant and don't rebuild the text from the identifier.
inline constexpr const char* ProgId_VlxPolyLineObjCo = "Shapewell.VlxPolylineObjCo";
// {39CF51E7-69BD-11D3-9239-0080C846FE20}, kind 3
inline const CLSID CLSID_VlxRectObjCo = {0x39CF51E7, 0x69BD, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxRectObjCo = "Shapewell.VlxRectObjCo";
// {EA8C7982-6CED-11D3-9239-0080C846FE20}, kind 4
inline const CLSID CLSID_VlxPolyGonObjCo = {
    0xEA8C7982, 0x6CED, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxPolyGonObjCo = "Shapewell.VlxPolyGonObjCo";
// {1CA8BFE2-6D0D-11D3-9239-0080C846FE20}, kind 5
inline const CLSID CLSID_VlxEllipseObjCo = {
    0x1CA8BFE2, 0x6D0D, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxEllipseObjCo = "Shapewell.VlxEllipseObjCo";
// {65379AA2-1B55-11D4-9239-0080C846FE20}, kind 7
inline const CLSID CLSID_VlxImageFieldCo = {
    0x65379AA2, 0x1B55, 0x11D4, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxImageFieldCo = "Shapewell.VlxImageFieldCo";
// {3FB2D840-D4B9-11D3-9239-0080C846FE20}, kind 8
inline const CLSID CLSID_VlxCheckBoxObjCo = {
    0x3FB2D840, 0xD4B9, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxCheckBoxObjCo = "Shapewell.VlxCheckBoxObjCo";
// {C5A9DC6E-7004-11D3-9239-0080C846FE20}, kind 9
inline const CLSID CLSID_VlxStaticObjCo = {
    0xC5A9DC6E, 0x7004, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxStaticObjCo = "Shapewell.VlxStaticObjCo";
// {C5A9DC6A-7004-11D3-9239-0080C846FE20}, kind 10
inline const CLSID CLSID_VlxEditObjCo = {0xC5A9DC6A, 0x7004, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxEditObjCo = "Shapewell.VlxEditObjCo";
// {74F86382-6F3D-11D3-9239-0080C846FE20}, kind 11
inline const CLSID CLSID_VlxImageObjCo = {0x74F86382, 0x6F3D, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxImageObjCo = "Shapewell.VlxImageObjCo";
// {A18E1402-879B-11D3-A094-0080C8478060}, kind 12
inline const CLSID CLSID_VlxTableObjCo = {0xA18E1402, 0x879B, 0x11D3, {0xA0, 0x94, 0x00, 0x80, 0xC8, 0x47, 0x80, 0x60}};
// The last eight bytes of the CLSID above differ from those the other classes share, so they can't
// be copied from a neighbouring entry.
inline constexpr const char* ProgId_VlxTableObjCo = "Shapewell.VlxTableObjCo";
// {7917AD82-7263-11D3-9239-0080C846FE20}, kind 14
inline const CLSID CLSID_VlxOleObjCo = {0x7917AD82, 0x7263, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxOleObjCo = "Shapewell.VlxOleObjCo";
// {1541A342-910A-11D3-9239-0080C846FE20}, kind 15
inline const CLSID CLSID_VlxComboObjCo = {0x1541A342, 0x910A, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxComboObjCo = "Shapewell.VlxComboObjCo";
// {74F86385-6F3D-11D3-9239-0080C846FE20}, kind none: base of the text kinds
inline const CLSID CLSID_VlxTextObjCo = {0x74F86385, 0x6F3D, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// No kind code leads to this class, so a lookup by kind never yields it; it must be asked for by
// this name.
inline constexpr const char* ProgId_VlxTextObjCo = "Shapewell.VlxTextObjCo";
// {6CD8CF02-74BF-11D3-9239-0080C846FE20}, kind 0x80000000
inline const CLSID CLSID_VlxExternalObjCo = {
    0x6CD8CF02, 0x74BF, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxExternalObjCo = "Shapewell.VlxExternalObjCo";
// {86D181A6-7FBD-11D3-9239-0080C846FE20}, kind 0x80000001
inline const CLSID CLSID_VlxExternalRectObjCo = {
    0x86D181A6, 0x7FBD, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
inline constexpr const char* ProgId_VlxExternalRectObjCo = "Shapewell.VlxExternalRectObjCo";
// {EEF4C9C2-8082-11D3-9239-0080C846FE20}, kind 0x80000002
inline const CLSID CLSID_VlxExternalTextObjCo = {
    0xEEF4C9C2, 0x8082, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// Unlike the plain add-in host, this one belongs to the text objects that ITextObject covers.
inline constexpr const char* ProgId_VlxExternalTextObjCo = "Shapewell.VlxExternalTextObjCo";

// Kind interfaces.
// {D52DDFA1-6C3B-11D3-9239-0080C846FE20}
inline const IID IID_ILineShape = {0xD52DDFA1, 0x6C3B, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {D52DDFA4-6C3B-11D3-9239-0080C846FE20}
inline const IID IID_IPointList = {0xD52DDFA4, 0x6C3B, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {EA8C7981-6CED-11D3-9239-0080C846FE20}
inline const IID IID_IPolygonShape = {0xEA8C7981, 0x6CED, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {C7C13321-D4AB-11D3-9239-0080C846FE20}
inline const IID IID_ICheckBoxObject = {0xC7C13321, 0xD4AB, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {74F86381-6F3D-11D3-9239-0080C846FE20}
inline const IID IID_IImageObject = {0x74F86381, 0x6F3D, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {65379AA1-1B55-11D4-9239-0080C846FE20}
inline const IID IID_IImageFieldObject = {0x65379AA1, 0x1B55, 0x11D4, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {7917AD81-7263-11D3-9239-0080C846FE20}
inline const IID IID_IOleItemObject = {0x7917AD81, 0x7263, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {D47F0201-8716-11D3-A094-0080C8478060}
inline const IID IID_ITableObject = {0xD47F0201, 0x8716, 0x11D3, {0xA0, 0x94, 0x00, 0x80, 0xC8, 0x47, 0x80, 0x60}};
// {6CD8CF01-74BF-11D3-9239-0080C846FE20}
inline const IID IID_IExternalObject = {0x6CD8CF01, 0x74BF, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {85D815C4-87D2-11D4-923B-0080C846FE20}
inline const IID IID_IInnerInterface = {0x85D815C4, 0x87D2, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {CFB3A060-80FB-11D5-A466-00034742B09C}
inline const IID IID_IExportObjData = {0xCFB3A060, 0x80FB, 0x11D5, {0xA4, 0x66, 0x00, 0x03, 0x47, 0x42, 0xB0, 0x9C}};
// {74F86384-6F3D-11D3-9239-0080C846FE20}
inline const IID IID_ITextObject = {0x74F86384, 0x6F3D, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {7BF38E60-7020-11D3-9239-0080C846FE20}
inline const IID IID_ITextEditing = {0x7BF38E60, 0x7020, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {C5A9DC6D-7004-11D3-9239-0080C846FE20}
inline const IID IID_IStaticObject = {0xC5A9DC6D, 0x7004, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {C5A9DC69-7004-11D3-9239-0080C846FE20}
inline const IID IID_IEditObject = {0xC5A9DC69, 0x7004, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
// {1541A341-910A-11D3-9239-0080C846FE20}
inline const IID IID_IComboObject = {0x1541A341, 0x910A, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
