// The designer's options: read once at start-up, written back once at exit.
#include "designer/shell/CGlobal.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "platform/core/Locale.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Reads and writes values under the options key. When the key could not be opened, reads give
// their fallbacks and writes do nothing, so callers need no check of their own. LoadOptions only
// opens the key, while SaveOptions creates it if needed.
class Profile {
public:
    explicit Profile(bool create)
        : m_key(create ? plat::RegistryKey::Create(plat::Hive::CurrentUser, plat::kOptionsKey)
                       : plat::RegistryKey::Open(plat::Hive::CurrentUser, plat::kOptionsKey))
    {
    }
    // Values are stored as unsigned 32-bit numbers and cast back here, so negative ones survive:
    // -5 is kept as 0xFFFFFFFB and read as -5.
    int Int(const char* name, int fallback) const
    {
        const auto value = m_key ? m_key->GetDword(name) : std::nullopt;
        return value ? static_cast<int>(*value) : fallback;
    }
    // The fallback stands in only for a missing value. A stored empty string comes back empty,
    // which is why LoadOptions tests its folders for emptiness afterwards.
    std::string String(const char* name, const std::string& fallback) const
    {
        const auto value = m_key ? m_key->GetString(name) : std::nullopt;
        return value ? *value : fallback;
    }
    void SetInt(const char* name, int value)
    {
        if (m_key) m_key->SetDword(name, static_cast<uint32_t>(value));
    }
    void SetString(const char* name, const std::string& value)
    {
        if (m_key) m_key->SetString(name, value);
    }

private:
    std::unique_ptr<plat::RegistryKey> m_key;
};

// Templates and scrapbooks a user makes live in the user's data folder.
std::string UserDataFolder(const char* name)
{
    // If Qt names no data folder, the usual one under the home folder is used, giving
    // "~/.local/share/Vellumix/Templates" for "Templates". The folder is only named here, not
    // created.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (data.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : data).toStdString() + "/Vellumix/" +
           name;
}

// The templates shipped beside the program, else the user's own template folder, made
// here so that the first template can be saved into it.
std::string DefaultTemplateFolder(const std::string& programFolder)
{
    const std::string shipped = programFolder + "/TEMPLATE";
    if (QFileInfo(QString::fromStdString(shipped)).isDir()) return shipped;
    const std::string own = UserDataFolder("Templates");
    // Creates missing parent folders too, and is harmless when the folder already exists.
    QDir().mkpath(QString::fromStdString(own));
    return own;
}

// Forms are the user's own documents; the program's folder is no place for them.
std::string DefaultDocumentFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, so it is checked and the home folder
    // used instead.
    return (QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString();
}

} // namespace

