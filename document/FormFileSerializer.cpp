/*
 * Joins the header and body code into whole-file operations on one document. Storing writes the
 * header first and hands the table position it returns to the body writer. Loading reads the
 * header into a separate value, applies it to the document, then reads the body; if the body
 * fails, a snapshot of the earlier header values is put back. The 2.5 export loads the source into
 * the same document and writes that document out again.
 */
#include "document/FormFileSerializer.h"

#include "document/FormDocumentState.h"
#include "document/FormFileBody.h"
#include "document/FormFileHeaderReader.h"
#include "document/FormFileHeaderWriter.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

namespace {

// The document values a header replaces, kept so that a failed load can put them back.
struct HeaderValues {
    // Copies the values, so later changes to the state do not reach the snapshot. A field added to
    // FormFileHeader::ApplyTo must also be added here and in RestoreTo, or a failed load would
    // leave the new file's value in the document.
    explicit HeaderValues(const FormDocumentState& s)
        : unit(s.unit),
          unitFactor(s.unitFactor),
          gridBlock(s.gridBlock),
          gridSpacingX(s.gridSpacingX),
          gridSpacingY(s.gridSpacingY),
          snapX(s.snapX),
          snapY(s.snapY),
          gridColour(s.gridColour),
          gridVisible(s.gridVisible),
          verticalGuides(s.verticalGuides),
          horizontalGuides(s.horizontalGuides),
          paperWidth(s.paperWidth),
          paperHeight(s.paperHeight),
          orientation(s.orientation),
          paperCode(s.paperCode),
          setup(s.setup),
          reserved132(s.reserved132),
          sectionPositions(s.sectionPositions),
          passwords{s.passwords[0], s.passwords[1]}
    {
    }

    void RestoreTo(FormDocumentState& s) const
    {
        s.unit = unit;
        s.unitFactor = unitFactor;
        s.gridBlock = gridBlock;
        s.gridSpacingX = gridSpacingX;
        s.gridSpacingY = gridSpacingY;
        s.snapX = snapX;
        s.snapY = snapY;
        s.gridColour = gridColour;
        s.gridVisible = gridVisible;
        s.verticalGuides = verticalGuides;
        s.horizontalGuides = horizontalGuides;
        s.paperWidth = paperWidth;
        s.paperHeight = paperHeight;
        s.orientation = orientation;
        s.paperCode = paperCode;
        s.setup = setup;
        s.reserved132 = reserved132;
        s.sectionPositions = sectionPositions;
        s.passwords[0] = passwords[0];
        s.passwords[1] = passwords[1];
    }

    int16_t unit;
    double unitFactor;
    GridBlock gridBlock;
    double gridSpacingX, gridSpacingY;
    BOOL snapX, snapY;
    COLORREF gridColour;
    BOOL gridVisible;
    std::vector<int32_t> verticalGuides, horizontalGuides;
    int32_t paperWidth, paperHeight;
    int16_t orientation;
    int32_t paperCode;
    DocSetupBlock setup;
    std::array<uint8_t, 132> reserved132;
    std::array<int32_t, 6> sectionPositions;
    PasswordRecord passwords[2];
};

} // namespace

void FormFileSerializer::Store(plat::Archive& archive)
{
    m_document.UpdateRepeatCounts();
    // The header goes out before the section positions are known, so the body writer needs the
    // place of the table to fill them in.
    const uint64_t tablePosition = FormFileHeaderWriter::WriteGeneration3(archive, m_state);
    FormFileBody(m_document, m_state).Write(archive, tablePosition);
}

void FormFileSerializer::Load(plat::Archive& archive)
{
    // If this throws, the document state has not been touched yet, so it stands outside the try
    // block.
    const FormFileHeader header = FormFileHeaderReader::Read(archive);
    // Must be taken before ApplyTo overwrites the values.
    const HeaderValues previous(m_state);
    // Objects read their records by the document version, so the header comes first.
    header.ApplyTo(m_state);
    try {
        FormFileBody(m_document, m_state).Read(archive);
    } catch (...) {
        // Only header values are put back here. The bare throw passes on the same exception, so
        // callers still see its original type and offset.
        previous.RestoreTo(m_state);
        throw;
    }
}

void FormFileSerializer::SaveAsVersion25(const char* source, const char* target)
{
    {
        // The inner block ends the life of the reader and the input before the target is opened,
        // which matters when both paths name the same file.
        const auto input = plat::FileStream::Open(source, plat::FileStream::Mode::Read);
        plat::Archive reader(*input, plat::Archive::Mode::Load);
        Load(reader);
    }
    // A failure drops the temporary file; the target keeps what it held.
    const auto output = plat::FileStream::Open(target, plat::FileStream::Mode::Write);
    plat::Archive writer(*output, plat::Archive::Mode::Store);
    // The header is made from the document state after the load. Since Load adds to the document,
    // pages it held before go into the target as well.
    const uint64_t tablePosition = FormFileHeaderWriter::WriteVersion25(writer, m_state);
    FormFileBody(m_document, m_state).Write(writer, tablePosition);
    output->Commit();
}
