#include "designer/model/DesignerHost.h"

namespace {

DesignerHost* g_host = nullptr;

} // namespace

DesignerHost* GetDesignerHost() { return g_host; }

void SetDesignerHost(DesignerHost* host) { g_host = host; }