// Spreads the stored options over m_core, m_global and the application's own members. Run it after
// those two are set up: without them their options are skipped, though the rest still load.
void CVellumixApp::LoadOptions()
{
    m_recentFiles.Load();
    const Profile profile(false);
    const std::string folder = m_global ? m_global->ProgramFolder() : std::string();
    if (m_core) {
        m_core->SetQuickEdit(profile.Int("QuickEdit", 1));
        m_core->SetMeasureLine(profile.Int("MeasureLine", 1));
        m_core->SetQuickView(profile.Int("QuickView", 0));
        m_core->SetHighlightFillAreas(profile.Int("HilightFillAreas", 1));
        m_core->SetShowBackground(profile.Int("ShowBackground", 1));
        // A COLORREF holds blue, green and red from the high byte down, so 0x80FFFF is a light
        // yellow.
        m_core->SetHighlightColor(static_cast<COLORREF>(profile.Int("HilightColor", 0x80FFFF)));
        std::string templates = profile.String("TemplateLocation", "");
        // Empty counts as not set, because SaveOptions stores an empty string when m_core has no
        // template location.
        if (templates.empty()) templates = DefaultTemplateFolder(folder);
        m_core->SetTemplateLocation(templates.c_str());
    }
    m_documentFolder = profile.String("Vellumix Document Location", "");
    if (m_documentFolder.empty()) m_documentFolder = DefaultDocumentFolder();
    m_scrapBarWidth = profile.Int("ScrapBarWidth", 2);
    // A width outside 1 to 4 goes back to 2 rather than to the nearest limit: a stored 9 gives 2,
    // not 4.
    if (m_scrapBarWidth < 1 || m_scrapBarWidth > 4) m_scrapBarWidth = 2;
    m_currentScrapLib = profile.String("CurrentScrapLib", "");
    // The scrapbook folder is kept under the product key, not with the other options, and
    // SaveOptions writes it back there.
    if (const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, plat::kProductKey))
        if (const auto scrapbook = key->GetString("Scrapbook")) m_scrapbookFolder = *scrapbook;
    // Without a folder the scrapbook collection cannot start and New Scrapbook does nothing.
    if (m_scrapbookFolder.empty()) m_scrapbookFolder = UserDataFolder("Scrapbook");
    // Any stored value other than 0 becomes 1, so m_dragMode holds just these two.
    m_dragMode = profile.Int("DragMode", 0) ? 1 : 0;
    // The low word of the locale is its language identifier, and 1033 (0x0409) is US English. It
    // defaults to 64, all others to 50; a stored distance overrides either.
    const int snapDefault = (plat::SystemLocale() & 0xFFFF) == 1033 ? 64 : 50;
    if (m_core) m_core->SetGuideSnapDistance(profile.Int("GuideLineSnapSpace", snapDefault));
    m_crGuideLine = static_cast<COLORREF>(profile.Int("GuideLineColor", 0xFFC080));
    if (m_core) {
        m_core->SetShrinkToFit(profile.Int("ShrinkToFit", 0));
        m_core->SetPrintTune(profile.Int("PrintTuneXOffset", 0), profile.Int("PrintTuneYOffset", 0),
                             profile.Int("PrintTuneZoom", 1000));
    }
    if (m_global) m_global->SetFlatToolBars(profile.Int("FlatToolBars", 1));
    // Set last, as SaveOptions writes nothing until it is true.
    m_optionsLoaded = true;
}

// Writes back what LoadOptions read, under the same value names. A name changed in only one of the
// two would lose that setting at the next start.
void CVellumixApp::SaveOptions()
{
    // A start-up that ended before the options were read must not replace them by defaults.
    if (!m_core || !m_optionsLoaded) return;
    Profile profile(true);
    profile.SetInt("QuickEdit", m_core->GetQuickEdit());
    profile.SetInt("MeasureLine", m_core->GetMeasureLine());
    profile.SetInt("QuickView", m_core->GetQuickView());
    profile.SetInt("HilightFillAreas", m_core->GetHighlightFillAreas());
    profile.SetInt("ShowBackground", m_core->GetShowBackground());
    COLORREF highlight = 0;
    // The colour comes back through the pointer, so highlight starts at 0 to have a defined value
    // in any case.
    m_core->GetHighlightColor(&highlight);
    profile.SetInt("HilightColor", static_cast<int>(highlight));
    const char* templates = m_core->GetTemplateLocation();
    profile.SetString("TemplateLocation", templates ? templates : "");
    profile.SetString("Vellumix Document Location", m_documentFolder);
    profile.SetInt("ScrapBarWidth", m_scrapBarWidth);
    profile.SetString("CurrentScrapLib", m_currentScrapLib);
    if (const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, plat::kProductKey))
        key->SetString("Scrapbook", m_scrapbookFolder);
    profile.SetInt("DragMode", m_dragMode);
    profile.SetInt("GuideLineSnapSpace", m_core->GetGuideSnapDistance());
    profile.SetInt("GuideLineColor", static_cast<int>(m_crGuideLine));
    profile.SetInt("ShrinkToFit", m_core->GetShrinkToFit());
    // These starting values match the fallbacks in LoadOptions, so a value the call leaves alone
    // is stored as its default.
    LONG x = 0, y = 0, zoom = 1000;
    m_core->GetPrintTune(&x, &y, &zoom);
    profile.SetInt("PrintTuneXOffset", x);
    profile.SetInt("PrintTuneYOffset", y);
    profile.SetInt("PrintTuneZoom", zoom);
    // Without m_global the stored value is left as it was rather than overwritten with a default.
    if (m_global) profile.SetInt("FlatToolBars", m_global->FlatToolBars());
}
