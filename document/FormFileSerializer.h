#pragma once
// Whole form files: a header and a body, through the document component's archive, or
// to the release 2.5 layout through a temporary file beside the target.

namespace plat {
class Archive;
}
struct FormDocumentState;
struct IFileComponent;

class FormFileSerializer {
public:
    FormFileSerializer(IFileComponent& document, FormDocumentState& state) : m_document(document), m_state(state) {}

    // Writes the generation 3 header and the body.
    void Store(plat::Archive& archive);
    // Reads a header of any generation and the body, adding the pages and auto-fill
    // definitions read to the document's (a caller that replaces the form sets its own
    // aside first). On failure throws plat::ArchiveException and the document's header
    // values, contents, database and formulas stay as they were.
    void Load(plat::Archive& archive);
    // Reads source into the document (not clearing it first) and writes it to target with
    // the release 2.5 header. Throws plat::ArchiveException or plat::FileException when
    // either file cannot be opened, read or written; a failed read leaves the document as
    // it was, and the target is replaced only when all of it was written.
    void SaveAsVersion25(const char* source, const char* target);

private:
    IFileComponent& m_document;
    FormDocumentState& m_state;
};
