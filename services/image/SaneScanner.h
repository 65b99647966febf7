#pragma once
// Scanning through SANE: the scanners the system offers, and one page scanned from one
// of them into a picture. A session holds the SANE library open for its lifetime.

#include <QImage>

#include <string>
#include <vector>

class SaneScanner {
public:
    SaneScanner();
    ~SaneScanner();
    SaneScanner(const SaneScanner&) = delete;
    SaneScanner& operator=(const SaneScanner&) = delete;

    // The device names of the scanners present (empty when SANE is not usable).
    std::vector<std::string> Devices() const;
    bool HasDevices() const { return !Devices().empty(); }
    // Whether any scanner is present, remembered while SANE's list of backends stays the
    // same: listing devices can take seconds where network backends are set up.
    static bool Available();

    // One page from device, at the device's resolution (recorded in the picture); a null
    // image when the scan fails or is refused.
    QImage Scan(const std::string& device) const;

private:
    bool m_initialised = false;
};
