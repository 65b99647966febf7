#pragma once
// The ruler left of the form view: y scale, horizontal guides.

#include "designer/shell/RulerBar.h"

class CVertRulerBar : public RulerBar {
public:
    CVertRulerBar() : RulerBar(false) {}
};
