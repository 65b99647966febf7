#include "objects/ImageDownloaderAddresses.h"

#include "platform/registry/Registry.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstdint>
#include <cstring>

namespace {

enum class Reach { Public, Private, ThisMachine, LinkLocal };

// Cloud metadata services that answer on addresses which are not link-local: they hand out
// the machine's credentials, so they count as this machine.
bool IsMetadataV4(uint32_t a)
{
    return a == 0x646464C8u; // 100.100.100.200
}

Reach ReachOfV4(uint32_t a)
{
    const uint32_t first = a >> 24;
    // 0.0.0.0/8 connects to this machine as 127/8 does.
    if (first == 127 || first == 0 || IsMetadataV4(a)) return Reach::ThisMachine;
    if ((a & 0xFFFF0000u) == 0xA9FE0000u) return Reach::LinkLocal; // 169.254/16
    if (first == 10 || (a & 0xFFF00000u) == 0xAC100000u || (a & 0xFFFF0000u) == 0xC0A80000u)
        return Reach::Private; // 10/8, 172.16/12, 192.168/16
    return Reach::Public;
}

uint32_t V4At(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// ::/96 (with :: and ::1), ::ffff:0:0/96 and 64:ff9b::/96 carry an IPv4 address.
bool CarriesV4(const uint8_t (&b)[16])
{
    static constexpr uint8_t kZero[12] = {};
    static constexpr uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    static constexpr uint8_t kNat64[12] = {0, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0};
    return std::memcmp(b, kZero, 12) == 0 || std::memcmp(b, kMapped, 12) == 0 || std::memcmp(b, kNat64, 12) == 0;
}

Reach ReachOfV6(const uint8_t (&b)[16])
{
    static constexpr uint8_t kMetadata[16] = {0xFD, 0, 0x0E, 0xC2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x54};
    if (CarriesV4(b)) return ReachOfV4(V4At(b + 12));
    if (std::memcmp(b, kMetadata, 16) == 0) return Reach::ThisMachine;  // fd00:ec2::254
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return Reach::LinkLocal; // fe80::/10
    if ((b[0] & 0xFE) == 0xFC) return Reach::Private;                   // fc00::/7
    return Reach::Public;
}

// Whether one of this machine's interfaces has the address (IPv4 in host order, or the 16
// bytes of an IPv6 address). Read afresh for every check: interfaces come and go.
bool IsInterfaceAddress(int family, uint32_t v4, const uint8_t* v6)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        const sockaddr* address = entry->ifa_addr;
        if (!address || address->sa_family != family) continue;
        if (family == AF_INET) found = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) == v4;
        else found = std::memcmp(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, v6, 16) == 0;
    }
    ::freeifaddrs(list);
    return found;
}

// Public and private addresses are allowed unless they turn out to be this machine's.
bool Reachable(Reach reach) { return reach == Reach::Public || reach == Reach::Private; }

bool SettingOn(const plat::RegistryKey* options, const char* name)
{
    const auto value = options ? options->GetDword(name) : std::nullopt;
    return value && *value != 0;
}

} // namespace

DownloadAddressRule DownloadAddressRule::FromSettings()
{
    const auto options = plat::RegistryKey::Open(plat::Hive::CurrentUser, plat::kOptionsKey);
    return {SettingOn(options.get(), "DownloadAllowLoopback"), SettingOn(options.get(), "DownloadRefusePrivate")};
}

bool DownloadAddressRule::Allows(const sockaddr* address) const
{
    if (!address) return false;
    Reach reach;
    if (address->sa_family == AF_INET) {
        const uint32_t v4 = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        reach = ReachOfV4(v4);
        if (Reachable(reach) && IsInterfaceAddress(AF_INET, v4, nullptr)) reach = Reach::ThisMachine;
    } else if (address->sa_family == AF_INET6) {
        uint8_t bytes[16];
        std::memcpy(bytes, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, sizeof bytes);
        reach = ReachOfV6(bytes);
        // Any address of this machine, its LAN addresses too, reaches its own services.
        if (Reachable(reach) && (CarriesV4(bytes) ? IsInterfaceAddress(AF_INET, V4At(bytes + 12), nullptr)
                                                  : IsInterfaceAddress(AF_INET6, 0, bytes)))
            reach = Reach::ThisMachine;
    } else {
        return false;
    }
    switch (reach) {
    case Reach::Public: return true;
    case Reach::Private: return !refusePrivate;
    case Reach::ThisMachine: return allowLoopback;
    case Reach::LinkLocal: return false;
    }
    return false;
}

std::string AddressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = "?";
    if (address && address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address && address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}
