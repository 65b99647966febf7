#pragma once
// The ruler above the form view: x scale, vertical guides.

#include "designer/shell/RulerBar.h"

class CHorzRulerBar : public RulerBar {
public:
    CHorzRulerBar() : RulerBar(true) {}
};
