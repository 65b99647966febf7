#pragma once
// The two menus of the add-in type window, as the rows they show: the variant menu of one
// type and the more menu of the types that do not fit. Row i answers command i + 1.

#include "platform/com/ComBase.h"

#include <string>
#include <vector>

// One row of either menu: text, the icon's type and variant, the mark, and whether a
// separator goes before it.
struct ExtObjMenuRow {
    std::string text;
    GUID type{};
    int variant = 0;
    bool ticked = false;
    bool separatorBefore = false;
};

// The variant menu of one type.
struct CExtObjCreateTypeMenu {
    GUID library{};
    GUID type{};
    int variantCount = 0;
    int currentVariant = 0;
    int itemWidth = 60;
    std::vector<ExtObjMenuRow> rows;
};

// One entry of the more menu: a type with one variant, or one variant of a type.
struct CExtObjMenuItemInfo {
    int typeIndex = 0;
    int variantCount = 1;
    int variantIndex = 0;
    std::string text;
    bool ticked = false;
};

// The more menu: its entries in menu order and the rows they show.
struct CExtObjItemMenu {
    GUID library{};
    int itemWidth = 60;
    std::vector<CExtObjMenuItemInfo> entries;
    std::vector<ExtObjMenuRow> rows;
};
