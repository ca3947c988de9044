// The demo of scripts/build-demo.sh end to end: the script builds the map of Autauga County and
// its project in a clean program folder and draws the whole map once, so that the real VX32,
// started offscreen there, shows the county in its first window; Draw Overall Map then draws
// the highways where the projection and the view's transform put them.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/e2e/vx32_demo.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ByteReader;
using testing_support::ReadFileBytes;
using testing_support::ReadFileText;
using testing_support::Vx32Demo;
using testing_support::WriteFileText;

// Colours as the picture file holds them (R, G, B): the street colour, black (colour A of the
// default styles of every street type, the highways' types 0 "highway1" and 1 "highway2"
// included; their inner colour B is not drawn at the county's scale), and the default screen
// background, pale yellow (0x00BEFFFF).
struct Rgb {
    int r;
    int g;
    int b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kStreet{0, 0, 0};
constexpr Rgb kBackground{255, 255, 190};

// A 32-bit bottom-up BMP as the view writes its pictures (masks R 0xFF0000, G 0xFF00, B 0xFF).
class Picture {
  public:
    explicit Picture(const std::string& path) : bytes_(ReadFileBytes(path)) {
        if (bytes_.Size() < 70 || bytes_.U16(0) != 0x4D42 || bytes_.U16(28) != 32) return;
        offset_ = bytes_.U32(10);
        width_ = bytes_.I32(18);
        height_ = bytes_.I32(22);
        if (width_ <= 0 || height_ <= 0 ||
            bytes_.Size() < offset_ + 4 * static_cast<size_t>(width_) * height_) {
            width_ = height_ = 0;
        }
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb At(int x, int y) const {
        const size_t at = offset_ + 4 * (static_cast<size_t>(height_ - 1 - y) * width_ + x);
        return {bytes_.U8(at + 2), bytes_.U8(at + 1), bytes_.U8(at)};
    }
    int Count(Rgb colour) const {
        int n = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) n += At(x, y) == colour ? 1 : 0;
        }
        return n;
    }
    // A pixel of the colour within `reach` pixels (on each axis) of (x, y).
    bool Near(int x, int y, int reach, Rgb colour) const {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = x + dx;
                const int py = y + dy;
                if (px >= 0 && py >= 0 && px < width_ && py < height_ && At(px, py) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    ByteReader bytes_;
    size_t offset_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// The fill colour of each highway sign's shield, by its symbol's code: colour 3 (R 0, G 179,
// B 204) for the county road ("CO-", 6), colour 2 (dark green) for the state route ("State Hwy",
// 7), colour 16 (white) for the US highway ("US Hwy", 8) and colour 1 (blue) for the
// interstate's body ("I-", 9).
const std::map<int, Rgb> kSignFill = {
    {6, {0, 179, 204}}, {7, {0, 128, 0}}, {8, {255, 255, 255}}, {9, {0, 0, 255}}};

// Map units per metre at the default 5.0 miles per 1,000,000 map units, and the false origin.
constexpr double kUnitsPerMetre = 1e6 / (5.0 * 1609.344);
constexpr double kFalseOrigin = 1e9;

struct Vertex {
    const char* street;
    double eastMetres;
    double northMetres;
    int lineType;
};

// Vertices of highways in resources/demo/autauga-01001.csv, each of a range of interpolation
// "all" (a line of its own, not the mean of an odd and an even side), projected by hand with
// PROJ's cs2cs in the projection that `vxmap create` gives a new map (Lambert conformal conic on
// the Clarke 1866 ellipsoid, parallels 33 and 45, origin 39 N 95 W):
//   cs2cs -f %.4f +proj=longlat +ellps=clrk66 +to +proj=lcc +lat_1=33 +lat_2=45 +lat_0=39
//         +lon_0=-95 +x_0=0 +y_0=0 +ellps=clrk66 +units=m
// with the input (longitude latitude) in the comments. They lie in open country, away from
// other streets, so that a street pixel near one is its own highway.
const Vertex kVertices[] = {
    // -86.50038 32.657627, the first vertex of the range 2798-2500 of "I- 65" (line type 0).
    {"I- 65", 796723.7491, -664032.6552, 0},
    // -86.782928 32.45812, the third vertex of the range 3502-3528 of "State Rte 14" (type 1).
    {"State Rte 14", 772311.5949, -688520.3097, 1},
    // -86.457788 32.551492, the first vertex of the range 1600-1698 of "US Hwy 31" (type 0).
    {"US Hwy 31", 801809.9671, -675384.5757, 0},
    // -86.673768 32.566231, the third vertex of the range 2719-2797 of "US Hwy 82" (type 0).
    {"US Hwy 82", 781444.9584, -675637.2917, 0},
    // -86.414621 32.636373, the first vertex of the range 2401-2433 of "State Rte 143" (type 1).
    {"State Rte 143", 804961.1647, -665624.9551, 1},
};

TEST_F(Vx32Demo, BuildDemoDrawsTheCountyIntoTheFirstWindowAndTheOverallMapPutsHighwaysInPlace) {
    ASSERT_TRUE(BuildDemo());
    ASSERT_TRUE(fs::exists(Prog() / "Demo.mp1"));
    ASSERT_TRUE(fs::exists(Prog() / "Default.PJ1"));
    // The help file of Help, Contents, as resources/demo/ has it.
    EXPECT_EQ(ReadFileText((Prog() / "Vx32.HLP").string()),
              ReadFileText(VX_SOURCE_DIR "/resources/demo/Vx32.HLP"));
    // The script's own run of VX32 ended and saved its view into slot 0 with its pictures.
    const std::string slotPicture = (Prog() / "Default.Save@.bmp2").string();
    ASSERT_TRUE(fs::exists(slotPicture));
    {
        const Picture saved(slotPicture);
        ASSERT_GT(saved.Width(), 0) << "not a 32-bit picture: " << slotPicture;
        EXPECT_GT(saved.Count(kStreet), 1000) << "no streets in the saved picture";
        EXPECT_GT(saved.Count(kBackground), 1000) << "no background in the saved picture";
    }

    // (a) The first window restores slot 0: its picture exists, so nothing says it is missing,
    // and the picture shown is the one with the county's highways.
    QProcess& program = StartWithScript("wait 2000\ncommand 32796\n");
    ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }))
        << ReadFileText(TranscriptPath());
    // (b) Draw Overall Map, drawn once the idle message follows the command.
    ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("command 32796", "status 0 Ready"); }))
        << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("Picture file not found"), std::string::npos) << text;
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;

    // The view's picture as shown: "Temp<n>.bmp2", n its window number.
    std::vector<fs::path> shown;
    for (const auto& entry : fs::directory_iterator(Prog())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Temp") && name.ends_with(".bmp2")) shown.push_back(entry.path());
    }
    ASSERT_EQ(shown.size(), 1u);
    const Picture picture(shown[0].string());
    ASSERT_GT(picture.Width(), 0) << "not a 32-bit picture: " << shown[0];

    // The map's box from its .MP1 header (i32 min x, min y, max x, max y at byte 168).
    const ByteReader mp1(ReadFileBytes((Prog() / "Demo.mp1").string()));
    ASSERT_GE(mp1.Size(), 512u);
    const double bx0 = mp1.I32(168);
    const double by0 = mp1.I32(172);
    const double bx1 = mp1.I32(176);
    const double by1 = mp1.I32(180);
    ASSERT_LT(bx0, bx1);
    ASSERT_LT(by0, by1);

    // Draw Overall Map makes the box the window, widened or heightened about its centre to the
    // viewport's aspect (the picture is the client area, viewport (0, 0, w, h)); one scale of
    // w / window width for both axes; a point is at ((x - x0) s, h - (y - y0) s).
    const double w = picture.Width();
    const double h = picture.Height();
    const double width = std::max(bx1 - bx0, (by1 - by0) * w / h);
    const double height = width * h / w;
    const double x0 = (bx0 + bx1) / 2 - width / 2;
    const double y0 = (by0 + by1) / 2 - height / 2;
    const double scale = w / width;
    // The highway signs of the window, made again by the redraw into the project's ".PJ2"
    // ("LBL 1.0", u32 count at 8, 148-byte records from 12: the symbol's code at 78 and its
    // map point at 66 and 70, the text at 112): one sign for each street name that begins with
    // a sign prefix, each drawn at its point in its shield's fill colour: colour 16 (white) for
    // "US Hwy", colour 1 (blue) for the interstate's body, colour 2 (dark green) for "State Hwy"
    // and colour 3 (R 0, G 179, B 204) for "CO-". Every kind of sign but the county road's
    // shows: the demo shows those in a view of 8 miles or less (a case below draws them).
    const ByteReader pj2(ReadFileBytes((Prog() / "Default.PJ2").string()));
    ASSERT_GE(pj2.Size(), 12u);
    EXPECT_EQ(pj2.Text(0, 8), "LBL 1.0");
    const uint32_t labels = pj2.U32(8);
    ASSERT_EQ(pj2.Size(), 12u + 148u * labels);
    // A vertex under a sign (within its symbol's size, u16 at 80 of the label record, of the
    // sign's point) is hidden by the sign: its highway is checked at its other vertices.
    const auto underSign = [&](int px, int py) {
        for (uint32_t i = 0; i < labels; ++i) {
            const size_t r = 12 + 148 * static_cast<size_t>(i);
            const double sx = (pj2.I32(r + 66) - x0) * scale;
            const double sy = h - (pj2.I32(r + 70) - y0) * scale;
            if (std::hypot(px - sx, py - sy) <= pj2.U16(r + 80) + 2) return true;
        }
        return false;
    };
    int checked = 0;
    for (const Vertex& v : kVertices) {
        const double mx = std::trunc(v.eastMetres * kUnitsPerMetre + kFalseOrigin);
        const double my = std::trunc(v.northMetres * kUnitsPerMetre + kFalseOrigin);
        EXPECT_TRUE(mx >= bx0 && mx <= bx1 && my >= by0 && my <= by1) << v.street;
        const int px = static_cast<int>(std::lround((mx - x0) * scale));
        const int py = static_cast<int>(std::lround(h - (my - y0) * scale));
        if (underSign(px, py)) continue;
        ++checked;
        EXPECT_TRUE(picture.Near(px, py, 2, kStreet))
            << v.street << " (line type " << v.lineType << ") not drawn at (" << px << ", " << py
            << ") of " << w << " x " << h;
    }
    EXPECT_GE(checked, 3);
    std::map<int, int> signsOfCode;
    std::set<std::string> numbers;
    for (uint32_t i = 0; i < labels; ++i) {
        const size_t r = 12 + 148 * static_cast<size_t>(i);
        const std::string number = pj2.Text(r + 112, 36);
        const int code = pj2.I16(r + 78);
        ASSERT_TRUE(kSignFill.count(code)) << "sign " << number << " of symbol " << code;
        ++signsOfCode[code];
        numbers.insert(number);
        const int px = static_cast<int>(std::lround((pj2.I32(r + 66) - x0) * scale));
        const int py = static_cast<int>(std::lround(h - (pj2.I32(r + 70) - y0) * scale));
        EXPECT_TRUE(picture.Near(px, py, 4, kSignFill.at(code)))
            << "sign " << number << " not drawn at (" << px << ", " << py << ")";
    }
    for (const int code : {7, 8, 9}) EXPECT_GT(signsOfCode[code], 0) << code;
    EXPECT_EQ(signsOfCode[6], 0) << "county road signs over the whole county";
    // US 31, I-65, US 82 and State Hwy 14 among them.
    for (const char* number : {"31", "65", "82", "14"}) EXPECT_TRUE(numbers.count(number));

    // Far from any street: the top-left corner of the picture, outside the county.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(picture.At(x, y) == kBackground) << x << ", " << y;
    }

    Terminate(program);
}

