#pragma once
// Fetches the pictures of image fields whose value is an address. Only http, https and
// ftp addresses are fetched, each with a time limit and a size cap, never from this
// machine's own or link-local addresses (see ImageDownloaderAddresses.h), on a small pool
// of worker threads so that painting never waits for the network and a slow host delays
// no other picture; results (failures included) are cached so that repainting does not
// fetch again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ImageDownloader {
public:
    struct Limits {
        std::chrono::milliseconds timeout{20000};
        size_t maxBytes = 32u << 20;
        // How long a result is reused before the address is fetched again.
        std::chrono::milliseconds keepPicture = std::chrono::minutes(10);
        std::chrono::milliseconds keepFailure = std::chrono::minutes(1);
        // Cached picture bytes kept at most; the least recently used go first.
        size_t cacheBytes = 64u << 20;
    };

    enum class Status { Pending, Done, Failed };
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    struct Result {
        Status status = Status::Pending;
        Bytes bytes;       // with Done
        std::string error; // with Failed
    };

    // Whether url names one of the schemes we fetch (http, https, ftp).
    static bool IsFetchableAddress(const std::string& url);
    // Fetches url now on the calling thread; a set stop flag abandons the transfer. Never
    // call it from painting.
    static Result Fetch(const std::string& url, const Limits& limits, const std::atomic<bool>* stop = nullptr);

    ImageDownloader();
    explicit ImageDownloader(Limits limits);
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // The cached result for url without waiting. The first request (and one after the
    // result has aged) queues a fetch and answers Pending; onFinished then runs once on a
    // worker thread when the result is in. Addresses we do not fetch fail at once.
    Result Request(const std::string& url, std::function<void()> onFinished = {});

    // The downloader image fields share.
    static ImageDownloader& Shared();

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Result result;
        Clock::time_point finished;
        uint64_t lastUse = 0;
        std::vector<std::function<void()>> waiting;
    };

    void Run();
    bool Expired(const Entry& entry) const;
    void TrimCache();

    const Limits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Entry> m_entries;
    std::deque<std::string> m_queue;
    uint64_t m_useCounter = 0;
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_workers;
};
