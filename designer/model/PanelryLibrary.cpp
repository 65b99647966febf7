/*
 * Opens the resource library at run time and wraps its five entry points, so that callers get
 * strings, spans, pixmaps and cursors instead of raw calls. Load comes first, and the other
 * methods then go through the function pointers it looked up. Menus, accelerators and tool bars
 * are passed on as the library's own pointers, so they must not be used after this object is
 * destroyed. Strings and pixmaps are returned by value, while cursors stay owned by this object.
 */
#include "designer/model/PanelryLibrary.h"

#include "common/ResourceStrings.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <dlfcn.h>
#include <filesystem>

PanelryLibrary::~PanelryLibrary()
{
    // Callers of Cursor share these handles and must neither destroy them nor use them after this
    // point.
    for (const auto& [id, cursor] : m_cursors) plat::DestroyCursor(cursor);
    if (m_handle) dlclose(m_handle);
}

std::string PanelryLibrary::LibraryPath()
{
    const std::string resources = ResourceLibraryPath();
    if (resources.empty()) return {};
    return (std::filesystem::path(resources).parent_path() / PANELRY_LIBRARY_FILE).string();
}

bool PanelryLibrary::Load()
{
    // A repeated call opens nothing, so the single dlclose in the destructor matches the single
    // dlopen kept.
    if (m_handle) return true;
    const std::string path = LibraryPath();
    if (path.empty()) return false;
    // RTLD_NOW makes a library with unresolved functions fail here and not at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    m_loadString = reinterpret_cast<PanelryLoadStringFn>(dlsym(handle, PANELRY_ENTRY_LOAD_STRING));
    m_getMenu = reinterpret_cast<PanelryGetMenuFn>(dlsym(handle, PANELRY_ENTRY_GET_MENU));
    m_getAccelerators = reinterpret_cast<PanelryGetAcceleratorsFn>(dlsym(handle, PANELRY_ENTRY_GET_ACCELERATORS));
    m_getToolBar = reinterpret_cast<PanelryGetToolBarFn>(dlsym(handle, PANELRY_ENTRY_GET_TOOL_BAR));
    m_getPicture = reinterpret_cast<PanelryGetPictureFn>(dlsym(handle, PANELRY_ENTRY_GET_PICTURE));
    if (!m_loadString || !m_getMenu || !m_getAccelerators || !m_getToolBar || !m_getPicture) {
        dlclose(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

std::string PanelryLibrary::String(unsigned id) const
{
    if (!m_loadString) return {};
    // The first call has no buffer and only asks for the length.
    const int length = m_loadString(id, nullptr, 0);
    if (length <= 0) return {};
    // One more character leaves room for the terminator: a length of 5 gives a buffer of 6, which
    // is then cut to the count the second call returns.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(m_loadString(id, text.data(), static_cast<unsigned>(text.size()))));
    return text;
}

std::span<const PanelryMenuItem> PanelryLibrary::Menu(unsigned id) const
{
    unsigned count = 0;
    const PanelryMenuItem* items = m_getMenu ? m_getMenu(id, &count) : nullptr;
    return items ? std::span(items, count) : std::span<const PanelryMenuItem>();
}

std::span<const PanelryAccelerator> PanelryLibrary::Accelerators(unsigned id) const
{
    unsigned count = 0;
    const PanelryAccelerator* table = m_getAccelerators ? m_getAccelerators(id, &count) : nullptr;
    return table ? std::span(table, count) : std::span<const PanelryAccelerator>();
}

const PanelryToolBar* PanelryLibrary::ToolBar(unsigned id) const { return m_getToolBar ? m_getToolBar(id) : nullptr; }

QPixmap PanelryLibrary::Picture(unsigned kind, unsigned id) const
{
    PanelryPicture picture{};
    if (!m_getPicture || !m_getPicture(kind, id, &picture)) return {};
    QImage image = QImage::fromData(picture.png, static_cast<int>(picture.size), "PNG");
    if (image.isNull()) return {};
    if (picture.colorKey != PANELRY_NO_COLOR_KEY) {
        // The key holds red in its lowest byte: 0x00C08040 gives red 0x40, green 0x80 and blue
        // 0xC0.
        const QColor key(picture.colorKey & 0xFF, (picture.colorKey >> 8) & 0xFF, (picture.colorKey >> 16) & 0xFF);
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setMask(pixmap.createMaskFromColor(key, Qt::MaskInColor));
        return pixmap;
    }
    return QPixmap::fromImage(image);
}

plat::HCURSOR PanelryLibrary::Cursor(unsigned id) const
{
    // A cursor is kept only once its picture was found and decoded, so an id that failed is tried
    // again at the next call.
    if (const auto kept = m_cursors.find(id); kept != m_cursors.end()) return kept->second;
    PanelryPicture picture{};
    // This call is for the hot spot, which the pixmap from Picture does not carry.
    if (!m_getPicture || !m_getPicture(PANELRY_CURSOR, id, &picture)) return nullptr;
    const QPixmap pixmap = Picture(PANELRY_CURSOR, id);
    if (pixmap.isNull()) return nullptr;
    const plat::HCURSOR cursor = plat::CreateCursorFrom(QCursor(pixmap, picture.hotX, picture.hotY));
    m_cursors.emplace(id, cursor);
    return cursor;
}