// The view's window (map units) and client size (pixels) of slot 0 of the project (at 4352:
// the window x0, y0, x1, y1 at 32 to 44, the client rectangle at 48 to 60): what VX32 saved
// at its last exit.
struct SavedView {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int width = 0;
    int height = 0;
};

SavedView ReadSavedView(const fs::path& project) {
    const ByteReader bytes(ReadFileBytes(project.string()));
    constexpr size_t kSlot = 4352;
    if (bytes.Size() < kSlot + 64) return {};
    return {bytes.I32(kSlot + 32),
            bytes.I32(kSlot + 36),
            bytes.I32(kSlot + 40),
            bytes.I32(kSlot + 44),
            bytes.I32(kSlot + 56) - bytes.I32(kSlot + 48),
            bytes.I32(kSlot + 60) - bytes.I32(kSlot + 52)};
}

// A highway sign as the label pass drew it: its symbol's code, its number and the rectangle
// (pixels) its symbol covers.
struct DrawnSign {
    int code = 0;
    std::string number;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The signs of the automatic labels in ".PJ2" (u32 count at 8, 148-byte records from 12: the
// symbol's point at 66 and 70, its code at 78, its size at 80, its on byte at 100, the text at
// 112) whose point lies in the saved view's window: those the label pass drew. A sign's symbol
// is of variable size: drawn at its size times the client width over 800, trunc, in pixels
// about its point, which a symbol of resources/demo/Vx32.tok reaches on each axis (its points
// scaled to 40 units on the larger side, each unit a twentieth of the size): the county road
// shield (code 6) and the US highway (8) and interstate (9) shields 36 by 36 and 36 by 38
// units in scripts/draw-symbols.py, the state route's oval (7) 40 by 32.
std::vector<DrawnSign> DrawnSigns(const fs::path& pj2File, const SavedView& view) {
    const std::map<int, std::pair<double, double>> reach = {
        {6, {1.0, 1.0}}, {7, {1.0, 0.8}}, {8, {36.0 / 38, 1.0}}, {9, {36.0 / 38, 1.0}}};
    const ByteReader pj2(ReadFileBytes(pj2File.string()));
    std::vector<DrawnSign> signs;
    if (pj2.Size() < 12 || view.x1 <= view.x0) return signs;
    const uint32_t labels = pj2.U32(8);
    if (pj2.Size() < 12u + 148u * labels) return signs;
    const double scale = static_cast<double>(view.width) / (view.x1 - view.x0);
    for (uint32_t i = 0; i < labels; ++i) {
        const size_t r = 12 + 148 * static_cast<size_t>(i);
        const int code = pj2.I16(r + 78);
        const int32_t x = pj2.I32(r + 66);
        const int32_t y = pj2.I32(r + 70);
        if (pj2.U8(r + 100) != 1 || !reach.count(code)) continue;
        if (x < view.x0 || x > view.x1 || y < view.y0 || y > view.y1) continue;
        const double size = std::trunc(pj2.U16(r + 80) * view.width / 800.0);
        const double px = (x - view.x0) * scale;
        const double py = view.height - (y - view.y0) * scale;
        const auto [rx, ry] = reach.at(code);
        signs.push_back({code, pj2.Text(r + 112, 36), px - size * rx, py - size * ry,
                         px + size * rx, py + size * ry});
    }
    return signs;
}

// The numbers of the signs that `picture` lacks: no pixel of the sign's fill colour within 4
// pixels of its point, the view the signs were drawn in lying at (left, top) of the picture.
std::vector<std::string> SignsNotDrawn(const Picture& picture, const std::vector<DrawnSign>& signs,
                                       int left = 0, int top = 0) {
    std::vector<std::string> missing;
    for (const DrawnSign& sign : signs) {
        const int px = static_cast<int>(std::lround((sign.left + sign.right) / 2)) + left;
        const int py = static_cast<int>(std::lround((sign.top + sign.bottom) / 2)) + top;
        if (!picture.Near(px, py, 4, kSignFill.at(sign.code))) missing.push_back(sign.number);
    }
    return missing;
}

// On a desktop larger than the offscreen screen build-demo.sh drew the first picture on (here
// 1280 x 1024), the first window shows that picture at its own size: never stretched, so its
// streets and highway signs are as drawn ("E5" was read for a "65" stretched by a third). The view
// takes the picture's scale: its range is the saved window's width in the picture's map units per
// pixel times its own width. And the picture it shows (its off-screen picture, written by the
// command file) holds the saved picture's streets and signs at one offset for all, the saved
// picture centred, give or take a pixel: all of them but where the automatic labels were drawn
// again over it (a redraw of the overlays puts some a pixel off); a stretched picture keeps about a
// quarter. The saved picture is the one with its overlays: every highway sign of the saved
// window (in ".PJ2") is drawn in it and in the first window at its point (the script's run of
// VX32 ends by SIGTERM, whose stop request once ended the exit's overlay redraw before its first
// sign, and a picture of the streets only was saved).
TEST_F(Vx32Demo, OnALargerScreenTheFirstWindowShowsTheSavedPictureAtItsOwnSize) {
    ASSERT_TRUE(BuildDemo());
    const std::string saved = (root_ / "saved.bmp").string();
    fs::copy_file(Prog() / "Default.Save@.bmp2", saved);
    const Picture before(saved);
    ASSERT_GT(before.Width(), 0) << "not a 32-bit picture: " << saved;
    const SavedView view = ReadSavedView(Prog() / "Default.PJ1");
    const std::vector<DrawnSign> signs = DrawnSigns(Prog() / "Default.PJ2", view);
    ASSERT_GE(signs.size(), 3u) << "the county's interstate, US highway and state route signs";
    EXPECT_EQ(SignsNotDrawn(before, signs), std::vector<std::string>{}) << "in the saved picture";
    // The saved window's width in miles at the default 5 miles per 1,000,000 map units.
    const double savedMiles = (view.x1 - view.x0) * 5.0 / 1e6;
    EnableCommandFiles();
    UseScreen(1280, 1024);

    QProcess& program = StartWithScript("");
    ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }))
        << ReadFileText(TranscriptPath());
    const std::string shownFile = (root_ / "shown.bmp").string();
    const std::string log = RunCommands("@SAVE_SCREEN_IMAGE_TO_FILE " + shownFile + "\n");
    const Picture shown(shownFile);
    ASSERT_GT(shown.Width(), 0) << log << ReadFileText(TranscriptPath());
    ASSERT_NE(shown.Width(), before.Width()) << "the same size on both screens";

    const std::string text = ReadFileText(TranscriptPath());
    const std::string range = "status 1 Range= ";
    const size_t last = text.rfind(range);
    ASSERT_NE(last, std::string::npos) << text;
    const double shownMiles = std::atof(text.c_str() + last + range.size());
    EXPECT_NEAR(shownMiles, savedMiles * shown.Width() / before.Width(), 0.01) << text;

    int best = 0;
    int ink = 0;
    int bestLeft = 0;
    int bestTop = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int left = (shown.Width() - before.Width()) / 2 + dx;
            const int top = (shown.Height() - before.Height()) / 2 + dy;
            int inside = 0;
            int same = 0;
            for (int y = 0; y < before.Height(); ++y) {
                for (int x = 0; x < before.Width(); ++x) {
                    const int sx = x + left;
                    const int sy = y + top;
                    if (sx < 0 || sy < 0 || sx >= shown.Width() || sy >= shown.Height()) continue;
                    const Rgb colour = before.At(x, y);
                    if (colour == kBackground) continue;
                    ++inside;
                    same += shown.At(sx, sy) == colour ? 1 : 0;
                }
            }
            if (same > best) {
                best = same;
                ink = inside;
                bestLeft = left;
                bestTop = top;
            }
        }
    }
    ASSERT_GT(ink, 10000) << "the county's streets and signs";
    EXPECT_GE(best, ink * 2 / 3) << best << " of " << ink << " pixels as saved (" << before.Width()
                                 << " x " << before.Height() << " in " << shown.Width() << " x "
                                 << shown.Height() << ")";
    EXPECT_EQ(SignsNotDrawn(shown, signs, bestLeft, bestTop), std::vector<std::string>{})
        << "in the first window";
    Terminate(program);
}

