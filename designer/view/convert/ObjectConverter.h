#pragma once
// Turns the selected objects of a view into objects of a kind the user chooses in the
// object type dialog. Each new object takes its source's identifier, attributes, layer and
// place in the drawing order (and its database column when both are data fields); the
// sources go into one undo record. A single table with selected cells converts the objects
// of those cells instead, inside the table. A conversion is whole or not at all: every new
// object, with its add-in library's name, is made before anything on the page changes.

#include "designer/pages/ObjectTypeRecord.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <memory>
#include <vector>

class CVellumixView;
class CVlxObjectBase;
struct IAnnexlib;

// The view's convert command.
inline constexpr unsigned kCommandConvertObjects = ID_EDIT_CONVERT;

class ObjectConverter {
public:
    // libraries: the add-in library component that names add-in libraries (none: add-in
    // kinds cannot be converted to).
    ObjectConverter(CVellumixView& view, IAnnexlib* libraries) : m_view(view), m_libraries(libraries) {}

    // The whole command; true when objects were converted (false on cancel or failure,
    // with nothing changed).
    bool ConvertObjects();
    // The table's selected cell objects, offering only the kinds a cell may hold; the
    // cells stay selected and one undo step restores the table.
    bool ConvertCells(CVlxObjectBase* table);

private:
    using NewObjects = std::vector<std::unique_ptr<CVlxObjectBase>>;
    // One new object of the chosen kind per source, drawing new identifiers or not, each an
    // add-in already bearing its identity and library name; false (none made) on failure.
    bool MakeNewObjects(const ObjectTypeRecord& type, size_t count, bool drawIds, NewObjects* made);
    // A new data field gets its database column: the source's, which then stays when the
    // source goes (both fields), or a new one taking input at fill-in time.
    static void BindField(CVlxObjectBase* made, CVlxObjectBase* source);
    // Destroys a replaced object; a table's cells take their fields with them.
    static void Destroy(CVlxObjectBase* replaced);
    void SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // To the child frame, which holds the object bar.
    void SendToFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    CVellumixView& m_view;
    IAnnexlib* m_libraries;
};
