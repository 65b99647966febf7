/*
 * Checks how pictures for image fields are downloaded and drawn, using small HTTP servers on this
 * machine and a document that holds one value. The download tests ask for an address, wait for the
 * callback and ask again for the stored result, or fetch directly, and they count server hits to
 * tell a refused address from a failed transfer. The drawing tests paint a field into a white
 * image and read its middle pixel. Settings and environment variables are process-wide state, so
 * scoped holders switch them on and must live as long as the requests that depend on them.
 */
#include "common/ComponentCreation.h"
#include "objects/CVlxImageFieldCo.h"
#include "objects/ImageDownloader.h"
#include "objects/ImageDownloaderAddresses.h"
#include "objects/ImageFieldValue.h"
#include "objects/tests/ImageFieldHttpServer.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/FifoWithoutWriter.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"
#include "services/image/api/IQorImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One flat colour, so that a single pixel of the drawn field is enough to tell which picture was
// shown.
std::vector<uint8_t> PngOf(QColor colour)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    const QByteArray bytes = vlxtest::EncodePicture(picture, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Requests url and waits for the result to come in.
ImageDownloader::Result Await(ImageDownloader& downloader, const std::string& url)
{
    // The callback runs when the download ends, so the promise turns it into something the test
    // can wait for with a time limit.
    std::promise<void> done;
    ImageDownloader::Result first = downloader.Request(url, [&done] { done.set_value(); });
    // Refused addresses and results already stored are returned at once, and there is nothing to
    // wait for.
    if (first.status != ImageDownloader::Status::Pending) return first;
    EXPECT_EQ(done.get_future().wait_for(30s), std::future_status::ready);
    // The first call could only report Pending; the same address now gives the finished result,
    // whether it is Done or Failed.
    return downloader.Request(url);
}

// One download setting switched on for the holder's lifetime.
class ScopedDownloadSetting {
public:
    // The end of a holder deletes the value, so two holders of the same name must not be nested:
    // the end of the inner one would switch the setting off for the outer one too.
    explicit ScopedDownloadSetting(std::string name) : m_name(std::move(name)) { Options()->SetDword(m_name, 1); }
    ~ScopedDownloadSetting() { Options()->DeleteValue(m_name); }
    // A copy would delete the value when it goes, while the original still counts on it.
    ScopedDownloadSetting(const ScopedDownloadSetting&) = delete;
    ScopedDownloadSetting& operator=(const ScopedDownloadSetting&) = delete;

private:
    static std::unique_ptr<plat::RegistryKey> Options()
    {
        return plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix\\Options");
    }
    std::string m_name;
};

// A server that takes connections and never answers them.
class SilentServer {
public:
    SilentServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listener, 8); // the kernel completes connections; nobody reads them
        // The port was left at zero, so bind picked a free one; getsockname reads it back, in
        // network byte order.
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_listener); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
};

// The test servers listen on 127.0.0.1, which downloads refuse unless the setting allows it.
class ImageFieldDownload : public ::testing::Test {
protected:
    ScopedDownloadSetting allowLoopback{"DownloadAllowLoopback"};
    ImageFieldHttpServer server;
};

TEST_F(ImageFieldDownload, ArrivesAndIsCached)
{
    const std::vector<uint8_t> png = PngOf(Qt::blue);
    server.Set("/pic.png", {"200 OK", png, {}, 0ms});
    ImageDownloader downloader;
    const ImageDownloader::Result result = Await(downloader, server.Url("/pic.png"));
    ASSERT_EQ(result.status, ImageDownloader::Status::Done) << result.error;
    EXPECT_EQ(*result.bytes, png);

    // No callback is needed here: the result is stored under its address, and the hit count
    // staying at 1 shows that the server was not asked again.
    const ImageDownloader::Result again = downloader.Request(server.Url("/pic.png"));
    EXPECT_EQ(again.status, ImageDownloader::Status::Done);
    EXPECT_EQ(server.Hits("/pic.png"), 1);
}