// How a run of VX32 ends: File, Exit (command 57665 of the answer script), or a signal.
struct EndCase {
    const char* name;
    int signal;  // 0: File, Exit
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class Vx32DemoEnd : public Vx32Demo, public testing::WithParamInterface<EndCase> {};

// However VX32 ends, it saves its view into slot 0 as File, Exit does: the picture ".bmp2" with
// its overlays, every highway sign of the view (as ".PJ2" holds them) drawn at its point over
// the streets of ".bmp1". A signal's stop request is for the long work running when it came; it
// once stayed set while the window closed, and the exit's overlay redraw stopped before its
// first sign, saving the streets only.
TEST_P(Vx32DemoEnd, TheSavedViewHoldsTheHighwaySigns) {
    const EndCase& end = GetParam();
    ASSERT_TRUE(BuildDemo());
    UseScreen(1280, 1024);
    const std::string draw = "wait 2000\ncommand 32796\n";
    if (end.signal == 0) {
        RunUntilExit(draw + "command 57665\n");
    } else {
        QProcess& program = StartWithScript(draw);
        ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("command 32796", "status 0 Ready"); }))
            << ReadFileText(TranscriptPath());
        Terminate(program, end.signal);
    }
    ASSERT_FALSE(HasFatalFailure());

    const SavedView view = ReadSavedView(Prog() / "Default.PJ1");
    ASSERT_GT(view.width, 1000) << "not the view of the 1280 x 1024 screen";
    const std::vector<DrawnSign> signs = DrawnSigns(Prog() / "Default.PJ2", view);
    std::map<int, int> codes;
    for (const DrawnSign& sign : signs) ++codes[sign.code];
    for (const int code : {7, 8, 9}) EXPECT_GT(codes[code], 0) << "no sign of code " << code;
    const fs::path streets = Prog() / "Default.Save@.bmp1";
    const fs::path composed = Prog() / "Default.Save@.bmp2";
    const Picture saved(composed.string());
    ASSERT_EQ(saved.Width(), view.width) << composed;
    EXPECT_EQ(SignsNotDrawn(saved, signs), std::vector<std::string>{});
    EXPECT_FALSE(ReadFileBytes(composed.string()) == ReadFileBytes(streets.string()))
        << "the saved picture is the streets only";
}

