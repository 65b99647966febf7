// Every kind of object a user can draw in the designer, each with the tool that draws it and
// the mouse gesture that tool takes, for the sweeps that run each gesture over all kinds.
#pragma once

#include "addins/annexlib/api/IAnnexlib.h"
#include "addins/oddments/api/LineKindRecords.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPoint>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sweep {

enum class Gesture {
    Drag,                 // press, move, release
    Clicks,               // a click per point; the last one completes the shape
    ClicksThenDoubleClick // a click per point; the last one's second press ends the shape
};

struct Kind {
    const char* name;  // also the test's name
    unsigned tool;     // the drawing tool's command; 0 for a kind of the add-in bar
    const char* addIn; // the add-in bar's type name
    int variant;       // the type button's drop-down choice, -1 for none
    LONG code;         // the kind code the object gets; 0 for any add-in host kind
    Gesture gesture;
    std::vector<QPoint> points; // from the origin: the drag's ends, or the clicks
};

inline std::ostream& operator<<(std::ostream& out, const Kind& kind) { return out << kind.name; }

// Circle kinds take the centre, the end of the first axis, the second axis, then an arc's
// start and end.
inline const std::vector<QPoint> kCircleClicks = {{100, 60}, {200, 60}, {100, 120}};
inline const std::vector<QPoint> kArcClicks = {{100, 60}, {200, 60}, {100, 120}, {200, 10}, {20, 110}};

