#pragma once
// The plain data of one form document: page set-up, grid and guides, passwords, the five
// document strings, the document background, the sections kept as stored, the auto-fill
// definitions and the pages. The document component holds one; the file reader and
// writer, the view mapping and the grid code read and change its fields. Pages and
// auto-fill definitions are owned through raw pointers because hosts add and remove them
// through the lists' addresses; the document deletes them (ClearDocument).

#include "common/BackgroundPicture.h"
#include "common/api/VlxLists.h"
#include "document/api/FormRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct FormDocumentState {
    // Defaults of a new, empty document under the given locale (1033 gives Letter,
    // inches, grid 63.5; any other A4, centimetres, grid 50).
    explicit FormDocumentState(uint32_t locale);
    // Defaults under the system default locale.
    FormDocumentState();
    FormDocumentState(const FormDocumentState&) = delete;
    FormDocumentState& operator=(const FormDocumentState&) = delete;

    // Pages and auto-fill definitions held apart from a document, e.g. while a file
    // loads in their place.
    struct PagesAndAutoFills {
        VlxPageList pages;
        VlxAutoFillList autoFills;
    };

    // Deletes every page (with its layers and objects) and every auto-fill definition.
    // Nothing else changes.
    void DeletePagesAndAutoFills();
    // Moves the pages and auto-fill definitions out, leaving both lists empty.
    PagesAndAutoFills TakePagesAndAutoFills();
    // Deletes what the lists hold and puts the kept ones back in their place.
    void RestorePagesAndAutoFills(PagesAndAutoFills&& kept);
    static void Delete(PagesAndAutoFills& kept);

    // ---- working mode -----------------------------------------------------------------
    int16_t workingMode = 0; // 0 design, 1 fill-in

    // ---- unit ---------------------------------------------------------------------------
    int16_t unit = 0;        // 0 centimetres, 1 inches
    double unitFactor = 2.0; // conversion factor of the unit (2.0 centimetres, 0.7874 inches)

    // ---- grid (stored block and live values) ---------------------------------------------
    GridBlock gridBlock;        // as last read or written
    double gridSpacingX = 50.0; // length units
    double gridSpacingY = 50.0;
    BOOL snapX = TRUE;
    BOOL snapY = TRUE;
    COLORREF gridColour = 0xC0C0C0;
    BOOL gridVisible = FALSE;

    // ---- guides (length units) ------------------------------------------------------------
    std::vector<int32_t> verticalGuides;
    std::vector<int32_t> horizontalGuides;

    // ---- zoom -----------------------------------------------------------------------------
    int16_t zoomFitMode = 2; // 0 custom, 1 whole page, 2 page width
    double zoom = 1.0;

    // ---- paper (in the current orientation) ------------------------------------------------
    int32_t paperWidth = 10500;
    int32_t paperHeight = 14850;
    int16_t orientation = 1; // 1 portrait, 2 landscape
    int32_t paperCode = 9;
    double printScale = 1.0;
    // The printer's unprintable margins in units (left, top, right, bottom); 0 until measured.
    std::array<int32_t, 4> printerMargins{};

    // ---- header ---------------------------------------------------------------------------
    int32_t headerVersion = kFormHeaderVersion;
    DocSetupBlock setup;
    std::array<uint8_t, 132> reserved132{};
    std::array<uint8_t, 140> reserved140{};
    std::array<int32_t, 6> sectionPositions{};
    PasswordRecord passwords[2]; // [0] open password, [1] fill-in protection password

    // ---- document strings ------------------------------------------------------------------
    std::array<std::string, 5> docStrings;
    // The length each string had when it was last set; 0: the string is not stored.
    std::array<int32_t, 5> docStringLengths{};

    // ---- background ----------------------------------------------------------------------
    BackgroundPicture background;

    // ---- sections kept as stored ---------------------------------------------------------
    // The OLE item section (item count and records) exactly as read; written back
    // unchanged. Empty for a document made here (written as a count of 0).
    std::vector<uint8_t> oleSection;
    // XML component data read from the file, written back when no XML binding supplies
    // newer data.
    std::vector<uint8_t> xmlData;

    // ---- pages ------------------------------------------------------------------------------
    int32_t currentPage = 0;
    int32_t currentLayerNo = 0;
    VlxPageList pages;
    VlxPtrList auxLists[3]; // host-owned elements

    // ---- auto-fill definitions ---------------------------------------------------------------
    VlxAutoFillList autoFills;
    int32_t nextAutoFillId = 1;
};
