// One redraw of the demo map (Autauga County, built from resources/demo/ as scripts/build-demo.sh
// does it) at overall scale: the window is the map's .MP1 bounding box fitted to an 800 x 600
// picture. BM_DrawStreets times the streets pass (DrawStreets with the default line styles and
// QuickDraw on, as the default settings have it) into a CBitmap selected into a memory CDC.
// BM_BareQPainterBaseline times, in the same run, a plain drawing of the same segments: one
// QPainter::drawLine per segment into a QImage of the same size after a double-precision
// transform. The baseline's segments are read once before its timing (with the same iterator,
// the same type visibility test and the same clip as the streets pass) into a vector of map
// coordinates, so it leaves out the record walk that the streets pass does from the map files.
// The baseline draws with each type's pen width and colour A; it has no dash patterns, no
// colour B line and no QuickDraw thinning (the streets pass draws a segment smaller than a pixel
// on both axes as a one-pixel line, and every second one not at all). The counters give the
// segments drawn and how many of them are smaller than a pixel.
//
// The map is built once at the start into a temporary folder by running vxmap (tiger, create,
// import --latlong, sort, index). The Qt platform is set to offscreen in main; no widgets.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "draw/street_drawing.h"
#include "draw/view_transform.h"
#include "mapdata/map_iterators.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("redraw_bench");
    return folder;
}

// A segment as the baseline draws it: map coordinates and the line type.
struct Segment {
    int32_t x1, y1, x2, y2;
    int type;
};

// What both benchmarks share: the open map, the default styles and the fitted window.
struct Scene {
    MapSet set;
    std::unique_ptr<ProjectRecord> project = std::make_unique<ProjectRecord>();
    ViewTransform transform;
    std::optional<StreetPassInput> input;  // set once the styles are in place
    std::vector<Segment> segments;         // what the streets pass draws, clipped to the window
    int32_t subPixel = 0;                  // of them, smaller than a pixel on both axes (QuickDraw)
    bool ready = false;
};

Scene& TheScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        if (!bench::BuildDemoMap(BenchFolder(), VX_VXMAP_PATH, VX_DEMO_CSV)) return s;
        char name[512];
        std::snprintf(name, sizeof name, "%s", (BenchFolder() / "Demo").string().c_str());
        if (!s->set.OpenMap(0, name) || !s->set.SelectMap(0)) return s;

        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        s->set.Mp1().Header().GetBounds(x1, y1, x2, y2);
        s->transform.SetViewport(0, 0, kWidth, kHeight);
        s->transform.SetWindow(x1, y1, x2, y2);

        std::memset(s->project.get(), 0, sizeof(ProjectRecord));
        s->project->SetStreetStyleDefaults();
        s->project->oneWayArrow.Init(g_ColorTable, 0);
        StreetPassInput& in = s->input.emplace(
            StreetPassInput{.transform = &s->transform, .styles = s->project->lineStyles});
        in.tokens = nullptr;  // the demo map has no one-way streets: no symbol is drawn
        in.oneWay = s->project->oneWayArrow;
        in.drawMode = s->project->drawMode;
        in.quickDraw = g_Settings.quickDraw;
        const MapRect window = s->transform.GetWindow();
        in.windowWidth = int64_t{window.x2} - window.x1;
        in.wideDrawn = false;

        // The segments the streets pass draws, read with its iterator, visibility test and clip.
        int32_t index = -1;
        LineRecord line;
        LineRectIterator lines(index, line, window.x1, window.y1, window.x2, window.y2, s->set);
        while (lines.Next() == 1) {
            if (!IsLineTypeShown(in.styles, line.type, in.drawMode, in.windowWidth)) continue;
            if (line.ClipTo(window) == 0) continue;
            const Segment seg{line.x1, line.y1, line.x2, line.y2, line.type};
            s->segments.push_back(seg);
            const PixelUnits units = s->transform.PixelSize();
            if (std::abs(int64_t{seg.x2} - seg.x1) < units.ux &&
                std::abs(int64_t{seg.y2} - seg.y1) < units.uy) {
                ++s->subPixel;
            }
        }
        s->ready = true;
        return s;
    }();
    return *scene;
}

void Report(benchmark::State& state, const Scene& scene) {
    const auto count = static_cast<double>(scene.segments.size());
    state.counters["segments"] = count;
    state.counters["subpixel"] = scene.subPixel;
    state.counters["segments/s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DrawStreets(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the demo map could not be built or opened");
        return;
    }
    platform::paint::CBitmap bitmap;
    if (!bitmap.CreateBitmap(kWidth, kHeight)) {
        state.SkipWithError("no bitmap");
        return;
    }
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    platform::paint::CBitmap* previous = dc.SelectObject(&bitmap);
    const StreetPassProgress progress;
    for (auto _ : state) {
        DrawStreets(&dc, scene.set, *scene.input, progress);
        benchmark::ClobberMemory();
    }
    dc.SelectObject(previous);
    Report(state, scene);
}

void BM_BareQPainterBaseline(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the demo map could not be built or opened");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The type's pen width and colour A, as the streets pass's pen A.
    std::array<QPen, kLineTypes> pens;
    for (int t = 0; t < kLineTypes; ++t) {
        const LineStyleRecord& style = scene.input->styles[static_cast<size_t>(t)];
        const uint32_t colour = style.colorA == kNoColor ? 0u : style.colorA;
        pens[static_cast<size_t>(t)] =
            QPen(QColor(platform::paint::ToQRgb(colour)), style.penWidth < 1 ? 1 : style.penWidth);
    }
    const WindowF w = scene.transform.GetWindowF();
    const double scale = scene.transform.Scale();
    const double bottom = scene.transform.ViewportBottom();
    for (auto _ : state) {
        QPainter painter(&image);
        int current = -1;
        for (const Segment& s : scene.segments) {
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
    Report(state, scene);
}

BENCHMARK(BM_DrawStreets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareQPainterBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_ColorTable.SetDefaults();
    g_Settings.SetDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheScene().set.CloseAll();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
