#pragma once
// The 16 x 15 picture of an object type, centred in a box: built-in kinds from the
// designer's strip of kind pictures, add-in kinds drawn by their library.

#include "designer/pages/ObjectTypeRecord.h"

#include <string>

class CVlxObjectBase;
class QColor;
class QPainter;
class QRect;
struct IAnnexlib;

// The object's type as the pictures name it: its kind, and for add-in objects the add-in's
// identity; missing tells whether the add-in object is absent (its server is not there).
ObjectTypeRecord TypeOfObject(CVlxObjectBase* object, bool* missing);

// missing marks an add-in object whose add-in is absent with a red cross. library draws
// the add-in kinds (nothing is drawn for them without one).
void DrawKindPicture(QPainter& painter, const QRect& box, const ObjectTypeRecord& type, const QColor& background,
                     bool missing, IAnnexlib* library);
// The type's name: a designer string for built-in kinds, the name library gives an add-in
// kind; empty for a kind without one.
std::string KindName(const ObjectTypeRecord& type, IAnnexlib* library);
