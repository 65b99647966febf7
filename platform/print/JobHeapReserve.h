#pragma once
// Heap memory a print job keeps for its pages. Qt's PDF engine compresses each page with
// buffers it takes and frees again for that page (two of 10 MB and a compressor of about
// 300 KB). With nothing live above them they end up at the top of the C library's heap,
// which hands them back to the system at the free and takes them again at the next page:
// every page then pays for moving the program break and for faulting in and clearing the
// pages it touches. The reserve takes a run of blocks, then one more that it keeps, and
// frees the run: the freed run lies below a live block, stays with the process and
// serves the buffers of every page. Only the pages the buffers touch become resident.

#include <cstddef>
#include <memory>

namespace plat {

class JobHeapReserve {
public:
    // Below the smallest size the C library maps on its own instead of taking from the
    // heap, so that every block comes from the heap.
    static constexpr std::size_t kBlockBytes = 120 * 1024;
    // Room for the page buffers with some to spare.
    static constexpr std::size_t kDefaultBytes = 32 * 1024 * 1024;

    explicit JobHeapReserve(std::size_t bytes = kDefaultBytes);

private:
    std::unique_ptr<char[]> m_keep;
};

} // namespace plat
