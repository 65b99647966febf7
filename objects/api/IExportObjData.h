#pragma once
// IExportObjData: the automation interface of the export data object, the record through
// which one drawing object is handed to an export filter. Every member is a property,
// reached by name (case-insensitive) or dispatch identifier; there is no type information.
//
// Types as automation sees them: long is VT_I4, string VT_BSTR (UTF-8), double VT_R8.
// Lengths are in units (1/1270 inch), colours 0x00BBGGRR. A put to a read-only property
// succeeds and changes nothing. The indexed properties (ListString, PolyPointX, PolyPointY)
// take a long index first; outside 0..count-1 a get answers 0 or "" and a put is ignored.

#include "objects/api/ShapewellClasses.h" // IID_IExportObjData
#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

// A pure dispatch interface: nothing beyond IDispatch's slots.
struct IExportObjData : IDispatch {};

// Read-only properties are marked (get); indexed ones (index).
enum ExportObjDataDispId : DISPID {
    DISPID_EOD_RECTLEFT = 1,
    DISPID_EOD_RECTTOP = 2,
    DISPID_EOD_RECTWIDTH = 3,       // get: right - left; put: the right edge (a coordinate)
    DISPID_EOD_RECTHEIGHT = 4,      // get: bottom - top; put: the bottom edge
    DISPID_EOD_RECTBORDERSTYLE = 5, // pen style, 5 none
    DISPID_EOD_RECTBORDERWIDTH = 6,
    DISPID_EOD_RECTBORDERCOLOR = 7,
    DISPID_EOD_RECTBORDERDRAW = 8,      // sides: 1 left, 2 right, 4 top, 8 bottom
    DISPID_EOD_RECTBACKGROUNDCOLOR = 9, // -2 none
    DISPID_EOD_SHADOWOFFSET = 10,       // (get) units
    DISPID_EOD_SHADOWSTYLE = 11,        // (get) 0 none, 1..4
    DISPID_EOD_FONTNAME = 12,           // string; a put keeps at most 31 bytes, whole characters
    DISPID_EOD_FONTSIZE = 13,           // get: whole points; put: half points
    DISPID_EOD_FONTBOLD = 14,           // weight
    DISPID_EOD_FONTITALIC = 15,         // a byte
    DISPID_EOD_FONTUNDERLINE = 16,      // a byte
    DISPID_EOD_FONTSTRIKEOUT = 17,      // a byte
    DISPID_EOD_TEXTMARGINLEFT = 18,
    DISPID_EOD_TEXTMARGINRIGHT = 19,
    DISPID_EOD_TEXTMARGINTOP = 20,
    DISPID_EOD_TEXTMARGINBOTTOM = 21,
    DISPID_EOD_TEXTSTRING = 22,      // string
    DISPID_EOD_TEXTRTFSTRING = 23,   // string
    DISPID_EOD_TEXTHALIGN = 24,      // 0 centre, 1 left, 2 right, 3 justify
    DISPID_EOD_TEXTVALIGN = 25,      // 0 centre, 1 top, 2 bottom
    DISPID_EOD_TEXTLINESPACING = 26, // rule in the high byte, value in the low word
    DISPID_EOD_TEXTBULLETS = 27,
    DISPID_EOD_TEXTMULTILINE = 28,
    DISPID_EOD_TEXTCOLOR = 29,
    DISPID_EOD_CHECKBOXSIZE = 30,    // (get)
    DISPID_EOD_CHECKBOXONVALUE = 31, // string; while empty, get answers the numeric on-value
    DISPID_EOD_OBJECTTITLE = 32,     // (get) string
    DISPID_EOD_IMAGEHEIGHT = 33,
    DISPID_EOD_IMAGEWIDTH = 34,
    DISPID_EOD_IMAGESTYLE = 35,     // a 16-bit word
    DISPID_EOD_LISTCOUNT = 36,      // (get)
    DISPID_EOD_POLYPOINTCOUNT = 37, // put: a new array of that many (0, 0) points
    DISPID_EOD_RECTFOREGROUNDCOLOR = 38,
    DISPID_EOD_RECTFOREGROUNDPATTERN = 39, // 16 none
    DISPID_EOD_RECTROUNDED = 40,           // corner bits while rounding is on, else 0
    DISPID_EOD_RECTROUNDHEIGHT = 41,
    DISPID_EOD_CHECKBOXSTYLE = 42,           // (get)
    DISPID_EOD_CHECKBOXSHADOWOFFSET = 43,    // (get)
    DISPID_EOD_CHECKBOXSHADOWSTYLE = 44,     // (get)
    DISPID_EOD_CHECKBOXLINECOLOR = 45,       // (get)
    DISPID_EOD_CHECKBOXLINEWIDTH = 46,       // (get)
    DISPID_EOD_CHECKBOXBACKGROUNDCOLOR = 47, // (get)
    DISPID_EOD_IMAGEFILENAME = 48,           // string
    DISPID_EOD_ADDINSOBJECTID = 49,
    DISPID_EOD_ARROWLENGTH = 50,
    DISPID_EOD_ARROWDIRECTION = 51,
    DISPID_EOD_ARROWANGLE = 52,
    DISPID_EOD_ARROWTYPE = 53,
    DISPID_EOD_COMBITEMCOUNT = 54,
    DISPID_EOD_ROTATINGANGLE = 55, // double, degrees
    DISPID_EOD_LISTSTRING = 56,    // (get, index) string
    DISPID_EOD_POLYPOINTX = 57,    // (index)
    DISPID_EOD_POLYPOINTY = 58,    // (index)
    // (get) string: an add-in object's kind as its library names it ("Bar Code"), empty for
    // the system's own kinds; a filter names what it leaves out by it.
    DISPID_EOD_ADDINSTYPENAME = 59,
};