TEST_F(ImageFieldDownload, RefusesOtherSchemesOversizeBodiesAndSlowServers)
{
    server.Set("/big", {"200 OK", std::vector<uint8_t>(4096, 'x'), {}, 0ms});
    server.Set("/slow", {"200 OK", PngOf(Qt::red), {}, 3000ms});
    server.Set("/away", {"302 Found", {}, "Location: file:///etc/hostname\r\n", 0ms});
    server.Set("/missing", {"404 Not Found", std::vector<uint8_t>{'n', 'o'}, {}, 0ms});
    // Each path breaks one rule: 4096 bytes exceed the limit of 1024, an answer after 3000 ms
    // exceeds 300 ms, the redirect leaves HTTP for a file, and the last one answers 404.
    ImageDownloader::Limits limits;
    limits.maxBytes = 1024;
    limits.timeout = 300ms;
    ImageDownloader downloader(limits);

    // These fail in Request itself and never become Pending, because the scheme is judged before a
    // transfer starts. The last one has no scheme at all.
    for (const char* refused : {"file:///etc/hostname", "gopher://127.0.0.1/x", "dict://127.0.0.1/", "/etc/hostname"}) {
        const ImageDownloader::Result result = downloader.Request(refused);
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << refused;
    }
    // The slow address answers at once and fails once its time is up.
    const ImageDownloader::Result first = downloader.Request(server.Url("/slow"));
    EXPECT_EQ(first.status, ImageDownloader::Status::Pending);
    // The request for the slow path may still be running or may have failed by now; Await copes
    // with both.
    for (const char* path : {"/slow", "/big", "/away", "/missing"}) {
        const ImageDownloader::Result result = Await(downloader, server.Url(path));
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << path;
        // A failed result carries no bytes, not even the body that came with the 404.
        EXPECT_FALSE(result.bytes) << path;
    }
}

TEST_F(ImageFieldDownload, AGoodPictureArrivesWhileOtherHostsHang)
{
    SilentServer silent;
    server.Set("/good.png", {"200 OK", PngOf(Qt::green), {}, 0ms});
    // The callbacks come from the downloader while the test goes on, so the list they share needs
    // the mutex.
    std::mutex mutex;
    std::vector<std::string> finished;
    std::promise<void> goodArrived;
    auto record = [&](std::string name) {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(name));
    };
    // Declared last: stopping it ends the hanging transfers, whose callbacks still record.
    ImageDownloader downloader;
    // The hanging requests go first, so a downloader that took addresses one after another would
    // be stuck behind them. The path is captured by value because the loop variable is gone when
    // the callback runs.
    for (const char* path : {"/hang1", "/hang2", "/hang3"})
        downloader.Request(silent.Url(path), [&record, path] { record(path); });
    downloader.Request(server.Url("/good.png"), [&] {
        record("good");
        goodArrived.set_value();
    });
    // Arrival alone proves little, since the picture could have come after the hanging transfers
    // ran out of time; the order in the list decides.
    ASSERT_EQ(goodArrived.get_future().wait_for(90s), std::future_status::ready);
    // Declared after the downloader and so released before it is destroyed. If the lock were still
    // held then, callbacks of the hanging transfers would wait for it while the downloader waits
    // for them.
    std::lock_guard lock(mutex);
    EXPECT_EQ(finished.front(), "good") << "the picture waited for hanging hosts";
}

