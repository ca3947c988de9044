// The route and GPS overlays of the map view, drawn into the picture by a full redraw: the
// route's path steps and stop symbols (route files written byte by byte), the GPS map's points
// with their symbols and, in track mode, the track joining them (a GPS map written by the map
// fixture writer). Pixels are checked on the screen after the redraw, and in the ".bmp2"
// picture, which holds the overlays.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/view/vexmoor_view.h"
#include "draw/symbols/token_table.h"
#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "tests/app/map_view_fixture.h"
#include "tests/remote/gps_map_image.h"
#include "tests/route/route_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"

namespace {

// Screen colours (QRgb) and their 0x00BBGGRR style values.
constexpr uint32_t kGreenStyle = 0x0000FF00;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr uint32_t kMagentaStyle = 0x00FF00FF;
constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr uint32_t kCyanStyle = 0x00FFFF00;
constexpr QRgb kCyan = 0xFF00FFFF;
constexpr uint32_t kNoColour = 0xFFFFFFFF;

// Symbol 0, a stroke from (-19, 0) to (20, 0) after loading: at size 10 the pixels x - 10 ..
// x + 9 of the symbol point's row.
constexpr const char* kStrokeSymbol = "+---\n0 0 0\n0 0\n10 0\n-64 -64\n";

// Pixel (x, y) of the standard window (1,000 map units a pixel) in map units.
int32_t Mx(int x) {
    return 1000000 + 1000 * x;
}
int32_t My(int y) {
    return 2600000 - 1000 * y;
}

using Pixel = std::pair<int, int>;

void SetStrokeSymbol(TokenStyleRecord& symbol, uint32_t colour) {
    symbol.code = 0;
    symbol.size = 10;
    symbol.variableSize = 0;
    symbol.on = 1;
    symbol.color1 = colour;
    symbol.color2 = kNoColour;
    symbol.color3 = kNoColour;
}

// Distance of pixel p from the segment a-b, in pixels.
double DistanceToSegment(Pixel p, Pixel a, Pixel b) {
    const double dx = b.first - a.first;
    const double dy = b.second - a.second;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.first + t * dx - p.first;
    const double ey = a.second + t * dy - p.second;
    return std::sqrt(ex * ex + ey * ey);
}

class OverlayTest : public testing_support::MapViewTest {
  protected:
    void SetUp() override {
        MapViewTest::SetUp();
        testing_support::WriteFileText("Vx32.tok", kStrokeSymbol);
        g_TokenTable.Load("Vx32.tok");
        SetStandardWindow();
    }
    void TearDown() override {
        g_MapSet.CloseAll();
        MapViewTest::TearDown();
    }
    std::vector<Pixel> Screen(QRgb colour) const {
        std::vector<Pixel> v;
        const QImage image = view_->ScreenImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) v.emplace_back(x, y);
            }
        }
        return v;
    }
    // Pixels of that colour on row y within x0 .. x1.
    int CountOnRow(QRgb colour, int y, int x0, int x1) const {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += ScreenPixel(x, y) == colour ? 1 : 0;
        return n;
    }
    // Pixels of that colour in the square of side 2 r + 1 around p.
    int CountNear(QRgb colour, Pixel p, int r) const {
        int n = 0;
        for (int y = p.second - r; y <= p.second + r; ++y) {
            for (int x = p.first - r; x <= p.first + r; ++x) n += ScreenPixel(x, y) == colour;
        }
        return n;
    }
};

// ---- Route ----

class RouteOverlayTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        RouteStyleRecord& r = g_Project.route;
        r.line.SetSolid();
        r.line.penWidth = 1;
        r.line.colorA = kGreenStyle;
        r.line.colorB = kNoColour;
        r.line.on = 1;
        SetStrokeSymbol(r.stopSymbol, kMagentaStyle);
        r.stopText.textColor = kCyanStyle;
        r.stopText.backColor = kNoColour;
        r.stopText.size = 20;
        r.stopText.variableSize = 0;
        r.stopText.on = 1;
        r.stopText.angle = 0.0F;
        r.routeShown = 1;
        r.stopsShown = 1;
        g_Project.labelSwitches.autoLabelsOn = 1;
        std::strcpy(g_Project.routeFile, "Work.RT1");
    }
    // The path (100, 300) -> (300, 300) -> (300, 100) and two stops at (500, 400) and
    // (650, 400), named "DEPOT" and "YARD".
    static void WriteThreePointRoute() {
        using testing_support::PathRecordFields;
        using testing_support::StopRecordFields;
        testing_support::WriteRouteFiles(
            "Work",
            {PathRecordFields{.x = Mx(100), .y = My(300), .type = 0, .stop = 0},
             PathRecordFields{.x = Mx(300), .y = My(300), .type = 0},
             PathRecordFields{.x = Mx(300), .y = My(100), .stop = 1}},
            {StopRecordFields{.x = Mx(500), .y = My(400), .reached = 1, .name = "DEPOT"},
             StopRecordFields{.x = Mx(650), .y = My(400), .reached = 1, .name = "YARD"}});
    }
};

