// The collection: its root, the order of scrapbooks and scraps, and creating, renaming,
// deleting and releasing scrapbooks.
#include "platform/registry/Registry.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

namespace fs = std::filesystem;

using Collection = ScrapbookTest;

TEST_F(Collection, InitWithoutRootFailsAndHoldsNoScrapbooks)
{
    // An empty path sends Init to the registry value that the next test sets, so this case needs
    // that value to be missing or blank.
    EXPECT_FALSE(collection->Init(""));
    EXPECT_EQ(collection->GetLibCount(), 0);
    EXPECT_EQ(collection->Export(""), "");
    EXPECT_FALSE(collection->Import(base + "/any.kvi"));
}

TEST_F(Collection, InitTakesTheRegistryRootAndListsFoldersOnly)
{
    fs::create_directories(root + "b");
    fs::create_directories(root + "A");
    // A and a must be two folders here, which takes a case-sensitive file system; both are listed,
    // A first.
    fs::create_directories(root + "a");
    WriteBytes(root + "loose.vls", {1, 2, 3});
    // The link leads to a real directory, so it has to be left out for being a link and not for
    // being broken.
    fs::create_directory_symlink(base, root + "link");
    auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix");
    // The value is stored without its closing slash, while Root() is compared with a path that has
    // one, so Init must add it.
    key->SetString("Scrapbook", base + "/root");

    ASSERT_TRUE(collection->Init(""));
    EXPECT_EQ(collection->Root(), root);
    EXPECT_EQ(LibNames(), (std::vector<std::string>{"A", "a", "b"}));
    EXPECT_EQ(collection->ScrapLib(collection->GetLibCount()), nullptr);
    // TearDown does not touch the registry, so the value is blanked here to keep this root from
    // reaching a later Init without a path.
    key->SetString("Scrapbook", "");
}

TEST_F(Collection, ScrapsSortIgnoringCaseAndANewScrapGoesLast)
{
    fs::create_directories(root + "lib");
    for (const char* name : {"b", "A", "a2"}) WriteBytes(root + "lib/" + name + ".vls", {0, 0, 1, 0});
    // MakeLibs runs Init after making its folders, so an empty list still picks up the lib folder
    // and the three files written above.
    MakeLibs({});
    CMagpieLib* lib = collection->ScrapLib(0);
    ASSERT_TRUE(lib);
    EXPECT_EQ(ScrapNames(lib), (std::vector<std::string>{"A", "a2", "b"}));
    // By sorting, 0 would come before A; index 3 shows that AddScrap appends behind the three
    // scraps already listed.
    EXPECT_EQ(AddShapesScrap(lib, "0"), 3);
    EXPECT_EQ(ScrapNames(lib), (std::vector<std::string>{"A", "a2", "b", "0"}));
}

