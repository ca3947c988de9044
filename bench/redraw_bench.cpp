// The passes of one full redraw of the demo map (Autauga County, built from resources/demo/ as
// scripts/build-demo.sh does it) into an 800 x 600 picture, at two extents:
//   overall     the map's .MP1 bounding box fitted to the picture;
//   prattville  a window one mile wide (at the map's own scale) centred on Prattville.
// For each extent, in this order and in the same run:
//   BareQPainter      the reference: one QPainter::drawLine per segment into a QImage of the
//                     same size after a double-precision transform, each with its type's pen
//                     width and colour A; no dash patterns, no colour B line, no QuickDraw
//                     thinning. Its segments are read once before its timing (with the streets
//                     pass's iterator, type visibility test and clip) into a vector of map
//                     coordinates, so it leaves out the record walk that the passes do from the
//                     map files. At one mile the widened types are among them, as lines;
//   BareQPainterText  the reference of the texts: the texts of the labels the label pass draws
//                     there (taken from its .PJ2 once before the timing), each one
//                     QPainter::drawText at its anchor pixel, turned by its angle, in a QFont of
//                     its face and pixel size made before the timing; no symbols, no measuring;
//   Boundaries        the boundaries pass (DrawBoundaries with the default area fills);
//   WideStreets       the wide-street pre-pass (DrawWideStreets), which draws nothing while
//                     the window is wider than the wide-street range (1.5 miles);
//   Streets           the streets pass (DrawStreets with the default line styles and QuickDraw
//                     on, as the default settings have it), leaving the widened types to the
//                     pre-pass where it draws them;
//   Labels            the label layer as a full redraw runs it (LabelLayer::DrawLabels, keep
//                     0): the automatic labels made again into a .PJ2 of the bench's folder
//                     and drawn;
//   Redraw            the four one after the other, in the redraw's order.
// Each pass draws into a CBitmap selected into a memory context, with no progress calls. At the
// end the program prints each pass's time as a ratio to the bare segment pass of its extent (the
// goal is at most 1.5 for the streets, the boundaries and the labels), the label pass's to the
// bare text pass and the whole redraw's to the two bare passes together.
//
// The map is built once at the start into a temporary folder by running vxmap (tiger, create,
// import --latlong, sort, index). The Qt platform is set to offscreen in main; no widgets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "draw/boundary_drawing.h"
#include "draw/label_layer.h"
#include "draw/street_drawing.h"
#include "draw/symbols/token_table.h"
#include "draw/view_transform.h"
#include "draw/wide_streets.h"
#include "labels/label_record.h"
#include "mapdata/lambert_projection.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "project/project_label_styles.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Prattville, Alabama, the county seat, and the width of the zoomed-in window there.
constexpr double kPrattvilleLatitude = 32.4640;
constexpr double kPrattvilleLongitude = -86.4597;
constexpr double kZoomMiles = 1.0;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("redraw_bench");
    return folder;
}

// A segment as the bare pass draws it: map coordinates and the line type.
struct Segment {
    int32_t x1, y1, x2, y2;
    int type;
};

// A text as the bare text pass draws it: at its anchor pixel, turned by its angle.
struct BareText {
    QString text;
    QPointF at;
    double angle = 0.0;
    QFont font;
    QColor colour;
};

// One extent: its window, what the passes draw with there, and the bare passes' segments and
// texts.
struct Extent {
    const char* name = "";
    ViewTransform transform;
    std::optional<StreetPassInput> streets;
    std::optional<LabelLayerInput> labels;
    std::vector<Segment> segments;  // what the streets pass draws, clipped to the window
    int32_t subPixel = 0;           // of them, smaller than a pixel on both axes (QuickDraw)
    std::vector<BareText> texts;    // the texts of the labels the label pass draws
};

// What every benchmark shares: the open map, the default project and symbols, the label files.
struct Scene {
    MapSet set;
    std::unique_ptr<ProjectRecord> project = std::make_unique<ProjectRecord>();
    TokenTable tokens;
    LabelFile autoLabels;
    LabelFile userLabels;
    std::array<Extent, 2> extents;
    bool ready = false;
};