struct RouteCase {
    const char* name;
    uint8_t routeShown;
    uint8_t autoLabels;
    uint8_t stopsShown;
    uint8_t lineOn;
    bool line;   // the two steps show
    bool stops;  // the stop symbols and names show
};

class RouteCaseTest : public RouteOverlayTest, public testing::WithParamInterface<RouteCase> {};

// The fixed-point path puts map pixel p at screen pixel p - 1 (x) and p + 1 (y) here, so the
// steps lie on row 301 and column 299.
TEST_P(RouteCaseTest, ThreePathPointsDrawTwoStepsAndTheStopsFollowTheirSwitches) {
    const RouteCase& c = GetParam();
    g_Project.route.routeShown = c.routeShown;
    g_Project.labelSwitches.autoLabelsOn = c.autoLabels;
    g_Project.route.stopsShown = c.stopsShown;
    g_Project.route.line.on = c.lineOn;
    WriteThreePointRoute();
    view_->SendMessage(kMsgRedrawMap);

    const int row = CountOnRow(kGreen, 301, 99, 298);
    int column = 0;
    for (int y = 101; y <= 300; ++y) column += ScreenPixel(299, y) == kGreen ? 1 : 0;
    if (c.line) {
        EXPECT_GE(row, 195) << "the first step";
        EXPECT_GE(column, 195) << "the second step";
    } else {
        EXPECT_EQ(row, 0);
        EXPECT_EQ(column, 0);
    }
    // Nothing closes the path: every route pixel lies on one of the two steps.
    for (const auto& p : Screen(kGreen)) {
        EXPECT_TRUE(DistanceToSegment(p, {99, 301}, {299, 301}) <= 1.5 ||
                    DistanceToSegment(p, {299, 301}, {299, 101}) <= 1.5)
            << p.first << "," << p.second;
    }

    const int depot = CountOnRow(kMagenta, 401, 485, 515);
    const int yard = CountOnRow(kMagenta, 401, 635, 665);
    if (c.stops) {
        EXPECT_GE(depot, 15);
        EXPECT_GE(yard, 15);
        EXPECT_FALSE(Screen(kCyan).empty()) << "the stop names";
    } else {
        EXPECT_TRUE(Screen(kMagenta).empty());
        EXPECT_TRUE(Screen(kCyan).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, RouteCaseTest,
    testing::Values(RouteCase{"AllOn", 1, 1, 1, 1, true, true},
                    RouteCase{"AutomaticLabelsOffKeepsTheLine", 1, 0, 1, 1, true, false},
                    RouteCase{"StopsNotShown", 1, 1, 0, 1, true, false},
                    RouteCase{"LineStyleOffKeepsTheStops", 1, 1, 1, 0, false, true},
                    RouteCase{"RouteNotShown", 0, 1, 1, 1, false, false}),
    testing_support::CaseName());

TEST_F(RouteOverlayTest, APathOfOnePointDrawsNoLine) {
    testing_support::WriteRouteFiles(
        "Work", {testing_support::PathRecordFields{.x = Mx(100), .y = My(300)}}, {});
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_TRUE(Screen(kGreen).empty());
}

// A project without route files draws no route, and the redraw makes none.
TEST_F(RouteOverlayTest, WithoutRouteFilesNothingIsDrawnAndNoFileIsMade) {
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_TRUE(Screen(kGreen).empty());
    EXPECT_FALSE(std::filesystem::exists("Work.RT1"));
    EXPECT_FALSE(std::filesystem::exists("Work.RT2"));
    g_Project.routeFile[0] = '\0';
    view_->SendMessage(kMsgRedrawMap);
    EXPECT_FALSE(std::filesystem::exists("Work.RT1"));
}

// The route is part of the picture: the ".bmp2" of the redraw holds it, the ".bmp1" does not.
TEST_F(RouteOverlayTest, TheRouteIsInThePictureAsShown) {
    WriteThreePointRoute();
    view_->SendMessage(kMsgRedrawMap);
    const QImage shown(QString::fromStdString(view_->GetTempPictureName(1)));
    const QImage base(QString::fromStdString(view_->GetTempPictureName(0)));
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(base.isNull());
    EXPECT_EQ(shown.pixel(200, 301) & 0xFFFFFF, 0x00FF00u);
    EXPECT_NE(base.pixel(200, 301) & 0xFFFFFF, 0x00FF00u);
}

// ---- GPS ----

struct GpsCase {
    const char* name;
    uint8_t remoteOn;
    int32_t displayMode;
    std::vector<Pixel> points;       // in record order; {-1, -1} is a lost position (0, 0)
    std::vector<Pixel> track;        // the track's corners in order (empty: no track)
    std::vector<Pixel> labelled;     // points with their symbol
    std::vector<Pixel> notLabelled;  // points without
};

const std::vector<Pixel> kFive = {{100, 100}, {250, 200}, {400, 100}, {550, 300}, {700, 150}};

class GpsOverlayTest : public OverlayTest, public testing::WithParamInterface<GpsCase> {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        InitStartDir();
        for (TokenStyleRecord& s : g_Project.pointSymbols) s.on = 0;
        for (TypeLabelEntry& l : g_Project.pointLabels) {
            l.text.on = 0;
            std::memset(l.name, 0, sizeof l.name);
        }
        std::strcpy(g_Project.pointLabels[3].name, "CAR");
        SetStrokeSymbol(g_Project.pointSymbols[3], kMagentaStyle);
        g_Project.pointSymbols[3].showRange = 100000000;
        LineStyleRecord& t = g_Project.remote.TailStyle;
        t.SetSolid();
        t.penWidth = 1;
        t.colorA = kGreenStyle;
        t.colorB = kNoColour;
    }
    // The GPS map "GPS\GPS" of these points (type code "CAR") in slot 11.
    static void OpenGpsMap(const std::vector<Pixel>& points) {
        std::vector<testing_support::GpsPoint> gps;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool lost = points[i].first < 0;
            gps.push_back({lost ? 0 : Mx(points[i].first), lost ? 0 : My(points[i].second),
                           "UNIT" + std::to_string(i), "CAR"});
        }
        std::filesystem::create_directory("GPS");
        testing_support::WriteMap("GPS/GPS", testing_support::GpsMapContent(gps));
        char name[256] = "GPS/GPS";
        ASSERT_EQ(g_MapSet.OpenMap(MapSet::GPS_SLOT, name), 1);
    }
};

