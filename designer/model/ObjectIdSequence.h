#pragma once
// Creates a run of objects with consecutive identifiers from the document's next one.
// Asking the document for each object's identifier scans every object of the form, which
// makes pasting or duplicating many objects quadratic; the run asks once. The identifiers
// are the ones one-by-one creation would give when each object joins the form before the
// next is made, and stay distinct when they do not.

#include "platform/com/ComBase.h"

class CVlxObjectBase;
struct IFileComponent;

class ObjectIdSequence {
public:
    explicit ObjectIdSequence(IFileComponent* document) : m_document(document) {}

    // S_OK with a new object of the kind carrying the next identifier of the run; E_FAIL
    // (out null) when the document cannot give an identifier or make the kind.
    HRESULT Create(CVlxObjectBase** out, LONG kind);

private:
    IFileComponent* m_document;
    bool m_started = false;
    bool m_exhausted = false;
    uint32_t m_next = 0;
};
