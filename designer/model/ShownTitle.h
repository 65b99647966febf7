#pragma once
// The name the designer shows for an object in the object list and its sheet's caption.

#include <string>

class CVlxObjectBase;

// The object's title. An add-in object that has none (one of a missing library, which never
// got its kind's name) shows its library's name, or "Add-In Object" when it has none
// either, so that it is never a blank row or empty quotes.
std::string ShownTitle(CVlxObjectBase* object);