// The inputs of the passes at the extent's window, as the map view makes them.
void Prepare(Scene& s, Extent& e) {
    const MapRect window = e.transform.GetWindow();
    StreetPassInput& in = e.streets.emplace(
        StreetPassInput{.transform = &e.transform, .styles = s.project->lineStyles});
    in.tokens = &s.tokens;
    in.oneWay = s.project->oneWayArrow;
    in.drawMode = s.project->drawMode;
    in.quickDraw = g_Settings.quickDraw;
    in.windowWidth = int64_t{window.x2} - window.x1;
    e.labels.emplace(LabelLayerInput{.transform = &e.transform,
                                     .set = &s.set,
                                     .tokens = &s.tokens,
                                     .styles = LabelStylesOf(*s.project),
                                     .userLabels = &s.userLabels,
                                     .autoLabels = &s.autoLabels,
                                     .autoLabelsOn = s.project->labelSwitches.autoLabelsOn,
                                     .colors = &g_ColorTable,
                                     .alwaysRange = AlwaysShowRange()});

    // The segments the streets pass draws, read with its iterator, visibility test and clip.
    const PixelUnits units = e.transform.PixelSize();
    int32_t index = -1;
    LineRecord line;
    LineRectIterator lines(index, line, window.x1, window.y1, window.x2, window.y2, s.set);
    while (lines.Next() == 1) {
        if (!IsLineTypeShown(in.styles, line.type, in.drawMode, in.windowWidth)) continue;
        if (line.ClipTo(window) == 0) continue;
        e.segments.push_back(Segment{line.x1, line.y1, line.x2, line.y2, line.type});
        if (std::abs(int64_t{line.x2} - line.x1) < units.ux &&
            std::abs(int64_t{line.y2} - line.y1) < units.uy) {
            ++e.subPixel;
        }
    }
}

// The texts of the automatic labels the label pass has just made, each at its anchor pixel in
// its size at this extent, its face, weight, slant, angle and colour.
void CollectTexts(Scene& s, Extent& e) {
    LabelRecord label;
    for (int32_t i = 0; i < s.autoLabels.Count(); ++i) {
        if (!s.autoLabels.ReadBuffered(i, &label)) break;
        const TextStyleRecord& style = label.text;
        if (label.deleted == 1 || style.on != 1 || label.Text().empty()) continue;
        const ScreenPoint p = e.transform.WorldToScreenFixed(style.x, style.y);
        QFont font(QString::fromLatin1(
            style.face, static_cast<qsizetype>(strnlen(style.face, TextStyleRecord::kFaceSize))));
        font.setPixelSize(
            std::max(1, static_cast<int>(std::trunc(style.size * e.transform.SizeFactor()))));
        font.setStyleStrategy(QFont::NoAntialias);
        font.setBold(style.style == 2 || style.style == 3);
        font.setItalic(style.style == 1 || style.style == 3);
        const std::string_view text = label.Text();
        e.texts.push_back(
            BareText{QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                     QPointF(p.x, p.y), std::isfinite(style.angle) ? double{style.angle} : 0.0,
                     font, QColor(platform::paint::ToQRgb(style.textColor))});
    }
}

Scene& TheScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        if (!bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV)) return s;
        char name[512];
        std::snprintf(name, sizeof name, "%s", (BenchFolder() / "Demo").string().c_str());
        if (!s->set.OpenMap(0, name) || !s->set.SelectMap(0)) return s;
        s->tokens.Load(VX_DEMO_TOKENS);
        // Both missing: no user labels, and the first automatic label written makes the .PJ2.
        s->autoLabels.OpenLabels((BenchFolder() / "Bench.PJ2").string());
        s->userLabels.OpenLabels((BenchFolder() / "Bench.PJ3").string());
        s->project->Initialize();

        Extent& overall = s->extents[0];
        overall.name = "overall";
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        s->set.Mp1().Header().GetBounds(x1, y1, x2, y2);
        overall.transform.SetViewport(0, 0, kWidth, kHeight);
        overall.transform.SetWindow(x1, y1, x2, y2);

        Extent& zoomed = s->extents[1];
        zoomed.name = "prattville";
        double parallel1 = 0, parallel2 = 0, originLat = 0, originLong = 0, scale = 0;
        LambertProjection projection;
        int32_t cx = 0, cy = 0;
        if (s->set.GetProjection(parallel1, parallel2, originLat, originLong, scale) != 1 ||
            projection.Setup(parallel1, parallel2, originLat, originLong, scale) != 1 ||
            projection.ToMap(cx, cy, kPrattvilleLatitude, kPrattvilleLongitude) != 1) {
            return s;
        }
        zoomed.transform.SetViewport(0, 0, kWidth, kHeight);
        zoomed.transform.SetWindowByWidth(kZoomMiles * 1000000.0 / scale, static_cast<double>(cx),
                                          static_cast<double>(cy));

        for (Extent& e : s->extents) Prepare(*s, e);
        // Whether the wide-street pre-pass draws at each extent, which the streets pass reads
        // to leave the widened types to it (drawn once here, on a picture of its own).
        platform::paint::CBitmap scratch;
        if (!scratch.CreateBitmap(kWidth, kHeight)) return s;
        platform::paint::CDC dc;
        dc.CreateCompatibleDC(nullptr);
        platform::paint::CBitmap* previous = dc.SelectObject(&scratch);
        for (Extent& e : s->extents) {
            e.streets->wideDrawn = DrawWideStreets(dc, s->set, *e.streets, s->project->wideStreet,
                                                   WideStreetProgress{}) == 1;
            // The label pass once, for the texts it draws.
            LabelLayer layer(dc, *e.labels, LabelPassProgress{});
            layer.DrawLabels(0, 0);
            CollectTexts(*s, e);
        }
        dc.SelectObject(previous);
        s->ready = true;
        return s;
    }();
    return *scene;
}