inline const std::vector<Kind> kKinds = {
    {"Rectangle", ID_INSERT_RECTANGLE, nullptr, -1, kKindRect, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Ellipse", ID_INSERT_ELLIPSE, nullptr, -1, kKindEllipse, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Line", ID_INSERT_LINE, nullptr, -1, kKindLine, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Polygon",
     ID_INSERT_POLYGON,
     nullptr,
     -1,
     kKindPolygon,
     Gesture::ClicksThenDoubleClick,
     {{0, 0}, {200, 0}, {100, 90}}},
    {"Polyline",
     ID_INSERT_POLYLINE,
     nullptr,
     -1,
     kKindPolyline,
     Gesture::ClicksThenDoubleClick,
     {{0, 0}, {200, 0}, {100, 90}}},
    {"StaticText", ID_INSERT_STATIC_TEXT, nullptr, -1, kKindStatic, Gesture::Drag, {{0, 0}, {200, 50}}},
    {"EditField", ID_INSERT_EDIT_FIELD, nullptr, -1, kKindEdit, Gesture::Drag, {{0, 0}, {200, 50}}},
    {"ComboBox", ID_INSERT_COMBO_BOX, nullptr, -1, kKindCombo, Gesture::Drag, {{0, 0}, {200, 50}}},
    {"CheckBox", ID_INSERT_CHECK_BOX, nullptr, -1, kKindCheckBox, Gesture::Drag, {{0, 0}, {40, 40}}},
    {"Image", ID_INSERT_IMAGE, nullptr, -1, kKindImage, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"ImageField", ID_INSERT_IMAGE_FIELD, nullptr, -1, kKindImageField, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Table", ID_INSERT_TABLE, nullptr, -1, kKindTable, Gesture::Drag, {{0, 0}, {260, 90}}},
    {"BarCode", 0, "Bar Code", -1, 0, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Comb", 0, "Comb", -1, 0, Gesture::Drag, {{0, 0}, {200, 50}}},
    {"RotateText", 0, "Rotate Text", -1, 0, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"ArrowLine", 0, "Arrow Line", -1, 0, Gesture::Drag, {{0, 0}, {200, 80}}},
    {"Annotation", 0, "Annotation Line", -1, 0, Gesture::ClicksThenDoubleClick, {{0, 0}, {200, 80}, {260, 40}}},
    {"CircleFull", 0, "Circle", kCircleFull, 0, Gesture::Clicks, kCircleClicks},
    {"CircleArc", 0, "Circle", kCircleArc, 0, Gesture::Clicks, kArcClicks},
    {"CirclePie", 0, "Circle", kCirclePie, 0, Gesture::Clicks, kArcClicks},
    {"CircleChord", 0, "Circle", kCircleChord, 0, Gesture::Clicks, kArcClicks},
    {"Curve", 0, "Curve", -1, 0, Gesture::ClicksThenDoubleClick, {{0, 80}, {70, 0}, {140, 80}, {210, 20}}},
    {"CircleText", 0, "Circle Text", -1, 0, Gesture::Drag, {{0, 0}, {120, 120}}},
    {"FormInfo", 0, "Form Info", -1, 0, Gesture::Drag, {{0, 0}, {200, 50}}},
    {"Date", 0, "Date", -1, 0, Gesture::Drag, {{0, 0}, {200, 50}}},
};

// The kind of kKinds of that name.
inline const Kind& KindNamed(std::string_view name)
{
    return *std::find_if(kKinds.begin(), kKinds.end(), [name](const Kind& kind) { return name == kind.name; });
}

// Whether object is of the kind: its kind code, and an add-in kind's object carries its add-in.
inline bool IsOfKind(CVlxObjectBase* object, const Kind& kind)
{
    if (!object || !object->Core()) return false;
    const LONG code = object->Core()->GetKind();
    if (kind.code) return code == kind.code;
    auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    IUnknown* addIn = nullptr;
    return external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn;
}

// A designer started for the suite that draws each kind with its tool on a fresh form.
class KindFixture : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        Unguided();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }
    // No grid to snap to: the object lies where the mouse went.
    void Unguided() const
    {
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Doc()->SetMeasureLine(FALSE);
        Settle();
    }

    // The add-in bar's button of the type named so, -1 when the bar offers none.
    static int AddInButton(const std::string& name)
    {
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        for (int i = 0; i < types.TypeCount(); ++i) {
            GUID type{};
            char* text = nullptr;
            if (FAILED(s_app->AddInLibrary()->GetObjectTypeId(types.Library(), i, &type)) ||
                FAILED(s_app->AddInLibrary()->GetObjectTypeName(types.Library(), type, &text)) || !text)
                continue;
            const bool found = name == text;
            plat::TaskMemFree(text);
            if (found) return i;
        }
        return -1;
    }
    // Chooses the kind's tool as a user does: the drawing command, or the add-in bar's button
    // (with the variant from its drop-down menu).
    static void ChooseTool(const Kind& kind)
    {
        if (kind.tool) {
            Main()->RouteCommand(kind.tool);
            Settle();
            return;
        }
        const int button = AddInButton(kind.addIn);
        ASSERT_GE(button, 0) << "the add-in bar offers no " << kind.addIn;
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        if (kind.variant >= 0) types.ChooseVariant(button, kind.variant);
        else types.PickType(button);
        // A chosen variant posts the pick, and the pick posts the view its tool.
        Settle();
        Settle();
    }
    // Draws the kind with its tool at origin (view client pixels); returns what was made.
    std::vector<CVlxObjectBase*> Draw(const Kind& kind, QPoint origin)
    {
        const std::vector<CVlxObjectBase*> before = PageObjects();
        ChooseTool(kind);
        // Without its tool the press would start the select tool's rubber band, which waits
        // in a loop of its own for a release.
        if (HasFatalFailure()) return {};
        const std::vector<QPoint>& points = kind.points;
        if (kind.gesture == Gesture::Drag) {
            ViewDrag(origin + points[0], origin + points[1]);
        } else {
            // The mouse goes to each point before it clicks there, as a hand moves it.
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                ViewMouse(QEvent::MouseMove, origin + points[i], Qt::NoButton);
                ViewClick(origin + points[i]);
            }
            ViewMouse(QEvent::MouseMove, origin + points.back(), Qt::NoButton);
            if (kind.gesture == Gesture::Clicks) ViewClick(origin + points.back());
            else ViewDoubleClick(origin + points.back());
        }
        std::vector<CVlxObjectBase*> made;
        for (CVlxObjectBase* object : PageObjects())
            if (std::find(before.begin(), before.end(), object) == before.end()) made.push_back(object);
        return made;
    }
    // Counts in m_sheets the property sheets asked for, cancelling each.
    void CountSheets()
    {
        plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
            if (request.kind == "CPropertiesDlg") ++m_sheets;
            return plat::IDCANCEL;
        });
    }

    int m_sheets = 0;

private:
    vlxtest::HookGuard m_hooks;
};

} // namespace sweep