INSTANTIATE_TEST_SUITE_P(Ends, Vx32DemoEnd,
                         testing::Values(EndCase{"FileExit", 0}, EndCase{"Sigterm", SIGTERM},
                                         EndCase{"Sigint", SIGINT}),
                         testing_support::CaseName());

// On the new user's desktop of 1024 x 768 the maximised map window is lower than the first
// picture build-demo.sh drew offscreen (796 x 722): shown at its own size it lost the county's
// north and south ends, and shrunk its signs would no longer read. The first window shows the
// whole saved window, drawn anew for its size: its window covers the saved one (one pair of
// edges as saved), and the picture is the drawing's own, what Update Screen draws for that
// window but for a few pixels of the streets of less than a pixel (QuickDraw leaves out every
// other one, counting on from the drawing before): a picture shrunk to fit would differ in
// every street and sign.
TEST_F(Vx32Demo, OnASmallerScreenTheFirstWindowShowsTheWholeSavedWindowDrawnForItsSize) {
    ASSERT_TRUE(BuildDemo());
    const SavedView saved = ReadSavedView(Prog() / "Default.PJ1");
    ASSERT_GT(saved.x1, saved.x0);
    ASSERT_GT(saved.y1, saved.y0);
    EnableCommandFiles();
    UseScreen(1024, 768);

    QProcess& program = StartWithScript("");
    ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }))
        << ReadFileText(TranscriptPath());
    const std::string first = (root_ / "first.bmp").string();
    EXPECT_EQ(RunCommands("@SAVE_SCREEN_IMAGE_TO_FILE " + first + "\n"), "@END\r\n");
    const Picture shown(first);
    ASSERT_GT(shown.Width(), 0) << ReadFileText(TranscriptPath());
    ASSERT_LT(shown.Height(), saved.height) << "the view is as high as the saved picture";

    const std::string zoom = RunCommands("@GET_ZOOM\n");
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(zoom.c_str(), "--> %ld %ld %ld %ld", &x0, &y0, &x1, &y1), 4) << zoom;
    // A pixel's map units of rounding.
    const double slack = static_cast<double>(saved.x1 - saved.x0) / saved.width;
    EXPECT_LE(x0, saved.x0 + slack) << zoom;
    EXPECT_GE(x1, saved.x1 - slack) << zoom;
    EXPECT_LE(y0, saved.y0 + slack) << zoom;
    EXPECT_GE(y1, saved.y1 - slack) << zoom;
    const bool tight = std::abs((x1 - x0) - (saved.x1 - saved.x0)) <= 2 * slack ||
                       std::abs((y1 - y0) - (saved.y1 - saved.y0)) <= 2 * slack;
    EXPECT_TRUE(tight) << "wider than needed: " << zoom;
    EXPECT_GT(shown.Count(kStreet), 1000) << "no streets";

    // Update Screen (@DRAW_MAP 1) draws the same window again; the input file is polled again
    // only after the redraw.
    const auto redraws = [&] {
        const std::string text = ReadFileText(TranscriptPath());
        size_t n = 0;
        for (size_t at = text.find("status 0 Drawing streets..."); at != std::string::npos;
             at = text.find("status 0 Drawing streets...", at + 1)) {
            ++n;
        }
        return n;
    };
    const size_t before = redraws();
    RunCommands("@DRAW_MAP 1\n");
    const std::string again = (root_ / "again.bmp").string();
    EXPECT_EQ(RunCommands("@SAVE_SCREEN_IMAGE_TO_FILE " + again + "\n"), "@END\r\n");
    const Picture redrawn(again);
    ASSERT_EQ(redrawn.Width(), shown.Width());
    ASSERT_EQ(redrawn.Height(), shown.Height());
    int differ = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x)
            differ += shown.At(x, y) == redrawn.At(x, y) ? 0 : 1;
    }
    EXPECT_EQ(redraws(), before + 1) << "Update Screen did not draw";
    EXPECT_LT(differ, shown.Width() * shown.Height() / 100)
        << "pixels of the first window that Update Screen draws otherwise";
    Terminate(program);
}