void Report(benchmark::State& state, const Extent& e) {
    const auto count = static_cast<double>(e.segments.size());
    state.counters["segments"] = count;
    state.counters["subpixel"] = e.subPixel;
    state.counters["segments/s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}

// Extent `which` of the scene, or nullptr when the demo map could not be built or opened (the
// run then fails).
Extent* ReadyExtent(benchmark::State& state, int which) {
    Scene& scene = TheScene();
    if (scene.ready) return &scene.extents[static_cast<size_t>(which)];
    state.SkipWithError("the demo map could not be built or opened");
    return nullptr;
}

// What the bare passes draw on: a white picture of the passes' size.
QImage WhitePicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void BareQPainter(benchmark::State& state, int which) {
    const Extent* ready = ReadyExtent(state, which);
    if (!ready) return;
    const Extent& e = *ready;
    QImage image = WhitePicture();
    // The type's pen width and colour A, as the streets pass's pen A.
    std::array<QPen, kLineTypes> pens;
    for (int t = 0; t < kLineTypes; ++t) {
        const LineStyleRecord& style = e.streets->styles[static_cast<size_t>(t)];
        const uint32_t colour = style.colorA == kNoColor ? 0u : style.colorA;
        pens[static_cast<size_t>(t)] =
            QPen(QColor(platform::paint::ToQRgb(colour)), style.penWidth < 1 ? 1 : style.penWidth);
    }
    const WindowF w = e.transform.GetWindowF();
    const double scale = e.transform.Scale();
    const double bottom = e.transform.ViewportBottom();
    for (auto _ : state) {
        QPainter painter(&image);
        int current = -1;
        for (const Segment& s : e.segments) {
            if (s.type != current) {
                current = s.type;
                painter.setPen(pens[static_cast<size_t>(s.type)]);
            }
            painter.drawLine(QLineF((s.x1 - w.x0) * scale, bottom - (s.y1 - w.y0) * scale,
                                    (s.x2 - w.x0) * scale, bottom - (s.y2 - w.y0) * scale));
        }
        painter.end();
        benchmark::ClobberMemory();
    }
    Report(state, e);
}

// The reference of the label pass: the texts it draws, each with one QPainter::drawText at its
// anchor turned by its angle, from texts and fonts made before the timing. No symbols, no
// measuring for the alignment, no record walk.
void BareQPainterText(benchmark::State& state, int which) {
    const Extent* ready = ReadyExtent(state, which);
    if (!ready) return;
    const Extent& e = *ready;
    QImage image = WhitePicture();
    for (auto _ : state) {
        QPainter painter(&image);
        for (const BareText& t : e.texts) {
            painter.setTransform(QTransform().translate(t.at.x(), t.at.y()).rotate(-t.angle));
            painter.setFont(t.font);
            painter.setPen(t.colour);
            painter.drawText(QPointF(0.0, 0.0), t.text);
        }
        painter.end();
        benchmark::ClobberMemory();
    }
    state.counters["texts"] = static_cast<double>(e.texts.size());
}

void Boundaries(Scene& s, Extent& e, platform::paint::CDC& dc) {
    DrawBoundaries(dc, s.set, e.transform, s.tokens, s.project->areaFills, BoundaryPassProgress{});
}

void WideStreets(Scene& s, Extent& e, platform::paint::CDC& dc) {
    DrawWideStreets(dc, s.set, *e.streets, s.project->wideStreet, WideStreetProgress{});
}

void Streets(Scene& s, Extent& e, platform::paint::CDC& dc) {
    DrawStreets(&dc, s.set, *e.streets, StreetPassProgress{});
}

void Labels(Scene&, Extent& e, platform::paint::CDC& dc) {
    LabelLayer layer(dc, *e.labels, LabelPassProgress{});
    layer.DrawLabels(0, 0);
}

void Redraw(Scene& s, Extent& e, platform::paint::CDC& dc) {
    Boundaries(s, e, dc);
    WideStreets(s, e, dc);
    Streets(s, e, dc);
    Labels(s, e, dc);
}

using Pass = void (*)(Scene&, Extent&, platform::paint::CDC&);

void RunPass(benchmark::State& state, int which, Pass pass) {
    Extent* ready = ReadyExtent(state, which);
    if (!ready) return;
    Extent& e = *ready;
    Scene& scene = TheScene();
    platform::paint::CBitmap bitmap;
    if (!bitmap.CreateBitmap(kWidth, kHeight)) {
        state.SkipWithError("no bitmap");
        return;
    }
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    platform::paint::CBitmap* previous = dc.SelectObject(&bitmap);
    for (auto _ : state) {
        pass(scene, e, dc);
        benchmark::ClobberMemory();
    }
    dc.SelectObject(previous);
    Report(state, e);
}

struct NamedPass {
    const char* name;
    Pass pass;
};
constexpr NamedPass kPasses[] = {{"Boundaries", Boundaries},
                                 {"WideStreets", WideStreets},
                                 {"Streets", Streets},
                                 {"Labels", Labels},
                                 {"Redraw", Redraw}};
constexpr const char* kExtentNames[] = {"overall", "prattville"};

std::string RunName(const char* what, int which) {
    return std::string(what) + "/" + kExtentNames[which] + "/real_time";
}

// Each extent's passes right after its bare pass: the machine is shared, and a ratio of two
// times taken minutes apart would measure its load as much as the drawing.
const bool kRegistered = [] {
    for (int which = 0; which < 2; ++which) {
        const std::string extent = kExtentNames[which];
        benchmark::RegisterBenchmark(("BareQPainter/" + extent).c_str(),
                                     [which](benchmark::State& s) { BareQPainter(s, which); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BareQPainterText/" + extent).c_str(),
                                     [which](benchmark::State& s) { BareQPainterText(s, which); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const NamedPass& p : kPasses) {
            benchmark::RegisterBenchmark(
                (std::string(p.name) + "/" + extent).c_str(),
                [which, pass = p.pass](benchmark::State& s) { RunPass(s, which, pass); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

void PrintRatios(const bench::TimeKeepingReporter& times) {
    std::printf(
        "\nEach pass's time / the time of the bare QPainter pass over the same segments of "
        "its extent (goal: at most 1.5);\nthe label pass also / the bare text pass, and "
        "the redraw / the bare segment and text passes together:\n");
    for (int which = 0; which < 2; ++which) {
        const auto time = [&](const char* what) { return times.RealTime(RunName(what, which)); };
        const auto ratio = [](std::optional<double> a, std::optional<double> b) {
            return a && b && *b > 0.0 ? *a / *b : std::numeric_limits<double>::quiet_NaN();
        };
        const std::optional<double> bare = time("BareQPainter");
        const std::optional<double> texts = time("BareQPainterText");
        std::printf("  %-11s", kExtentNames[which]);
        for (const NamedPass& p : kPasses)
            std::printf("  %s %.2f", p.name, ratio(time(p.name), bare));
        std::optional<double> both;
        if (bare && texts) both = *bare + *texts;
        std::printf("  |  Labels/texts %.2f  Redraw/(segments+texts) %.2f\n",
                    ratio(time("Labels"), texts), ratio(time("Redraw"), both));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_ColorTable.SetDefaults();
    g_Settings.SetDefaults();
    benchmark::Initialize(&argc, argv);
    bench::TimeKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    TheScene().set.CloseAll();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
