/*
 * Checks GUID parsing, formatting, comparison and hashing, using the registry text form and the
 * published identifiers of well-known COM interfaces.
 */
#include "platform/com/ComBase.h"

#include <gtest/gtest.h>
#include <unordered_set>

TEST(Guid, ParsesAndFormatsTheClassicForm)
{
    const std::optional<GUID> g = GUID::Parse("{8E13A22F-61E6-11D3-9239-0080C846FE20}");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Data1, 0x8E13A22Fu);
    EXPECT_EQ(g->Data2, 0x61E6);
    EXPECT_EQ(g->Data3, 0x11D3);
    const uint8_t tail[8] = {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20};
    // The last eight bytes are stored in the order they are written, while the first three groups
    // are numbers.
    EXPECT_EQ(0, std::memcmp(g->Data4, tail, 8));
    EXPECT_EQ(g->ToString(), "{8E13A22F-61E6-11D3-9239-0080C846FE20}");

    // Braces are optional and digits may be lower case; formatting is upper case with braces.
    EXPECT_EQ(GUID::Parse("8e13a22f-61e6-11d3-9239-0080c846fe20"), g);
    EXPECT_EQ(GuidFromString("{8e13a22f-61E6-11d3-9239-0080C846fe20}"), *g);
}

TEST(Guid, RejectsMalformedText)
{
    // Each text breaks the form in its own way: a missing digit, an unpaired brace, the wrong
    // brackets, a digit in place of a hyphen, a letter beyond F, or an extra character at either
    // end. The one with "-92-39" has the right total length but a misplaced hyphen.
    for (const char* bad : {"", "{}", "8E13A22F-61E6-11D3-9239-0080C846FE2", "{8E13A22F-61E6-11D3-9239-0080C846FE20",
                            "8E13A22F-61E6-11D3-9239-0080C846FE20}", "(8E13A22F-61E6-11D3-9239-0080C846FE20)",
                            "8E13A22F061E6-11D3-9239-0080C846FE20", "8E13A22G-61E6-11D3-9239-0080C846FE20",
                            "8E13A22F-61E6-11D3-9239-0080C846FE20x", "{8E13A22F-61E6-11D3-92-390080C846FE20}",
                            " 8E13A22F-61E6-11D3-9239-0080C846FE20"})
        EXPECT_FALSE(GUID::Parse(bad)) << bad;
    // Failure comes back as the null GUID, so callers who must tell it from parsed zeros need
    // GUID::Parse.
    EXPECT_TRUE(GuidFromString("not a guid").IsNull());
}

TEST(Guid, WellKnownIdentifiersAndHashing)
{
    EXPECT_EQ(IID_IUnknown.ToString(), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(IID_IClassFactory.ToString(), "{00000001-0000-0000-C000-000000000046}");
    EXPECT_EQ(IID_IDispatch.ToString(), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(IID_IConnectionPointContainer.ToString(), "{B196B284-BAB4-101A-B69C-00AA00341D07}");
    EXPECT_EQ(IID_IConnectionPoint.ToString(), "{B196B286-BAB4-101A-B69C-00AA00341D07}");
    EXPECT_EQ(IID_IProvideClassInfo.ToString(), "{B196B283-BAB4-101A-B69C-00AA00341D07}");
    EXPECT_TRUE(GUID_NULL.IsNull());

    std::unordered_set<GUID, GuidHash> set{
        IID_IUnknown,          IID_IClassFactory, IID_IDispatch, IID_IConnectionPoint, IID_IConnectionPointContainer,
        IID_IProvideClassInfo, GUID_NULL};
    EXPECT_EQ(set.size(), 7u);
    // A separately parsed copy is found, so the hash depends on the contents alone.
    EXPECT_TRUE(set.count(GuidFromString("{00020400-0000-0000-C000-000000000046}")));
}
