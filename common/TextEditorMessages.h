#pragma once
// The text-editor message protocol. Hosts steer an in-place text editor with the commands
// TEM_; editors (and the designer's form view) report the formatting state of the text
// being edited to a notify window with the notifications TEN_, so that one text tool bar
// serves the open editor and the selected objects alike. Every command answers 0 when the
// editor window has no control.

#include "platform/ui/Messages.h"

// Commands to an editor window, and the notifications it sends, in number order.
inline constexpr UINT TEM_SETSELFACE = 0x8B0;   // paragraph-model editor only
inline constexpr UINT TEM_SETFACE = 0x8B1;      // wParam FaceRecord*; 1 changed, 0 unchanged
inline constexpr UINT TEM_ENABLEFORMAT = 0x8B2; // paragraph-model editor only
inline constexpr UINT TEM_SETBOLD = 0x8B3;      // wParam BOOL; 1 changed, 0 unchanged
inline constexpr UINT TEM_SETITALIC = 0x8B4;
inline constexpr UINT TEM_SETUNDERLINE = 0x8B5;
inline constexpr UINT TEM_SETSTRIKEOUT = 0x8B6;
inline constexpr UINT TEM_SETVALIGN = 0x8B7; // 0 centre, 1 top, 2 bottom
inline constexpr UINT TEM_SETHALIGN = 0x8B8; // 0 centre, 1 left, 2 right, 3 justify
inline constexpr UINT TEN_FACE = 0x8B9;      // wParam FaceRecord* (zeroed when mixed)
inline constexpr UINT TEN_FONTSIZE = 0x8BA;  // half points, 0 when mixed
inline constexpr UINT TEN_BOLD = 0x8BB;      // 0, 1, 2 mixed
inline constexpr UINT TEN_ITALIC = 0x8BC;
inline constexpr UINT TEN_UNDERLINE = 0x8BD;
inline constexpr UINT TEN_STRIKEOUT = 0x8BE;
inline constexpr UINT TEM_SETFONTSIZE = 0x8BF;  // half points; 1 changed, 0 unchanged
inline constexpr UINT TEM_SETROTATION = 0x8C0;  // paragraph-model editor only
inline constexpr UINT TEN_SELECTION = 0x8C1;    // TRUE when a non-empty selection exists
inline constexpr UINT TEM_SETCHARSCALE = 0x8C2; // paragraph-model editor only
inline constexpr UINT TEN_CHARSCALE = 0x8C3;
inline constexpr UINT TEM_SETCOLOR = 0x8C4;       // colour value
inline constexpr UINT TEN_COLOR = 0x8C5;          // colour value, -1 when mixed
inline constexpr UINT TEN_VALIGN = 0x8C6;         // -1 when mixed
inline constexpr UINT TEN_HALIGN = 0x8C7;         // -1 when mixed
inline constexpr UINT TEN_ROTATION = 0x8C8;       // tenths of a degree
inline constexpr UINT TEN_CLOSED = 0x8C9;         // paragraph-model editor destroyed
inline constexpr UINT TEM_STEPFONTSIZE = 0x8CA;   // TRUE one point larger, FALSE smaller
inline constexpr UINT TEM_SETBULLET = 0x8CB;      // 1 bullets, anything else none
inline constexpr UINT TEN_BULLET = 0x8CC;         // 2 when mixed
inline constexpr UINT TEN_LINESPACING = 0x8CD;    // line-spacing word, kMixedLineSpacing when mixed
inline constexpr UINT TEM_SETLINESPACING = 0x8CE; // line-spacing word; 1 applied, 0 ignored
inline constexpr UINT TEM_EDITCOMMAND = 0xFC1;    // wParam one of the edit commands below
inline constexpr UINT TEM_CANUNDO = 0xFD6;        // the control's can-undo answer
inline constexpr UINT TEN_MODIFIED = 0xFD7;       // editor destroyed with modified text

// The commands TEM_EDITCOMMAND carries out.
inline constexpr plat::WPARAM kEditCommandCopy = 0xE122;
inline constexpr plat::WPARAM kEditCommandCut = 0xE123;
inline constexpr plat::WPARAM kEditCommandPaste = 0xE125;
inline constexpr plat::WPARAM kEditCommandUndo = 0xE12B;
