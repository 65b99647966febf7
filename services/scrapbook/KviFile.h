#pragma once
// The scrapbook export file (".kvi"): "KVIFILE" and a zero byte, the version 0x10000, the
// numbers of scrapbooks and of scraps, then per scrapbook its name, its scrap count and
// per scrap its name and the scrap file's bytes (all little-endian, names without a
// terminating zero, each preceded by its int32 length).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class ByteStream;
namespace com {
class LastError;
}
} // namespace plat

inline constexpr char kKviSignature[8] = {'K', 'V', 'I', 'F', 'I', 'L', 'E', '\0'};
inline constexpr int32_t kKviVersion = 0x10000;

struct KviScrapbook {
    std::string name;
    std::vector<std::string> scraps;
};

// Progress of either direction: the text "scrapbook: scrap" before each scrap, a step after.
struct KviProgress {
    std::function<void(const std::string&)> text = [](const std::string&) {};
    std::function<void()> step = [] {};
};

// Writes the scrapbooks' scrap files under root (ending in "/") into target: streamed into
// a temporary file beside it, which replaces target only when complete, after checking the
// room for it (CheckFreeDiskSpace shows its message). A scrap file that cannot be read is
// written with length 0. false when nothing was written.
bool WriteKviFile(const std::string& root, const std::vector<KviScrapbook>& books, const std::string& target,
                  const KviProgress& progress);

enum class KviAnswer { Yes, No, YesToAll, NoToAll, Cancel };
// Why a scrapbook's scraps were read past: its name is not one safe file name, or its folder
// is a link (which could lead out of the root) or cannot be made.
enum class KviRefusal { UnsafeName, NotAFolder };

struct KviImportUi : KviProgress {
    // Opens the progress display for that many scraps; false when it cannot.
    std::function<bool(int32_t scraps)> begin = [](int32_t) { return true; };
    // Whether to replace an existing scrap (scrap, scrapbook).
    std::function<KviAnswer(const std::string&, const std::string&)> ask = [](const std::string&, const std::string&) {
        return KviAnswer::No;
    };
    // A scrapbook that writes nothing, and why.
    std::function<void(const std::string&, KviRefusal)> refuse = [](const std::string&, KviRefusal) {};
};

// Reads an export file into folders and scrap files under root (ending in "/"). A record
// whose name is not one safe file name is read past and writes nothing; every count and
// length is checked against the bytes left, and a cut or damaged file stops there, keeping
// what was written (the reason goes to error). false when the bytes are not an export file
// (or the progress display cannot open); true when it was read, also when cancelled.
bool ReadKviFile(plat::ByteStream& input, const std::string& root, const KviImportUi& ui, plat::com::LastError& error);