// Prattville, the county seat.
constexpr const char* kPrattville = "32.4640 -86.4597";
// The wide-street fill: colour 7, light grey, in every row (pattern 0).
constexpr Rgb kWideFill{192, 192, 192};

// Zoomed in to a window one mile wide centred on Prattville (the map point "@LATLON_2_XY" gives
// for it, then "@ZOOM x y 1"), VX32 draws the town's streets wide, filled in the wide-street
// colour, and names them: the automatic labels that the redraw made for the window in ".PJ2"
// hold the names of the town's streets about its centre, each drawn in its text colour where its
// map point puts it in the view's picture.
TEST_F(Vx32Demo, ZoomedToAMileOverPrattvilleTheStreetsAreDrawnWideAndNamed) {
    ASSERT_TRUE(BuildDemo());
    EnableCommandFiles();
    QProcess& program = StartWithScript("");
    ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }))
        << ReadFileText(TranscriptPath());

    const std::string point = RunCommands(std::string("@LATLON_2_XY ") + kPrattville + "\n");
    long cx = 0;
    long cy = 0;
    ASSERT_EQ(std::sscanf(point.c_str(), "--> %ld %ld", &cx, &cy), 2) << point;
    EXPECT_EQ(RunCommands("@ZOOM " + std::to_string(cx) + " " + std::to_string(cy) + " 1\n"),
              "@END\r\n");
    // The input file is polled again only after the redraw: the window and the picture then.
    const std::string zoom = RunCommands("@GET_ZOOM\n");
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(zoom.c_str(), "--> %ld %ld %ld %ld", &x0, &y0, &x1, &y1), 4) << zoom;
    EXPECT_NEAR(static_cast<double>(x1 - x0), 1e6 / 5.0, 2.0) << zoom;  // one mile
    EXPECT_EQ(RunCommands("@SAVE_SCREEN_IMAGE_TO_FILE zoomed.bmp\n"), "@END\r\n");
    const Picture picture((Prog() / "zoomed.bmp").string());
    ASSERT_GT(picture.Width(), 0);
    const double w = picture.Width();
    const double h = picture.Height();
    const double scale = w / static_cast<double>(x1 - x0);

    // The bands of the wide streets.
    EXPECT_GT(picture.Count(kWideFill), picture.Width() * picture.Height() / 50)
        << "no wide streets in the picture";

    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_EQ(text.find("box "), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered"), std::string::npos) << text;
    // At its end the program writes the label files' headers with their counts.
    Terminate(program);

    // The names (the text at 112 of each 148-byte record from 12), each at its text point (66
    // and 70 hold the symbol's point, 0 and 4 the text's), drawn in its text colour (0x00BBGGRR
    // at 14).
    const ByteReader pj2(ReadFileBytes((Prog() / "Default.PJ2").string()));
    ASSERT_GE(pj2.Size(), 12u);
    const uint32_t labels = pj2.U32(8);
    // The file keeps the bytes of the records the first window's labels left past the count.
    ASSERT_GE(pj2.Size(), 12u + 148u * labels);
    ASSERT_GT(labels, 0u);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < labels; ++i) {
        const size_t r = 12 + 148 * static_cast<size_t>(i);
        const std::string name = pj2.Text(r + 112, 36);
        names.push_back(name);
        const int32_t tx = pj2.I32(r + 0);
        const int32_t ty = pj2.I32(r + 4);
        EXPECT_TRUE(tx >= x0 && tx <= x1 && ty >= y0 && ty <= y1) << name;
        const uint32_t colour = pj2.U32(r + 14);
        const Rgb ink{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF)};
        const int px = static_cast<int>(std::lround((tx - x0) * scale));
        const int py = static_cast<int>(std::lround(h - (ty - y0) * scale));
        EXPECT_TRUE(picture.Near(px, py, 12, ink))
            << name << " not drawn about (" << px << ", " << py << ")";
    }
    for (const char* street : {"WETUMPKA ST", "PINECREST DR", "WOODVALE RD"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), street), names.end()) << street;
    }
}

