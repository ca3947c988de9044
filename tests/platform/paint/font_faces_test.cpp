// The faces offered and drawn: each family once without its foundry, and a face this system does
// not have named by the family it is drawn in.
#include "platform/paint/font_faces.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <string>

#include "platform/paint/dc.h"
#include "tests/platform/paint/paint_test_app.h"
#include "tests/support/case_name.h"

namespace {

using namespace platform::paint;

// One table row: name becomes the test's name through CaseName, family is a name as the font
// database lists it, and face is what WithoutFoundry must return for it.
struct FoundryCase {
    const char* name;
    const char* family;
    const char* face;
};

class WithoutFoundryTest : public testing::TestWithParam<FoundryCase> {};

TEST_P(WithoutFoundryTest, TheBracketedFoundryIsCut) {
    EXPECT_EQ(WithoutFoundry(GetParam().family), GetParam().face);
}

// Only a bracketed tail that follows a blank is cut, so "Nimbus Sans [URW ]" gives "Nimbus Sans".
// "[x]" and "Odd[x]" have no blank before the bracket and come back whole, and an empty name stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Names, WithoutFoundryTest,
    testing::Values(FoundryCase{"Urw", "Nimbus Sans [URW ]", "Nimbus Sans"},
                    FoundryCase{"Unknown", "C059 [UKWN]", "C059"},
                    FoundryCase{"NoFoundry", "Liberation Sans", "Liberation Sans"},
                    FoundryCase{"BracketOnly", "[x]", "[x]"},
                    FoundryCase{"NoBlankBefore", "Odd[x]", "Odd[x]"}, FoundryCase{"Empty", "", ""}),
    testing_support::CaseName());

TEST(FontFacesTest, EachScalableFamilyIsOfferedOnceAndSorted) {
    // QFontDatabase needs a QGuiApplication, so the app must exist before ScalableFaces or
    // families() is called.
    testing_support::PaintTestApp();
    const std::vector<std::string> faces = ScalableFaces();
    ASSERT_FALSE(faces.empty());
    EXPECT_TRUE(std::is_sorted(faces.begin(), faces.end()));
    // The list is sorted, so any duplicate would sit next to its twin. A family sold by two
    // foundries must therefore yield a single entry.
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end()) << "a family twice";
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(family)) continue;
        const std::string name = family.toStdString();
        // This mirrors the cut: a name ending in ']' is cut at its last " [". If no " [" is found,
        // rfind gives npos and substr keeps the whole name.
        const std::string face =
            name.substr(0, name.back() == ']' ? name.rfind(" [") : name.size());
        EXPECT_TRUE(std::binary_search(faces.begin(), faces.end(), face)) << name;
    }
}

// "AaBbCc" drawn with `face` at a cell height of 30 pixels.
QImage Drawn(const std::string& face) {
    // The 160 by 40 bitmap leaves room for 30-pixel text drawn at (2, 2).
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateBitmap(160, 40));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    LogFont lf;
    lf.height = 30;
    lf.faceName = face;
    CFont font;
    font.CreateFontIndirect(lf);
    dc.SelectObject(&font);
    dc.TextOut(2, 2, "AaBbCc");
    dc.SelectObject(static_cast<CFont*>(nullptr));
    dc.SelectObject(static_cast<CBitmap*>(nullptr));
    // The bitmap is destroyed on return, so copy() gives the result its own pixels.
    return bitmap.Image().copy();
}

struct DrawnCase {
    const char* name;
    const char* face;
    // An empty twin means no family is expected, and the test then checks only the drawing.
    const char* twin;  // the family that stands in for it where it is not installed, if known
};

class DrawnFaceTest : public testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnFaceTest, TheNamedFaceDrawsWhatTheStoredFaceDraws) {
    testing_support::PaintTestApp();
    // DrawnFace must give a name without a foundry tail that the database knows. If the face is
    // installed, that name is the face itself; otherwise it is the known twin. Either way, text
    // drawn with the requested face must match, pixel for pixel, text drawn with the reported one.
    const std::string drawn = DrawnFace(GetParam().face);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.find('['), std::string::npos) << drawn;
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(drawn))) << drawn;
    if (QFontDatabase::hasFamily(QString::fromLatin1(GetParam().face))) {
        EXPECT_EQ(drawn, GetParam().face) << "an installed face is itself";
    } else if (*GetParam().twin) {
        EXPECT_EQ(drawn, GetParam().twin);
    }
    EXPECT_EQ(Drawn(GetParam().face), Drawn(drawn));
}

INSTANTIATE_TEST_SUITE_P(Faces, DrawnFaceTest,
                         // Debian draws Arial in its metric twin (fonts-liberation2 of
                         // scripts/install-deps.sh).
                         testing::Values(DrawnCase{"Arial", "Arial", "Liberation Sans"},
                                         DrawnCase{"Installed", "DejaVu Sans", ""},
                                         DrawnCase{"SeveralFoundries", "Nimbus Sans", ""},
                                         DrawnCase{"Unknown", "No Such Family", ""}),
                         testing_support::CaseName());

}  // namespace