// Runs without the fixture, so the loopback setting is off. Hex, decimal, shortened and
// IPv4-mapped spellings all mean the same machine, so the rule has to judge the resolved address
// and not the text.
TEST(ImageFieldDownloadAddresses, ThisMachineIsRefusedInEveryForm)
{
    ImageFieldHttpServer server;
    server.Set("/pic.png", {"200 OK", PngOf(Qt::blue), {}, 0ms});
    // Cuts the scheme and host off the server's address, which leaves a colon and the port to put
    // behind each spelling.
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());
    ImageDownloader::Limits limits;
    limits.timeout = 5s;
    for (const char* host :
         {"127.0.0.1", "0x7f000001", "2130706433", "127.1", "[::ffff:127.0.0.1]", "[::1]", "localhost", "0.0.0.0"}) {
        const ImageDownloader::Result result =
            ImageDownloader::Fetch("http://" + std::string(host) + port + "/pic.png", limits);
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << host;
        // The status alone would not do: a host form on which the server doesn't listen, such as
        // the IPv6 one, would fail to connect anyway. The message shows that the rule stopped it.
        EXPECT_NE(result.error.find("is refused"), std::string::npos) << host << ": " << result.error;
    }
    EXPECT_EQ(server.Hits("/pic.png"), 0);

    // The counter-check: with the setting on, the same picture arrives, so the failures above came
    // from the rule and not from the server.
    const ScopedDownloadSetting allowLoopback("DownloadAllowLoopback");
    EXPECT_EQ(ImageDownloader::Fetch(server.Url("/pic.png"), limits).status, ImageDownloader::Status::Done);
}

TEST_F(ImageFieldDownload, RedirectsAreCheckedWhereTheyLead)
{
    server.Set("/metadata", {"302 Found", {}, "Location: http://169.254.169.254/latest/meta-data/\r\n", 0ms});
    server.Set("/mapped", {"302 Found", {}, "Location: http://[::ffff:169.254.169.254]/\r\n", 0ms});
    server.Set("/intranet", {"302 Found", {}, "Location: http://10.0.0.1/pic.png\r\n", 0ms});
    ImageDownloader::Limits limits;
    limits.timeout = 5s;
    // The intranet target is a private address, which is allowed by default, so it needs this
    // setting to be refused. The other two are link-local and are refused without it.
    const ScopedDownloadSetting refusePrivate("DownloadRefusePrivate");
    for (const char* path : {"/metadata", "/mapped", "/intranet"}) {
        const ImageDownloader::Result result = ImageDownloader::Fetch(server.Url(path), limits);
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << path;
        EXPECT_NE(result.error.find("is refused"), std::string::npos) << path << ": " << result.error;
        // One hit shows that the first hop was made and that the refusal concerns the address it
        // led to.
        EXPECT_EQ(server.Hits(path), 1) << path;
    }
}

TEST(ImageFieldDownloadAddresses, RuleByAddressAndSettings)
{
    struct Case {
        const char* address;
        // The expected answers for three rules: no settings, loopback allowed, and private
        // addresses refused.
        bool byDefault, withLoopback, refusingPrivate;
    };
    const Case cases[] = {
        {"93.184.216.34", true, true, true},
        {"2606:2800:220:1::1", true, true, true},
        {"127.0.0.1", false, true, false},
        {"127.255.0.9", false, true, false},
        {"0.0.0.0", false, true, false},
        {"::1", false, true, false},
        {"::", false, true, false},
        {"::ffff:127.0.0.1", false, true, false},
        {"169.254.169.254", false, false, false},
        {"::ffff:169.254.1.1", false, false, false},
        {"fe80::1", false, false, false},
        {"febf::1", false, false, false},
        {"64:ff9b::a9fe:a9fe", false, false, false},
        {"10.1.2.3", true, true, false},
        {"172.16.0.1", true, true, false},
        {"172.31.255.255", true, true, false},
        {"172.32.0.1", true, true, true},
        {"192.168.1.1", true, true, false},
        {"fd00::1", true, true, false},
        {"::ffff:10.0.0.1", true, true, false},
        // Cloud metadata services on addresses that are not link-local.
        {"fd00:ec2::254", false, true, false},
        {"100.100.100.200", false, true, false},
    };
    for (const Case& c : cases) {
        // Both pointers look at the same zeroed storage, which is large enough for either family.
        sockaddr_storage storage{};
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        if (inet_pton(AF_INET, c.address, &v4->sin_addr) == 1) v4->sin_family = AF_INET;
        else ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1) << c.address;
        // The family is still zero unless the IPv4 parse succeeded. It must be set, since Allows
        // is given only the address and has nothing else to tell the two layouts apart.
        if (v4->sin_family != AF_INET) v6->sin6_family = AF_INET6;
        const auto* address = reinterpret_cast<const sockaddr*>(&storage);
        EXPECT_EQ(DownloadAddressRule{}.Allows(address), c.byDefault) << c.address;
        // The extra parentheses keep the macro from taking the comma inside the braces as one
        // between its arguments.
        EXPECT_EQ((DownloadAddressRule{true, false}.Allows(address)), c.withLoopback) << c.address;
        EXPECT_EQ((DownloadAddressRule{false, true}.Allows(address)), c.refusingPrivate) << c.address;
    }
}

