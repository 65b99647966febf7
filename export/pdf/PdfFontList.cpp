#include "export/pdf/PdfFontList.h"

#include "platform/gdi/FontEnumeration.h"

namespace pdf {

bool PdfFontList::IsInstalled(const std::string& face)
{
    const auto known = m_installed.find(face);
    if (known != m_installed.end()) return known->second;
    bool found = false;
    if (!face.empty())
        plat::EnumFontFamilies(nullptr, face.c_str(), [&found](const plat::LogFont&, const plat::NewTextMetric&, int) {
            found = true;
            return false;
        });
    m_installed.emplace(face, found);
    return found;
}

int PdfFontList::Use(const std::string& requested, bool bold, bool italic)
{
    const std::string face = IsInstalled(requested) ? requested : "Arial";
    for (size_t i = 0; i < m_entries.size(); ++i) {
        FontListEntry& e = m_entries[i];
        if (e.face == face && e.bold == bold && e.italic == italic) {
            e.usedOnPage = true;
            return static_cast<int>(i);
        }
    }
    m_entries.push_back({face, bold, italic, -1, true});
    return static_cast<int>(m_entries.size() - 1);
}

void PdfFontList::Clear()
{
    m_entries.clear();
    m_installed.clear();
}

} // namespace pdf
