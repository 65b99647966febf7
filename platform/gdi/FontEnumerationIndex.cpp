#include "platform/gdi/FontEnumerationIndex.h"

#include "platform/gdi/CompatibleFaces.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiTypes.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace plat {

namespace {

std::atomic<uint64_t> g_fontGeneration{0};

// The font database belongs to the application: a new one starts a new generation and is
// watched for its own changes (application fonts added or removed).
void WatchApplicationFonts()
{
    static std::mutex mutex;
    static QPointer<QGuiApplication> watched;
    QGuiApplication* app = qGuiApp;
    const std::lock_guard lock(mutex);
    if (!app || watched == app) return;
    watched = app;
    ++g_fontGeneration;
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { ++g_fontGeneration; });
}

// The family part of "Family [Foundry]", as the font database reads such a name.
QString FamilyPart(const QString& name)
{
    const qsizetype open = name.indexOf(u'[');
    const qsizetype close = name.lastIndexOf(u']');
    if (open < 0 || close < open) return name;
    return name.left(open > 0 && name[open - 1] == u' ' ? open - 1 : open);
}

int FontTypeOf(const QString& family)
{
    return QFontDatabase::isScalable(family) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
}

} // namespace

uint64_t FontDatabaseGeneration()
{
    WatchApplicationFonts();
    return g_fontGeneration.load();
}

FontNameIndex::FontNameIndex()
{
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        // A family made by several foundries is listed once for each, as "Family [Foundry]";
        // its plain name stands for the first.
        const QString key = FamilyPart(family).toCaseFolded();
        if (!m_families.contains(key)) m_families.insert(key, m_faces.size());
        m_faces.push_back({family.toStdString(), family, 0});
    }
    std::vector<IndexedFace> compatible;
    for (const CompatibleFace& c : kCompatibleFaces) {
        const auto installed = m_families.constFind(QString::fromLatin1(c.family).toCaseFolded());
        if (installed == m_families.constEnd()) continue;
        const QString key = QString::fromLatin1(c.face).toCaseFolded();
        if (c.listed) {
            m_compatible.insert(key, compatible.size());
            compatible.push_back({c.face, m_faces[*installed].family, 0});
        } else {
            m_unlisted.insert(key, {c.face, m_faces[*installed].family, 0});
        }
    }
    // The compatible names come first in a listing.
    for (auto it = m_families.begin(); it != m_families.end(); ++it) *it += compatible.size();
    m_faces.insert(m_faces.begin(), compatible.begin(), compatible.end());
    for (IndexedFace& face : m_faces) face.fontType = FontTypeOf(face.family);
    for (IndexedFace& face : m_unlisted) face.fontType = FontTypeOf(face.family);
}

std::shared_ptr<const FontNameIndex> FontNameIndex::Current()
{
    static std::mutex mutex;
    static std::shared_ptr<const FontNameIndex> current;
    static uint64_t readUnder = 0;
    const uint64_t generation = FontDatabaseGeneration();
    {
        const std::lock_guard lock(mutex);
        if (current && readUnder == generation) return current;
    }
    // Read unlocked: the font database takes its own lock, which it holds while it announces
    // a change.
    auto index = std::make_shared<const FontNameIndex>();
    const std::lock_guard lock(mutex);
    // An index read while the fonts changed belongs to neither generation.
    if (FontDatabaseGeneration() == generation) {
        current = index;
        readUnder = generation;
    }
    return index;
}

const IndexedFace* FontNameIndex::Find(std::string_view name) const
{
    const QString asked = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (const auto found = m_compatible.constFind(asked.toCaseFolded()); found != m_compatible.constEnd())
        return &m_faces[*found];
    if (const auto found = m_unlisted.constFind(asked.toCaseFolded()); found != m_unlisted.constEnd())
        return &*found;
    if (const auto found = m_families.constFind(FamilyPart(asked).toCaseFolded()); found != m_families.constEnd())
        return &m_faces[*found];
    return nullptr;
}

} // namespace plat