// The pairs of signs whose rectangles overlap (share more than an edge), named.
std::vector<std::string> OverlappingPairs(const std::vector<DrawnSign>& signs) {
    std::vector<std::string> pairs;
    for (size_t i = 0; i < signs.size(); ++i) {
        for (size_t j = i + 1; j < signs.size(); ++j) {
            const DrawnSign& a = signs[i];
            const DrawnSign& b = signs[j];
            if (std::min(a.right, b.right) > std::max(a.left, b.left) &&
                std::min(a.bottom, b.bottom) > std::max(a.top, b.top)) {
                pairs.push_back(a.number + "/" + b.number);
            }
        }
    }
    return pairs;
}

// The demo's county reads as a whole and in a town: with the demo's sign ranges no two highway
// signs cover each other in the county after Draw Overall Map at 1280 x 1024 (before them: 121
// signs, 114 of them county road shields, and 101 pairs piled on each other), where the
// interstate, US highway and state route signs show and no county road sign does; nor in
// Prattville 5 miles across, nor 8 miles across, where the county road shields show, each
// drawn at its point in its fill colour (R 0, G 179, B 204). Each view is one run of VX32: the
// label file's count is written at its exit, with the view in slot 0 of the project.
TEST_F(Vx32Demo, NoTwoHighwaySignsCoverEachOtherInTheCountyOrInPrattville) {
    ASSERT_TRUE(BuildDemo());
    EnableCommandFiles();
    UseScreen(1280, 1024);
    {
        QProcess& program = StartWithScript("wait 1000\ncommand 32796\n");
        ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("command 32796", "status 0 Ready"); }))
            << ReadFileText(TranscriptPath());
        Terminate(program);
    }
    const SavedView county = ReadSavedView(Prog() / "Default.PJ1");
    ASSERT_GT(county.width, 1000);
    const std::vector<DrawnSign> countySigns = DrawnSigns(Prog() / "Default.PJ2", county);
    std::map<int, int> countyCodes;
    for (const DrawnSign& sign : countySigns) ++countyCodes[sign.code];
    for (const int code : {7, 8, 9}) EXPECT_GT(countyCodes[code], 0) << "no sign of code " << code;
    EXPECT_EQ(countyCodes[6], 0) << "county road signs over the county";
    EXPECT_EQ(OverlappingPairs(countySigns), std::vector<std::string>{}) << "over the county";

    long cx = 0;
    long cy = 0;
    {
        QProcess& program = StartWithScript("");
        ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }));
        const std::string point = RunCommands(std::string("@LATLON_2_XY ") + kPrattville + "\n");
        ASSERT_EQ(std::sscanf(point.c_str(), "--> %ld %ld", &cx, &cy), 2) << point;
        Terminate(program);
    }
    for (const int miles : {5, 8}) {
        SCOPED_TRACE(miles);
        QProcess& program = StartWithScript("");
        ASSERT_TRUE(WaitFor([&] { return TranscriptHasAfter("", "status 0 Ready"); }));
        RunCommands("@ZOOM " + std::to_string(cx) + " " + std::to_string(cy) + " " +
                    std::to_string(miles) + "\n");
        // The input file is polled again only after the redraw.
        const std::string picture = (root_ / "town.bmp").string();
        RunCommands("@SAVE_SCREEN_IMAGE_TO_FILE " + picture + "\n");
        Terminate(program);
        const SavedView town = ReadSavedView(Prog() / "Default.PJ1");
        EXPECT_NEAR((town.x1 - town.x0) * 5.0 / 1e6, miles, 0.01);
        const std::vector<DrawnSign> signs = DrawnSigns(Prog() / "Default.PJ2", town);
        EXPECT_FALSE(signs.empty());
        EXPECT_EQ(OverlappingPairs(signs), std::vector<std::string>{});
        if (miles != 8) continue;
        const Picture shown(picture);
        ASSERT_EQ(shown.Width(), town.width);
        int countyRoads = 0;
        for (const DrawnSign& sign : signs) {
            if (sign.code != 6) continue;
            ++countyRoads;
            const int px = static_cast<int>(std::lround((sign.left + sign.right) / 2));
            const int py = static_cast<int>(std::lround((sign.top + sign.bottom) / 2));
            EXPECT_TRUE(shown.Near(px, py, 4, {0, 179, 204}))
                << "county road " << sign.number << " not drawn at (" << px << ", " << py << ")";
        }
        EXPECT_GT(countyRoads, 2);
    }
}

