#include "platform/print/JobHeapReserve.h"

#include <vector>

namespace plat {

JobHeapReserve::JobHeapReserve(std::size_t bytes)
{
    std::vector<std::unique_ptr<char[]>> run;
    run.reserve(bytes / kBlockBytes + 1);
    for (std::size_t taken = 0; taken < bytes; taken += kBlockBytes)
        run.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    // Taken last, the kept block comes from above the run: the run has used up whatever
    // free memory below could have held it. The run is freed when this returns.
    m_keep = std::make_unique_for_overwrite<char[]>(kBlockBytes);
}

} // namespace plat