// An environment variable set for the holder's lifetime, then put back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
    {
        // Copied into a string, because the setenv that follows may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was not set before is removed and not left empty, since the two can mean
        // different things to a reader.
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the holder; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// The test server stands in for a proxy named in the environment: a proxy request names
// the whole address, which the server counts as the path. The proxy is on this machine,
// so the loopback setting lets us reach it; the targets are still checked for themselves.
TEST_F(ImageFieldDownload, AProxyDoesNotLetTheRuleBeBypassed)
{
    const ScopedEnvironment proxy("http_proxy", server.Url(""));
    // Replaces any list from the environment the tests run in, which might name these hosts and
    // send them past the proxy.
    const ScopedEnvironment noProxy("no_proxy", "");
    const std::vector<uint8_t> png = PngOf(Qt::blue);
    server.Set("http://10.0.0.1/pic.png", {"200 OK", png, {}, 0ms});
    server.Set("http://10.0.0.1/away", {"302 Found", {}, "Location: http://169.254.169.254/latest/\r\n", 0ms});
    ImageDownloader::Limits limits;
    limits.timeout = 5s;

    // Nothing has to exist at the target: the request goes to the test server, which finds the
    // whole address among its paths.
    const ImageDownloader::Result allowed = ImageDownloader::Fetch("http://10.0.0.1/pic.png", limits);
    ASSERT_EQ(allowed.status, ImageDownloader::Status::Done) << allowed.error;
    EXPECT_EQ(*allowed.bytes, png) << "the picture came through the proxy";

    // The first three are refused as they stand. The last is an allowed target whose answer,
    // passed on by the proxy, redirects to a refused one.
    for (const char* url : {"http://169.254.169.254/latest", "http://[::ffff:169.254.169.254]/latest",
                            "http://[fe80::1]/x", "http://10.0.0.1/away"}) {
        const ImageDownloader::Result result = ImageDownloader::Fetch(url, limits);
        EXPECT_EQ(result.status, ImageDownloader::Status::Failed) << url;
        EXPECT_NE(result.error.find("is refused"), std::string::npos) << url << ": " << result.error;
    }
    // Zero hits show that the proxy was not even asked, so it had no chance to fetch the target
    // for us.
    EXPECT_EQ(server.Hits("http://169.254.169.254/latest"), 0);
    EXPECT_EQ(server.Hits("http://[::ffff:169.254.169.254]/latest"), 0);
    EXPECT_EQ(server.Hits("http://[fe80::1]/x"), 0);
    EXPECT_EQ(server.Hits("http://10.0.0.1/away"), 1);
    // The slash at the end makes this a different path from the one requested directly above, so
    // the count belongs to the redirect alone.
    EXPECT_EQ(server.Hits("http://169.254.169.254/latest/"), 0) << "a redirect's target is checked too";

    const ScopedDownloadSetting refusePrivate("DownloadRefusePrivate");
    const ImageDownloader::Result refused = ImageDownloader::Fetch("http://10.0.0.1/pic.png", limits);
    EXPECT_NE(refused.error.find("is refused"), std::string::npos) << refused.error;
    // The one hit is from the allowed fetch at the start; the refused one added none.
    EXPECT_EQ(server.Hits("http://10.0.0.1/pic.png"), 1);
}

// The addresses of this machine's interfaces other than loopback (a LAN address, say).
std::vector<sockaddr_storage> OwnInterfaceAddresses()
{
    std::vector<sockaddr_storage> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may be listed without an address, so the pointer is checked before its
        // family is read.
        if (!entry->ifa_addr || (entry->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = entry->ifa_addr->sa_family;
        // The list also holds entries of other families, such as link-layer ones, which don't fit
        // the two layouts handled here.
        if (family != AF_INET && family != AF_INET6) continue;
        sockaddr_storage address{};
        // Copies only as much as the family's own structure holds, since the source need not be as
        // large as sockaddr_storage. The copy also outlives the list, which is freed below.
        std::memcpy(&address, entry->ifa_addr, family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
        found.push_back(address);
    }
    ::freeifaddrs(list);
    return found;
}

// Refused before any connection: the server listens on 127.0.0.1 only and nothing is
// ever sent to the interface addresses.
TEST(ImageFieldDownloadAddresses, EveryAddressOfThisMachinesInterfacesIsRefused)
{
    const std::vector<sockaddr_storage> own = OwnInterfaceAddresses();
    if (own.empty()) GTEST_SKIP() << "this machine has no interface but loopback";
    ImageDownloader::Limits limits;
    limits.timeout = 5s;
    for (const sockaddr_storage& storage : own) {
        const auto* address = reinterpret_cast<const sockaddr*>(&storage);
        const std::string text = AddressText(address);
        // Being an address of this machine is what counts here: a LAN address that would pass on
        // another host is refused, and the loopback setting is what allows it.
        EXPECT_FALSE(DownloadAddressRule{}.Allows(address)) << text;
        EXPECT_FALSE((DownloadAddressRule{false, true}.Allows(address))) << text;
        // The loopback setting does not open link-local addresses, so the expectation that follows
        // would not hold for them.
        if (storage.ss_family == AF_INET6 && text.rfind("fe80", 0) == 0) continue; // link-local, refused as such
        EXPECT_TRUE((DownloadAddressRule{true, false}.Allows(address))) << text;
        // An IPv6 address needs brackets in a URL, or its colons would be taken for the start of
        // the port.
        const std::string host = storage.ss_family == AF_INET6 ? "[" + text + "]" : text;
        const ImageDownloader::Result result = ImageDownloader::Fetch("http://" + host + ":9/pic.png", limits);
        // The message is checked because a connection that simply failed would give the same
        // status.
        EXPECT_NE(result.error.find("is refused"), std::string::npos) << text << ": " << result.error;
    }
}

// A document whose field value for every record is the test's bytes.
class ValueDocument : public TestDocument {
public:
    // Record and field are ignored. An empty value is a success with a null pointer and size 0;
    // otherwise the caller gets its own copy from the task allocator.
    HRESULT GetFieldBinary(IUnknown*, LONG, void** data, LONG* size) override
    {
        if (!data) return E_FAIL;
        *data = nullptr;
        if (size) *size = 0;
        if (value.empty()) return S_OK;
        *data = plat::TaskMemAlloc(value.size());
        std::memcpy(*data, value.data(), value.size());
        if (size) *size = static_cast<LONG>(value.size());
        return S_OK;
    }
    std::vector<uint8_t> value;
};

class ImageFieldDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Attach takes over the reference the new object starts with and adds none, so the
        // document goes when the fixture lets go of it.
        document = plat::ComPtr<ValueDocument>::Attach(new ValueDocument());
        field = NewObject<CVlxImageFieldCo>();
        field->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{10, 10, 50, 40};
        field->SetRect(&area);
        const LONG block[4] = {1, 0, 0xFFFFFF, 0}; // stretched, path only
        field->SetImageFieldData(block);
    }

    // The colour in the middle of the field after drawing it into a white image.
    QRgb DrawnCentre()
    {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the device context before the image is read, so that the
            // drawing is complete.
            auto dc = plat::DeviceContext::ForImage(&image);
            EXPECT_EQ(field->Draw(dc.get(), nullptr, 0, 0), S_OK);
        }
        // The field spans 10 to 50 and 10 to 40, so its middle is (30, 25). The mask drops the
        // alpha byte; a white result means that no picture was painted there.
        return image.pixel(30, 25) & 0xFFFFFF;
    }

    ScopedDownloadSetting allowLoopback{"DownloadAllowLoopback"};
    ImageFieldHttpServer server;
    plat::ComPtr<ValueDocument> document;
    // Declared after the document, so the field is destroyed first and never outlives the document
    // it was given.
    plat::ComPtr<CVlxImageFieldCo> field;
};

