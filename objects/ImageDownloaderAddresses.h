#pragma once
// Which hosts picture downloads may connect to. A document must not turn the program
// into a client of this machine's own services or of the link-local metadata services,
// so loopback and link-local addresses are refused; private networks are allowed, for
// intranet picture servers. The check runs on the address actually connected to, after
// name resolution and on every redirect.
//
// Two settings under "SOFTWARE\Karvatek Inc\Vellumix\Options" (DWORD, nonzero = on):
//   DownloadAllowLoopback: this machine's own addresses are allowed too;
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
