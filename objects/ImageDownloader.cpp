#include "objects/ImageDownloader.h"

#include "objects/ImageDownloaderAddresses.h"

#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr const char* kAllowedSchemes = "http,https,ftp";
constexpr const char* kUserAgent = "Inkrelay";
constexpr long kMaxRedirects = 5;
// Repaint requests kept per address while it loads; every drawing of a field asks again.
constexpr size_t kMaxWaiting = 16;
// Transfers run side by side, so that a slow host holds up only its own pictures.
constexpr size_t kWorkerThreads = 4;

struct Transfer {
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
    DownloadAddressRule rule;
    std::string refusedAddress; // set when a connection was refused by the rule
    // Where the proxy that the environment names for the current request listens.
    std::vector<sockaddr_storage> proxyAddresses;
};

bool SameEndpoint(const sockaddr* a, const sockaddr_storage& b)
{
    if (a->sa_family != b.ss_family) return false;
    if (a->sa_family == AF_INET) {
        const auto* x = reinterpret_cast<const sockaddr_in*>(a);
        const auto* y = reinterpret_cast<const sockaddr_in*>(&b);
        return x->sin_port == y->sin_port && x->sin_addr.s_addr == y->sin_addr.s_addr;
    }
    if (a->sa_family != AF_INET6) return false;
    const auto* x = reinterpret_cast<const sockaddr_in6*>(a);
    const auto* y = reinterpret_cast<const sockaddr_in6*>(&b);
    return x->sin6_port == y->sin6_port && std::memcmp(&x->sin6_addr, &y->sin6_addr, sizeof x->sin6_addr) == 0;
}

// Every connection, the first and each redirect's, is checked against the rule on the
// address it is about to reach, whatever name or number form led there. The proxy the
// user's environment names is the one exception: it is often a cache on this machine, and
// the target it fetches for us was checked before the request.
curl_socket_t OpenCheckedSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto* transfer = static_cast<Transfer*>(user);
    const bool toProxy =
        std::any_of(transfer->proxyAddresses.begin(), transfer->proxyAddresses.end(),
                    [address](const sockaddr_storage& proxy) { return SameEndpoint(&address->addr, proxy); });
    if (!toProxy && !transfer->rule.Allows(&address->addr)) {
        transfer->refusedAddress = AddressText(&address->addr);
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

size_t WriteBody(char* data, size_t, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->body.size() + count > transfer->maxBytes) {
        transfer->tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->body.insert(transfer->body.end(), data, data + count);
    return count;
}

int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->stop && transfer->stop->load() ? 1 : 0;
}

void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The host of an address as libcurl reads it (numbers in any form made plain, IPv6
// without brackets); empty when the address does not parse.
std::string HostOf(const std::string& url)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host)
        return {};
    std::string text(host);
    curl_free(host);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    return text.substr(0, text.find('%')); // without an IPv6 zone
}

// Why the rule refuses the target of url, empty when every address its host name resolves
// to is allowed. Through a proxy the connection goes to the proxy, so this is the only
// check the target meets; without one the connection is checked once more.
std::string RefusedTarget(const std::string& url, const DownloadAddressRule& rule)
{
    const std::string host = HostOf(url);
    if (host.empty()) return curl_easy_strerror(CURLE_URL_MALFORMAT);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return curl_easy_strerror(CURLE_COULDNT_RESOLVE_HOST);
    std::string refused;
    for (const addrinfo* entry = found; entry && refused.empty(); entry = entry->ai_next)
        if (!rule.Allows(entry->ai_addr))
            refused = "the address " + AddressText(entry->ai_addr) + " is refused for downloads";
    ::freeaddrinfo(found);
    return refused;
}

// The first of the environment variables that is set and not empty.
std::string FirstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// The proxy the environment names for url, as libcurl reads it (the upper-case HTTP_PROXY
// is never taken: a web server's CGI environment could set it); empty for none.
std::string ProxyFromEnvironment(const std::string& url)
{
    std::string scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string proxy;
    if (scheme == "http") proxy = FirstSetVariable({"http_proxy"});
    else if (scheme == "https") proxy = FirstSetVariable({"https_proxy", "HTTPS_PROXY"});
    else if (scheme == "ftp") proxy = FirstSetVariable({"ftp_proxy", "FTP_PROXY"});
    return proxy.empty() ? FirstSetVariable({"all_proxy", "ALL_PROXY"}) : proxy;
}

// The user's no_proxy list with the loopback names added: the loopback interface is never
// reached through a proxy. "*" (no proxy for any host) stays as it is.
std::string NoProxyList()
{
    const std::string user = FirstSetVariable({"no_proxy", "NO_PROXY"});
    if (user == "*") return user;
    return (user.empty() ? std::string() : user + ",") + "localhost,127.0.0.1,::1";
}

// Where proxy listens (libcurl's default port 1080, or 443 for an https proxy).
std::vector<sockaddr_storage> ProxyAddresses(const std::string& proxy)
{
    std::vector<sockaddr_storage> found;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, proxy.c_str(),
                                CURLU_DEFAULT_SCHEME | CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return found;
    const auto part = [&parsed](CURLUPart which) {
        char* text = nullptr;
        std::string out;
        if (curl_url_get(parsed.get(), which, &text, 0) == CURLUE_OK && text) out = text;
        curl_free(text);
        return out;
    };
    std::string host = part(CURLUPART_HOST);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    std::string port = part(CURLUPART_PORT);
    if (port.empty()) port = part(CURLUPART_SCHEME) == "https" ? "443" : "1080";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0) return found;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
        sockaddr_storage address{};
        std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
        found.push_back(address);
    }
    ::freeaddrinfo(list);
    return found;
}