// Screen pixel of map pixel p: the fixed-point path moves it by (-1, +1) here.
Pixel OnScreen(Pixel p) {
    return {p.first - 1, p.second + 1};
}

TEST_P(GpsOverlayTest, PointsAndTrack) {
    const GpsCase& c = GetParam();
    g_Project.remoteOn = c.remoteOn;
    g_Project.remote.DisplayMode = c.displayMode;
    OpenGpsMap(c.points);
    view_->SendMessage(kMsgRedrawMap);

    // The track: each segment between consecutive corners is there, and no track pixel lies
    // off them.
    for (size_t k = 1; k < c.track.size(); ++k) {
        const Pixel a = OnScreen(c.track[k - 1]);
        const Pixel b = OnScreen(c.track[k]);
        const Pixel mid{(a.first + b.first) / 2, (a.second + b.second) / 2};
        EXPECT_GT(CountNear(kGreen, mid, 1), 0) << "segment " << k;
    }
    for (const auto& p : Screen(kGreen)) {
        bool onTrack = false;
        for (size_t k = 1; k < c.track.size() && !onTrack; ++k) {
            onTrack = DistanceToSegment(p, OnScreen(c.track[k - 1]), OnScreen(c.track[k])) <= 1.5;
        }
        EXPECT_TRUE(onTrack) << "track pixel off the track at " << p.first << "," << p.second;
    }
    if (c.track.empty()) {
        EXPECT_TRUE(Screen(kGreen).empty());
    }

    // The symbols: a stroke through each labelled point, none elsewhere.
    for (const Pixel& p : c.labelled) {
        const Pixel s = OnScreen(p);
        EXPECT_GE(CountOnRow(kMagenta, s.second, s.first - 12, s.first + 12), 15)
            << "symbol at " << p.first << "," << p.second;
    }
    for (const Pixel& p : c.notLabelled) {
        const Pixel s = OnScreen(p);
        EXPECT_EQ(CountNear(kMagenta, s, 12), 0) << "symbol at " << p.first << "," << p.second;
    }
    int near = 0;
    for (const Pixel& p : c.labelled) near += CountNear(kMagenta, OnScreen(p), 12);
    EXPECT_EQ(static_cast<size_t>(near), Screen(kMagenta).size()) << "symbols elsewhere";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GpsOverlayTest,
    testing::Values(GpsCase{"TrackModeJoinsThePointsAndLabelsTheLast",
                            1,
                            1,
                            kFive,
                            kFive,
                            {kFive[4]},
                            {kFive[0], kFive[1], kFive[2], kFive[3]}},
                    GpsCase{"TrackModeSkipsALostPoint",
                            1,
                            1,
                            {kFive[0], kFive[1], {-1, -1}, kFive[3], kFive[4]},
                            {kFive[0], kFive[1], kFive[3], kFive[4]},
                            {kFive[4]},
                            {kFive[0], kFive[1], kFive[3]}},
                    GpsCase{"OtherModeLabelsEveryPointWithoutTrack", 1, 2, kFive, {}, kFive, {}},
                    GpsCase{"RemoteInterfaceOffDrawsNothing", 0, 1, kFive, {}, {}, kFive}),
    testing_support::CaseName());

}  // namespace