TEST_F(ImageFieldDrawing, AddressIsFetchedInFillInModeOnlyAndShownOnceArrived)
{
    // Without the image component a field could show no picture at all; checking it first gives a
    // clear reason for a failure.
    plat::ComPtr<IQorImage> probe;
    ASSERT_EQ(CreateImageComponent(probe.Put()), S_OK);
    server.Set("/field.png", {"200 OK", PngOf(Qt::blue), {}, 0ms});
    const std::string url = server.Url("/field.png");
    document->value = ImageFieldValue{url, {}}.Compose(false);

    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu);
    EXPECT_EQ(server.Hits("/field.png"), 0) << "design mode fetches nothing";

    document->workingMode = 1;
    // This first drawing in fill-in mode starts the download and returns with the field still
    // white.
    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu) << "painting does not wait for the picture";
    // The field uses the shared downloader, so waiting on that one joins the request the drawing
    // started. The single hit below covers both drawings and this wait.
    ASSERT_EQ(Await(ImageDownloader::Shared(), url).status, ImageDownloader::Status::Done);
    EXPECT_EQ(DrawnCentre(), 0x0000FFu);
    EXPECT_EQ(server.Hits("/field.png"), 1);
}

TEST_F(ImageFieldDrawing, StoredPictureIsDrawnFromTheTaggedValue)
{
    plat::ComPtr<IQorImage> probe;
    ASSERT_EQ(CreateImageComponent(probe.Put()), S_OK);
    // Differs from the block in SetUp only in its last number, 1 in place of 0, which goes with
    // values that carry the picture's bytes.
    const LONG block[4] = {1, 0, 0xFFFFFF, 1};
    field->SetImageFieldData(block);
    document->workingMode = 1;
    // No file of this name is provided, so the green can only come from the bytes in the value.
    document->value = ImageFieldValue{"gone.png", PngOf(Qt::green)}.Compose(true);
    EXPECT_EQ(DrawnCentre(), 0x00FF00u);

    document->value = ImageFieldValue{"gone.png", {1, 2, 3}}.Compose(true); // bytes that do not decode
    EXPECT_EQ(DrawnCentre(), 0xFFFFFFu);
}

