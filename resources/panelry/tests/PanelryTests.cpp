// The designer resource library: strings cut on character boundaries, every menu,
// accelerator table, tool bar and picture the designer asks for, and nothing for unknown ids.
#include "resources/panelry/PanelryPictures.h"
#include "resources/panelry/PanelryTables.h"
#include "resources/panelry/api/CommandIds.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cctype>
#include <dlfcn.h>
#include <map>
#include <set>
#include <string>

namespace {

// Both menu tests walk this list, so a new menu is covered only once its id is added here. The two
// lists below play the same part for accelerator tables and tool bars.
const unsigned kMenus[] = {kMenuNoDocument,    kMenuDocument,  kMenuFillMode, kMenuObject,
                           kMenuCellSelection, kMenuSelection, kMenuTable,    kMenuBars,
                           kMenuOleObject,     kMenuCharScale, kMenuZoom,     kMenuScrapbook};
const unsigned kAcceleratorTables[] = {kAcceleratorsMain, kAcceleratorsFill};
const unsigned kToolBars[] = {kToolBarMain,   kToolBarStandard,   kToolBarZoom,     kToolBarDrawing,
                              kToolBarFillIn, kToolBarFormFields, kToolBarMore,     kToolBarRecordSet,
                              kToolBarText,   kToolBarObjectList, kToolBarScrapbook};

// Opens the built shared library for the length of one test, so that entries are found by symbol
// name as a host program finds them. The handle is null when dlopen fails. Tests assert it first,
// because on Linux a null handle makes dlsym search the program's own default scope instead.
struct Library {
    // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
    // with a dlerror text and not in the middle of a test. RTLD_LOCAL keeps its symbols out of
    // later lookups by other libraries.
    Library() : handle(dlopen(PANELRY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle) dlclose(handle);
    }
    // Gives null for a name that is not exported. Nothing checks that Fn matches the real
    // signature, and the pointer must not be called once the Library object is gone.
    template <class Fn>
    Fn Entry(const char* name) const
    {
        return reinterpret_cast<Fn>(dlsym(handle, name));
    }
    void* handle;
};

TEST(Panelry, StringsLoadByIdAndCutOnACharacterBoundary)
{
    const Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    const auto load = library.Entry<PanelryLoadStringFn>(PANELRY_ENTRY_LOAD_STRING);
    ASSERT_NE(load, nullptr);

    char buffer[64];
    // The result counts bytes without the terminating zero, and the text comes back as stored:
    // "%d%%" is four bytes, not a formatted number.
    EXPECT_EQ(load(40019, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "%d%%");
    EXPECT_EQ(load(42005, buffer, sizeof buffer), 36);
    EXPECT_STREQ(buffer, "Please enter a number from %1 to %2.");

    // "The current layer is hidden — ...": the dash is three bytes from byte 28.
    const std::string full(panelry::FindString(42000));
    // The cuts tested below rest on this offset, so the test stops here if the text is reworded
    // and the dash moves.
    ASSERT_EQ(full.substr(28, 3), "\xE2\x80\x94");
    // A null buffer of size 0 asks for the length of the whole text.
    EXPECT_EQ(load(42000, nullptr, 0), static_cast<int>(full.size()));
    // One byte goes to the terminating zero, so these sizes leave room for 28, 29 and 30 bytes.
    // The dash fills bytes 28 to 30 and fits in none of them, so it is dropped whole.
    for (unsigned size : {29u, 30u, 31u}) {
        EXPECT_EQ(load(42000, buffer, size), 28) << size;
        EXPECT_EQ(std::string(buffer), full.substr(0, 28));
    }
    // Room for 31 bytes ends exactly after the dash, which is now kept.
    EXPECT_EQ(load(42000, buffer, 32), 31);

    // A command gives its prompt and tool tip.
    EXPECT_GT(load(ID_EDIT_PROPERTIES, buffer, sizeof buffer), 0);
    // The line break parts the prompt from the tool tip.
    EXPECT_NE(std::string(buffer).find('\n'), std::string::npos);

    // A leftover 'x' would show that an unknown id leaves the caller's buffer as it was; it has to
    // become an empty string.
    buffer[0] = 'x';
    EXPECT_EQ(load(39999, buffer, sizeof buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(load(39999, nullptr, 0), 0);
}

TEST(Panelry, EveryMenuIsWellFormedAndItsCommandsHavePrompts)
{
    // A menu is a flat list in reading order, where depth alone tells which popup an item belongs
    // to. The checks below make sure the tree can be rebuilt from it.
    for (unsigned id : kMenus) {
        SCOPED_TRACE(id);
        const auto items = panelry::FindMenu(id);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front().kind, PANELRY_MENU_POPUP);
        EXPECT_EQ(items.front().depth, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            const PanelryMenuItem& item = items[i];
            if (i > 0) {
                // Depth may fall by any amount but rises by one at most, and only straight after a
                // popup. After a popup at depth 1 the next item may be at 2; after a plain item at
                // depth 1 it may not.
                EXPECT_LE(item.depth, items[i - 1].depth + (items[i - 1].kind == PANELRY_MENU_POPUP ? 1 : 0));
            }
            if (item.kind == PANELRY_MENU_POPUP) {
                // Stops the test before the read of i + 1 when a popup is the last item.
                ASSERT_LT(i + 1, items.size());
                EXPECT_EQ(items[i + 1].depth, item.depth + 1) << "an empty popup";
            }
            if (item.kind == PANELRY_MENU_SEPARATOR) {
                EXPECT_EQ(item.text, nullptr);
                continue;
            }
            ASSERT_NE(item.text, nullptr);
            EXPECT_NE(std::string(item.text), "");
            if (item.kind == PANELRY_MENU_ITEM) {
                // Only plain items are looked up, since a popup opens its children and needs no
                // prompt.
                EXPECT_FALSE(panelry::FindCommandPrompt(item.command).empty()) << item.command;
            }
        }
    }
}

// The mnemonic letter of a menu text ('&' before it; "&&" is a plain '&'), lower case; 0
// for none.
char MnemonicOf(const char* text)
{
    // A tab starts the shortcut text, which has no mnemonic: "&Save\tCtrl+S" gives 's'.
    for (const char* c = text; *c && *c != '\t'; ++c) {
        if (*c != '&') continue;
        if (c[1] == '&') {
            // Steps over the second '&' so that it is not taken for a marker: "A && &B" gives 'b'.
            ++c;
            continue;
        }
        // The cast keeps bytes above 127 from reaching tolower as negative values, which is
        // undefined. A lone '&' at the end yields the terminating zero, which means no mnemonic.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
    }
    return 0;
}

TEST(Panelry, NoTwoItemsOfOneMenuShareAMnemonic)
{
    for (unsigned id : kMenus) {
        const auto items = panelry::FindMenu(id);
        // The letters taken in each open popup, by depth; the menu bar's at depth 0.
        std::vector<std::map<char, std::string>> taken(1);
        for (const PanelryMenuItem& item : items) {
            // Going back to a lower depth drops the letters of the popups just left, while those
            // of the levels still open stay. This runs before separators are skipped, so they
            // close popups too.
            taken.resize(item.depth + 1);
            if (!item.text) continue;
            const char letter = MnemonicOf(item.text);
            if (letter) {
                // On a clash emplace keeps the earlier entry, so the message can name both texts.
                const auto [at, added] = taken[item.depth].emplace(letter, item.text);
                EXPECT_TRUE(added) << "menu " << id << ": \"" << at->second << "\" and \"" << item.text << "\" share "
                                   << letter;
            }
            // Each popup starts its children with an empty set of letters, so sibling popups may
            // use the same ones.
            if (item.kind == PANELRY_MENU_POPUP) taken.emplace_back();
        }
    }
}

TEST(Panelry, AcceleratorsAndToolBarsExistForEveryListedId)
{
    for (unsigned id : kAcceleratorTables) {
        const auto table = panelry::FindAccelerators(id);
        ASSERT_FALSE(table.empty()) << id;
        std::set<std::pair<unsigned, unsigned>> keys;
        for (const PanelryAccelerator& a : table) {
            // The pair is what must be unique: one key may serve several commands under different
            // modifiers.
            EXPECT_TRUE(keys.insert({a.modifiers, a.key}).second) << id << ": key used twice";
            EXPECT_FALSE(panelry::FindCommandPrompt(a.command).empty()) << a.command;
        }
    }
    for (unsigned id : kToolBars) {
        SCOPED_TRACE(id);
        const PanelryToolBar* bar = panelry::FindToolBar(id);
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->count, 0u);
        unsigned buttons = 0;
        for (uint32_t i = 0; i < bar->count; ++i) {
            // A zero command is a gap. It has no prompt and takes no image in the strip, so it is
            // left out of the button count.
            if (!bar->commands[i]) continue;
            ++buttons;
            const std::string prompt(panelry::FindCommandPrompt(bar->commands[i]));
            EXPECT_NE(prompt.find('\n'), std::string::npos) << bar->commands[i] << " has no tool tip";
        }
        // Its bitmap holds one image per button.
        PanelryPicture strip{};
        ASSERT_TRUE(panelry::FindPicture(PANELRY_BITMAP, bar->bitmap, &strip));
        // With images 16 pixels wide, 17 buttons need a strip of 272 pixels, however many gaps lie
        // between them.
        EXPECT_EQ(strip.width, buttons * bar->imageWidth);
        EXPECT_EQ(strip.height, bar->imageHeight);
    }
}

TEST(Panelry, PicturesHaveTheirSizesAndColourKeys)
{
    struct Case {
        unsigned kind, id, width, height;
        uint32_t key;
    };
    const Case cases[] = {
        {PANELRY_BITMAP, 401, 104, 15, 0xC0C0C0},
        {PANELRY_BITMAP, 413, 34, 16, 0xFFFF00},
        {PANELRY_BITMAP, 414, 34, 16, 0xFFFF00},
        {PANELRY_BITMAP, 417, 272, 15, 0x00FF00},
        {PANELRY_BITMAP, 418, 486, 16, 0xC0C0C0},
        {PANELRY_BITMAP, 426, 14, 7, 0x00FF00},
        {PANELRY_BITMAP, 434, 18, 8, PANELRY_NO_COLOR_KEY},
        {PANELRY_BITMAP, 436, 16, 9, PANELRY_NO_COLOR_KEY},
        {PANELRY_CURSOR, 703, 32, 32, PANELRY_NO_COLOR_KEY},
        {PANELRY_ICON, 100, 32, 32, PANELRY_NO_COLOR_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        PanelryPicture picture{};
        ASSERT_TRUE(panelry::FindPicture(c.kind, c.id, &picture));
        // Decoding the PNG checks the real picture against the table, not just the sizes the
        // library reports.
        const QImage image = QImage::fromData(picture.png, static_cast<int>(picture.size), "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), static_cast<int>(c.width));
        EXPECT_EQ(image.height(), static_cast<int>(c.height));
        EXPECT_EQ(picture.colorKey, c.key);
        if (c.key != PANELRY_NO_COLOR_KEY) { // the ground shows the key in the top-left corner
            // The key holds red in its low byte and QRgb holds it in the third, so the bytes are
            // swapped. Key 0xFFFF00 has red 0, green 255 and blue 255, which is 0x00FFFF as a
            // pixel. The masks drop alpha.
            EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF,
                      qRgb(c.key & 0xFF, (c.key >> 8) & 0xFF, (c.key >> 16) & 0xFF) & 0xFFFFFF);
        }
    }
    for (unsigned id = 702; id <= 711; ++id) {
        PanelryPicture cursor{};
        ASSERT_TRUE(panelry::FindPicture(PANELRY_CURSOR, id, &cursor)) << id;
        // A hot spot counts from 0, so in a cursor 32 pixels wide 31 is the last column allowed.
        EXPECT_TRUE(cursor.hotX >= 0 && cursor.hotX < cursor.width && cursor.hotY >= 0 && cursor.hotY < cursor.height);
    }
}

// One button's picture as the tool bars show it: a 16 x 15 cell on the strips' grey key.
QByteArray ButtonPicture(uint32_t command)
{
    // At four bytes a pixel the rows have no padding, so the bytes compared later are pixels and
    // nothing else.
    QImage cell(16, 15, QImage::Format_ARGB32);
    cell.fill(QColor(0xC0, 0xC0, 0xC0));
    {
        // The painter must end before the pixels are read, hence the inner block.
        QPainter painter(&cell);
        panelry::DrawCommandGlyph(painter, command);
    }
    // QByteArray copies the bytes, which matters because the cell is gone after the return.
    return QByteArray(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes());
}

TEST(Panelry, EveryToolBarButtonHasAPictureOfItsOwn)
{
    // Commands that do the same thing from different bars share their picture.
    const std::map<uint32_t, uint32_t> sameAs = {
        {ID_FILL_ZOOM_IN, ID_ZOOM_IN_TOOL},
        {ID_FILL_ZOOM_OUT, ID_ZOOM_OUT_TOOL},
        {ID_FILL_ZOOM_BOX, ID_ZOOM_BOX},
        {ID_SCRAPBOOK_HIDE, ID_HIDE_OBJECT_BAR},
    };
    // Command 1 stands for a command without a drawing; its picture is the one no button may show.
    const QByteArray fallback = ButtonPicture(1);
    std::map<QByteArray, uint32_t> owners;
    for (unsigned id : kToolBars) {
        const PanelryToolBar* bar = panelry::FindToolBar(id);
        for (uint32_t i = 0; i < bar->count; ++i) {
            const uint32_t command = bar->commands[i];
            if (!command) continue;
            const QByteArray picture = ButtonPicture(command);
            EXPECT_NE(picture, fallback) << command << " has no picture of its own";
            const auto found = sameAs.find(command);
            const uint32_t owner = found == sameAs.end() ? command : found->second;
            const auto [it, added] = owners.emplace(picture, owner);
            // A picture seen before passes only for the same owner, so one command may stand on
            // several bars. Pictures are compared byte by byte, and a single differing pixel makes
            // them distinct.
            EXPECT_TRUE(added || it->second == owner) << command << " looks like " << it->second;
        }
    }
}

TEST(Panelry, UnknownIdsGiveNothing)
{
    const Library library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    // Starts at a value that is not zero, to show that the entry itself resets the count.
    unsigned count = 7;
    EXPECT_EQ(library.Entry<PanelryGetMenuFn>(PANELRY_ENTRY_GET_MENU)(102, &count), nullptr);
    EXPECT_EQ(count, 0u);
    count = 7;
    EXPECT_EQ(library.Entry<PanelryGetAcceleratorsFn>(PANELRY_ENTRY_GET_ACCELERATORS)(100, &count), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(library.Entry<PanelryGetToolBarFn>(PANELRY_ENTRY_GET_TOOL_BAR)(101), nullptr);
    PanelryPicture picture{};
    const auto get = library.Entry<PanelryGetPictureFn>(PANELRY_ENTRY_GET_PICTURE);
    // Id 100 exists as an icon, so this shows that kind and id are matched together.
    EXPECT_EQ(get(PANELRY_CURSOR, 100, &picture), 0);
    EXPECT_EQ(get(PANELRY_BITMAP, 999, &picture), 0);
    // A null target is answered with 0 even though the icon exists.
    EXPECT_EQ(get(PANELRY_ICON, 100, nullptr), 0);
    // The entries answer the listed ids.
    EXPECT_NE(library.Entry<PanelryGetMenuFn>(PANELRY_ENTRY_GET_MENU)(101, &count), nullptr);
    EXPECT_GT(count, 0u);
    EXPECT_EQ(get(PANELRY_ICON, 100, &picture), 1);
}

} // namespace