ImageDownloader::Result Failure(std::string error)
{
    return {ImageDownloader::Status::Failed, nullptr, std::move(error)};
}

} // namespace

bool ImageDownloader::IsFetchableAddress(const std::string& url)
{
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "ftp";
}

ImageDownloader::Result ImageDownloader::Fetch(const std::string& url, const Limits& limits,
                                               const std::atomic<bool>* stop)
{
    if (!IsFetchableAddress(url)) return Failure("only http, https and ftp addresses are fetched");
    InitialiseCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return Failure("no transfer handle");

    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.stop = stop;
    transfer.rule = DownloadAddressRule::FromSettings();
    const auto timeout = std::max(std::chrono::milliseconds(1), limits.timeout);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    CURL* h = curl.get();
    // The scheme rule holds for redirects too, and libcurl checks it once more itself.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedSchemes);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes);
    // Redirects are followed here, not by libcurl, so that each target is checked before
    // it is requested, also when a proxy makes the connections.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    const std::string noProxy = NoProxyList();
    curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckStop);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &OpenCheckedSocket);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, &transfer);

    std::string target = url;
    for (long redirects = 0;; ++redirects) {
        if (!IsFetchableAddress(target)) return Failure("only http, https and ftp addresses are fetched");
        if (std::string refused = RefusedTarget(target, transfer.rule); !refused.empty())
            return Failure(std::move(refused));
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Failure(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
        // The proxy is named here, as libcurl would find it, so that its connection is the
        // one the rule lets through.
        const std::string proxy = ProxyFromEnvironment(target);
        transfer.proxyAddresses = proxy.empty() ? std::vector<sockaddr_storage>() : ProxyAddresses(proxy);
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
        curl_easy_setopt(h, CURLOPT_URL, target.c_str());
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(left.count()));
        transfer.body.clear();
        transfer.refusedAddress.clear();

        const CURLcode code = curl_easy_perform(h);
        // A name may resolve to refused and allowed addresses; only a transfer that failed
        // failed because of the rule.
        if (code != CURLE_OK && !transfer.refusedAddress.empty())
            return Failure("the address " + transfer.refusedAddress + " is refused for downloads");
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return Failure("the picture is larger than allowed");
        if (code != CURLE_OK) return Failure(curl_easy_strerror(code));

        long response = 0;
        char* location = nullptr;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response);
        curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location);
        if (response / 100 != 3 || !location) break;
        if (redirects == kMaxRedirects) return Failure(curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS));
        target = location;
    }
    return {Status::Done, std::make_shared<const std::vector<uint8_t>>(std::move(transfer.body)), {}};
}

ImageDownloader::ImageDownloader() : ImageDownloader(Limits{}) {}

ImageDownloader::ImageDownloader(Limits limits) : m_limits(limits) {}

ImageDownloader::~ImageDownloader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

ImageDownloader& ImageDownloader::Shared()
{
    static ImageDownloader downloader;
    return downloader;
}

bool ImageDownloader::Expired(const Entry& entry) const
{
    if (entry.result.status == Status::Pending) return false;
    const auto keep = entry.result.status == Status::Done ? m_limits.keepPicture : m_limits.keepFailure;
    return Clock::now() - entry.finished > keep;
}

ImageDownloader::Result ImageDownloader::Request(const std::string& url, std::function<void()> onFinished)
{
    if (!IsFetchableAddress(url)) return Failure("only http, https and ftp addresses are fetched");
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(url);
    if (found != m_entries.end() && !Expired(found->second)) {
        Entry& entry = found->second;
        entry.lastUse = ++m_useCounter;
        if (entry.result.status == Status::Pending && onFinished && entry.waiting.size() < kMaxWaiting)
            entry.waiting.push_back(std::move(onFinished));
        return entry.result;
    }
    Entry& entry = m_entries[url];
    entry = Entry{};
    entry.lastUse = ++m_useCounter;
    if (onFinished) entry.waiting.push_back(std::move(onFinished));
    m_queue.push_back(url);
    while (m_workers.size() < kWorkerThreads) m_workers.emplace_back([this] { Run(); });
    m_wake.notify_one();
    return entry.result;
}

void ImageDownloader::Run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        const std::string url = std::move(m_queue.front());
        m_queue.pop_front();

        lock.unlock();
        Result result = Fetch(url, m_limits, &m_stopping);
        lock.lock();

        std::vector<std::function<void()>> waiting;
        auto found = m_entries.find(url);
        if (found != m_entries.end()) {
            found->second.result = std::move(result);
            found->second.finished = Clock::now();
            waiting.swap(found->second.waiting);
        }
        TrimCache();
        lock.unlock();
        for (auto& notify : waiting) notify();
        lock.lock();
    }
}

void ImageDownloader::TrimCache()
{
    auto cachedBytes = [this] {
        size_t total = 0;
        for (const auto& [url, entry] : m_entries)
            if (entry.result.bytes) total += entry.result.bytes->size();
        return total;
    };
    size_t total = cachedBytes();
    while (total > m_limits.cacheBytes) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->second.result.bytes && (oldest == m_entries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == m_entries.end()) break;
        total -= oldest->second.result.bytes->size();
        m_entries.erase(oldest);
    }
}
