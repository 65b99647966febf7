#pragma once
// Which hosts picture downloads may connect to. A document must not turn the program
// into a client of this machine's own services or of the cloud metadata services, so
// loopback addresses, the addresses of every interface of this machine, the metadata
// services' well-known addresses (fd00:ec2::254, 100.100.100.200) and link-local addresses
// are refused; private networks are allowed, for intranet picture servers. The check runs
// on every address the target's name resolves to before each request (a proxy connects
// for us, so its own address says nothing of the target), and again on the address
// actually connected to, on every redirect.
//
// Two settings under "SOFTWARE\Karvatek Inc\Vellumix\Options" (DWORD, nonzero = on):
//   DownloadAllowLoopback: this machine's own addresses (and the metadata services') are allowed too;
//   DownloadRefusePrivate: private network addresses are refused as well.

#include <string>

struct sockaddr;

struct DownloadAddressRule {
    bool allowLoopback = false;
    bool refusePrivate = false;

    // The rule the user's settings give.
    static DownloadAddressRule FromSettings();

    bool Allows(const sockaddr* address) const;
};

// The address as text ("127.0.0.1", "::1"), for messages.
std::string AddressText(const sockaddr* address);