TEST_F(ImageFieldDrawing, PathsShowOnlyRasterPicturesFromRegularFiles)
{
    plat::ComPtr<IQorImage> probe;
    ASSERT_EQ(CreateImageComponent(probe.Put()), S_OK);
    const std::string dir = vlxtest::MakeTempDir();
    const std::string png = dir + "/blue.png";
    const std::vector<uint8_t> blue = PngOf(Qt::blue);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the field reads it.
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(blue.data()), blue.size());
    const std::string svg = dir + "/picture.svg";
    // The SVG refers to the blue picture, so if it were rendered the middle would turn blue and
    // give it away.
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
                          "<image width='8' height='8' href='file://"
                       << png << "'/></svg>";
    document->workingMode = 1;

    // The counter-check: a plain path to the PNG is drawn, so white below means the path was
    // turned down.
    document->value = ImageFieldValue{png, {}}.Compose(false);
    EXPECT_EQ(DrawnCentre(), 0x0000FFu);

    const FifoWithoutWriter fifo;
    // Opening a FIFO that has no writer would block the drawing, and standard input could do the
    // same, so each drawing must also finish promptly.
    for (const std::string& path : {svg, "file://" + svg, fifo.Path(), std::string("/dev/stdin")}) {
        document->value = ImageFieldValue{path, {}}.Compose(false);
        // Starts black, so a drawing that never ran can't pass for the expected white.
        QRgb centre = 0;
        ASSERT_TRUE(fifo.FinishesPromptly([&] { centre = DrawnCentre(); })) << path;
        EXPECT_EQ(centre, 0xFFFFFFu) << path;
    }
}

