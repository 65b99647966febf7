#pragma once
// The body of a form file, the same after every header: document strings, background,
// the formula and database streams (written by their components), auto-fill
// definitions, the OLE item section (kept as stored bytes), pages and XML data.
//
// Reading builds everything aside and hands it to the document only when the whole body
// was read: a failed load throws plat::ArchiveException and adds no page, auto-fill
// definition or formula, changes no string or background of the document and leaves its
// database as it was.

#include <cstdint>

namespace plat {
class Archive;
}
struct FormDocumentState;
struct IFileComponent;

class FormFileBody {
public:
    // The document creates pages, layers and objects through its factories and gives the
    // formula component, database and XML binding; state is its data.
    FormFileBody(IFileComponent& document, FormDocumentState& state) : m_document(document), m_state(state) {}

    // Writes the body after a header whose section table block begins at tablePosition,
    // then patches that block with the section positions.
    void Write(plat::Archive& archive, uint64_t tablePosition);
    // Reads the body after a header already applied to the document (objects read their
    // records by its version); when all of it was read, the document takes it over.
    void Read(plat::Archive& archive);

private:
    IFileComponent& m_document;
    FormDocumentState& m_state;
};