TEST_F(Collection, NewAndRenamedScrapbooksTakeTheirPlaceInTheOrder)
{
    MakeLibs({"b", "d"});
    AnswerNameDialogs("c");
    LONG index = -1;
    ASSERT_EQ(collection->NewScrapLib(&index), S_OK);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(fs::is_directory(root + "c"));

    AnswerNameDialogs("a");
    // index works both ways: 1 picks c going in, and 0 comes back because a now sorts before b.
    index = 1;
    ASSERT_EQ(collection->RenameScrapLib(&index), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(LibNames(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_TRUE(fs::is_directory(root + "a"));
    EXPECT_FALSE(fs::exists(root + "c"));

    // A taken name keeps the dialog open; here the hook then gives up.
    AnswerNameDialogs("b");
    EXPECT_EQ(collection->NewScrapLib(&index), E_FAIL);
    EXPECT_EQ(vlxtest::TakeShownMessages().at(0).text,
              "The scrapbook \"b\" already exists.\nPlease enter another name.");
    EXPECT_EQ(collection->RenameScrapLib(nullptr), E_FAIL);
}

TEST_F(Collection, DeletingAScrapbookRemovesLinksButNotWhatTheyPointAt)
{
    const std::string outside = base + "/outside";
    fs::create_directories(outside);
    WriteBytes(outside + "/keep.vls", {1});
    fs::create_directories(root + "lib/sub");
    WriteBytes(root + "lib/sub/deep.vls", {2});
    fs::create_directory_symlink(outside, root + "lib/link");
    // other is added beside the lib folder made above; lib sorts first, so index 0 below is the
    // scrapbook to delete.
    MakeLibs({"other"});

    ASSERT_EQ(collection->DeleteScrapLib(0), S_OK);
    EXPECT_EQ(
        vlxtest::TakeShownMessages().at(0).text,
        "Confirm to delete the scrapbook \"lib\"?\nAll the scraps belonging will be deleted also!\nPress 'Yes' to "
        "continue or 'No' to cancel.");
    // symlink_status does not follow links, so even a leftover link named lib would count as
    // existing and fail the check.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root + "lib")));
    EXPECT_EQ(ReadBytes(outside + "/keep.vls"), Bytes{1});
    EXPECT_EQ(LibNames(), (std::vector<std::string>{"other"}));
}

TEST_F(Collection, AFolderThatCannotBeRemovedStaysListedWithWhatIsLeft)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::create_directories(root + "lib/locked");
    WriteBytes(root + "lib/locked/x.vls", {1});
    WriteBytes(root + "lib/y.vls", {1});
    MakeLibs({});
    // Without write permission on the folder its entries cannot be unlinked, so x.vls stays and
    // keeps both locked and lib from being removed.
    fs::permissions(root + "lib/locked", fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_EQ(collection->DeleteScrapLib(0), E_FAIL);
    // Permission comes back before the first assertion that can end the test, so the temporary
    // tree stays removable.
    fs::permissions(root + "lib/locked", fs::perms::owner_write, fs::perm_options::add);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Fail to delete the scrapbook \"lib\"!");
    EXPECT_EQ(collection->GetLibCount(), 1);
}

TEST_F(Collection, ReleaseTakesMinusOneForAllAndRefusesOtherIndexesOutOfRange)
{
    EXPECT_EQ(collection->ReleaseScrapLib(-1), S_OK);
    EXPECT_EQ(collection->ReleaseScrapLib(-2), E_FAIL);
    MakeLibs({"a", "b"});
    EXPECT_EQ(collection->ReleaseScrapLib(2), E_FAIL);
    EXPECT_EQ(collection->ReleaseScrapLib(0), S_OK);
    EXPECT_EQ(LibNames(), std::vector<std::string>{"b"});
    EXPECT_TRUE(fs::is_directory(root + "a"));
}

plat::Variant Get(IDispatch* dispatch, DISPID id, uint16_t flags, std::vector<plat::Variant> args = {})
{
    DispParams params{std::move(args)};
    plat::Variant result;
    EXPECT_EQ(dispatch->Invoke(id, GUID_NULL, 0, flags, &params, &result, nullptr, nullptr), S_OK);
    return result;
}

TEST_F(Collection, DispatchHandsOutScrapbooksAndScrapsWithAReference)
{
    fs::create_directories(root + "lib");
    MakeLibs({});
    AddShapesScrap(collection->ScrapLib(0), "s");

    IDispatch* dispatch = collection.Get();
    EXPECT_EQ(Get(dispatch, DISPID_MAGPIE_LIBCOUNT, DISPATCH_METHOD).AsI4(), 1);
    const plat::Variant lib = Get(dispatch, DISPID_MAGPIE_SCRAPLIB, DISPATCH_PROPERTYGET, {plat::Variant::I4(0)});
    ASSERT_NE(lib.AsDispatch(), nullptr);
    EXPECT_EQ(Get(lib.AsDispatch(), DISPID_MAGPIELIB_NAME, DISPATCH_PROPERTYGET).AsStr(), "lib");
    EXPECT_EQ(Get(lib.AsDispatch(), DISPID_MAGPIELIB_ITEMCOUNT, DISPATCH_PROPERTYGET).AsI4(), 1);
    const plat::Variant scrap =
        Get(lib.AsDispatch(), DISPID_MAGPIELIB_SCRAPITEM, DISPATCH_PROPERTYGET, {plat::Variant::I4(0)});
    ASSERT_NE(scrap.AsDispatch(), nullptr);
    EXPECT_EQ(Get(scrap.AsDispatch(), DISPID_MAGPIEOBJ_NAME, DISPATCH_PROPERTYGET).AsStr(), "s");
    // Get itself expects S_OK, so an index past the end is a successful call whose result holds a
    // null dispatch, not an error.
    EXPECT_EQ(Get(dispatch, DISPID_MAGPIE_SCRAPLIB, DISPATCH_PROPERTYGET, {plat::Variant::I4(1)}).AsDispatch(),
              nullptr);
}