// Answers one GET on 127.0.0.2 (loopback, but none of the names always kept from proxies)
// with body, then stops.
class OneShotServer {
public:
    explicit OneShotServer(std::vector<uint8_t> body)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(0x7F000002);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, once the listener and port are set, because the thread uses the object
        // through this.
        m_thread = std::thread([this, body = std::move(body)] {
            pollfd entry{m_listener, POLLIN, 0};
            // Gives up after 10 seconds without a connection, so the join in the destructor ends
            // even if the test never gets as far as connecting.
            if (::poll(&entry, 1, 10000) <= 0) return;
            const int client = ::accept(m_listener, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            // Reads to the blank line that ends the headers, however many pieces they come in.
            // Closing with unread data could reset the connection before the client has the
            // answer.
            for (ssize_t got; request.find("\r\n\r\n") == std::string::npos &&
                              (got = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
                request.append(buffer, size_t(got));
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                     "\r\nConnection: close\r\n\r\n";
            ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
            ::send(client, body.data(), body.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~OneShotServer()
    {
        // The thread still uses the listener, so it has to finish before the descriptor is closed.
        m_thread.join();
        ::close(m_listener);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.2:" + std::to_string(m_port) + path; }

private:
    int m_listener = -1;
    uint16_t m_port = 0;
    std::thread m_thread;
};

// A caching proxy on this machine is common: its connection is made even though this
// machine's own addresses are refused, while the targets are still checked for themselves
// and the user's no_proxy list still sends its hosts past the proxy.
TEST(ImageFieldDownloadProxy, AProxyOnThisMachineIsUsedAndNoProxyIsKept)
{
    ImageFieldHttpServer proxy; // a proxied request names the whole address, counted as the path
    const std::vector<uint8_t> png = PngOf(Qt::blue);
    proxy.Set("http://10.0.0.1/pic.png", {"200 OK", png, {}, 0ms});
    const ScopedEnvironment httpProxy("http_proxy", proxy.Url(""));
    const ScopedEnvironment noProxy("no_proxy", "127.0.0.2");
    ImageDownloader::Limits limits;
    limits.timeout = 5s;

    const ImageDownloader::Result through = ImageDownloader::Fetch("http://10.0.0.1/pic.png", limits);
    ASSERT_EQ(through.status, ImageDownloader::Status::Done) << through.error;
    EXPECT_EQ(*through.bytes, png);
    // This host is not on the no_proxy list, so it would go through the proxy; it is refused as a
    // target before the proxy sees it.
    const ImageDownloader::Result own = ImageDownloader::Fetch("http://127.0.0.3/pic.png", limits);
    EXPECT_NE(own.error.find("is refused"), std::string::npos) << own.error;
    EXPECT_EQ(proxy.Hits("http://127.0.0.3/pic.png"), 0);

    // The host on the no_proxy list is reached directly, and it is an address of this machine, so
    // from here on the setting is needed.
    const ScopedDownloadSetting allowLoopback("DownloadAllowLoopback");
    // Green where the proxy serves blue, so the bytes tell which of the two servers answered.
    const std::vector<uint8_t> direct = PngOf(Qt::green);
    OneShotServer host(direct);
    const ImageDownloader::Result past = ImageDownloader::Fetch(host.Url("/pic.png"), limits);
    ASSERT_EQ(past.status, ImageDownloader::Status::Done) << past.error;
    EXPECT_EQ(*past.bytes, direct);
    EXPECT_EQ(proxy.Hits(host.Url("/pic.png")), 0);
}

} // namespace
