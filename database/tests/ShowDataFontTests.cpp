// The Show data grid writes its titles and values in the user interface's face, as the
// dialog around it and every other grid of the program do.
#include "database/CShowDataDlg.h"
#include "database/tests/TestDatabase.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdi/GdiObjects.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(ShowDataFont, TheGridDrawsInTheDialogsOwnFace)
{
    dbtest::Database db;
    dbtest::AddColumns(db, {{0, 1, 0, "Name"}});
    ledgerly::CShowDataDlg dialog(*db.object);
    ASSERT_NE(dialog.Grid(), nullptr);
    const plat::Font* font = dialog.Grid()->GetFont();
    ASSERT_NE(font, nullptr);
    const plat::LogFont& face = font->GetLogFont();
    const QString drawn = plat::ResolveFamily(face.lfFaceName, face.lfPitchAndFamily);
    EXPECT_EQ(drawn.toStdString(), QFontInfo(dialog.font()).family().toStdString());
    EXPECT_NE(int(plat::FamilyBitsOf(drawn)), int(plat::FF_ROMAN)) << drawn.toStdString() << " is a serif face";
}

} // namespace