// The pages of a PDF file: its page objects ("/Type /Page", not the "/Type /Pages" tree).
size_t PdfPages(const std::string& pdf) {
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
}

// File, Print with the print dialog answered by a PDF file, then the direct print, which has no
// dialog and, with no printer set up here, prints beside the project and says where.
TEST_F(Vx32Demo, PrintingTheDemoMapGivesAPdfOfOnePage) {
    ASSERT_TRUE(BuildDemo());
    const std::string printed = (root_ / "printed.pdf").string();
    QProcess& program = StartWithScript("wait 2000\ncommand 57607\nprint " + printed +
                                        "\ncommand 57608\npress OK\n");
    const std::string besideProject = (Prog() / "Default.pdf").string();
    const std::string told = "No printer is set up: the map was printed to the file ";
    ASSERT_TRUE(WaitFor([&] {
        return ReadFileText(TranscriptPath()).find(told) != std::string::npos;
    })) << ReadFileText(TranscriptPath());
    const std::string text = ReadFileText(TranscriptPath());
    EXPECT_NE(text.find("print " + printed + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(told), std::string::npos) << text;
    EXPECT_EQ(text.find("unanswered box"), std::string::npos) << text;

    for (const std::string& file : {printed, besideProject}) {
        const std::string pdf = ReadFileText(file);
        ASSERT_EQ(pdf.substr(0, 5), "%PDF-") << file;
        EXPECT_EQ(PdfPages(pdf), 1U) << file;
    }
    Terminate(program);
}

}  // namespace
