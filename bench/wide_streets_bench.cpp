// The wide-street pipeline on 1,500 short segments, the most it widens: an 800 x 600 picture at
// one map unit a pixel, 50 segments a row on 30 rows, each 8 pixels long and 4 wide (the
// widened type 1), two-way, two lanes. BM_WideStreets times DrawWideStreets (collection from
// the map files, clean-up, joining, the fill, outlines, lane lines and caps) into a CBitmap
// selected into a memory CDC. BM_PlainBandsBaseline times, in the same run, a plain drawing of
// the same bands (the counter "widened" gives the bands the pipeline drew): per segment one
// QPainter::drawPolygon of its rectangle in the fill colour and two drawLine calls for its
// outlines, from segments read once before the timing; it has no caps, no joints, no lane lines and
// no record walk.
//
// The map is built once at the start into a temporary folder by running vxmap (create, import,
// sort, index) on a generated import text. The Qt platform is set to offscreen in main.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "draw/view_transform.h"
#include "draw/wide_streets.h"
#include "mapdata/map_set.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kOrigin = 100000;  // map units of the picture's south-west corner
constexpr int kPerRow = 50;
constexpr int kRows = 30;
constexpr int kLength = 8;
constexpr int kWideWidth = 4;
constexpr int kType = 1;

fs::path BenchFolder() {
    static const fs::path folder = bench::MakeBenchFolder("wide_bench");
    return folder;
}

struct Segment {
    int32_t x1, y1, x2, y2;
};

std::vector<Segment> Layout() {
    std::vector<Segment> v;
    for (int row = 0; row < kRows; ++row) {
        for (int i = 0; i < kPerRow; ++i) {
            const int32_t x = kOrigin + 4 + i * (kWidth / kPerRow);
            const int32_t y = kOrigin + 10 + row * (kHeight / kRows);
            v.push_back({x, y, x + kLength, y});
        }
    }
    return v;
}

// Builds the map "Wide" from an import text of the layout (25 fields a segment: a named
// two-way street of type 1); false when a step fails.
bool BuildMap() {
    const fs::path text = BenchFolder() / "wide.txt";
    {
        std::ofstream out(text);
        for (const Segment& s : Layout()) {
            out << "\"BENCH ST\",0,0,\"\",0,0," << kType << ",0,0,0,3,0,0,0,0,,,\"\",\"\"," << s.x1
                << ',' << s.y1 << ',' << s.x2 << ',' << s.y2 << ",\"\",\"\"\r\n";
        }
    }
    const std::string vxmap = bench::Quoted(VX_VXMAP_PATH);
    return bench::RunInFolder(BenchFolder(), vxmap + " create Wide && " + vxmap +
                                                 " import Wide wide.txt && " + vxmap +
                                                 " sort Wide && " + vxmap + " index Wide");
}

struct Scene {
    MapSet set;
    std::unique_ptr<ProjectRecord> project = std::make_unique<ProjectRecord>();
    ViewTransform transform;
    std::optional<StreetPassInput> input;  // set once the styles are in place
    TokenStyleRecord wide{};
    std::vector<Segment> segments;
    bool ready = false;
};

Scene& TheScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        if (!BuildMap()) return s;
        char name[512];
        std::snprintf(name, sizeof name, "%s", (BenchFolder() / "Wide").string().c_str());
        if (!s->set.OpenMap(0, name)) return s;
        s->transform.SetViewport(0, 0, kWidth, kHeight);
        s->transform.SetWindow(kOrigin, kOrigin, kOrigin + kWidth, kOrigin + kHeight);
        std::memset(s->project.get(), 0, sizeof(ProjectRecord));
        s->project->SetStreetStyleDefaults();
        LineStyleRecord& style = s->project->lineStyles[kType];
        style.widened = 1;
        style.wideWidth = kWideWidth;
        style.lanes = 2;
        style.on = 1;
        style.showRange = 1000000;
        StreetPassInput& in = s->input.emplace(
            StreetPassInput{.transform = &s->transform, .styles = s->project->lineStyles});
        in.drawMode = 0;
        in.windowWidth = kWidth;
        s->wide.showRange = 1000000;
        s->wide.code = 0;
        s->wide.kind = 0;
        s->wide.color1 = g_ColorTable[7];
        s->wide.color2 = g_ColorTable[16];
        s->wide.color3 = g_ColorTable[14];
        s->wide.laneLines = 1;
        s->segments = Layout();
        s->ready = true;
        return s;
    }();
    return *scene;
}

void Report(benchmark::State& state, const Scene& scene) {
    const auto count = static_cast<double>(scene.segments.size());
    state.counters["segments"] = count;
    state.counters["segments/s"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WideStreets(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the map could not be built or opened");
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
    int16_t drawn = 0;
    size_t widened = 0;
    for (auto _ : state) {
        WideStreetBuilder builder(dc, scene.set, *scene.input, scene.wide, {});
        drawn = builder.Run();
        widened = builder.Segments().size();
        benchmark::ClobberMemory();
    }
    dc.SelectObject(previous);
    if (drawn != 1 || widened != scene.segments.size()) {
        state.SkipWithError("not every segment was widened");
    }
    Report(state, scene);
    state.counters["widened"] = static_cast<double>(widened);
}

void BM_PlainBandsBaseline(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ready) {
        state.SkipWithError("the map could not be built or opened");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QColor fill(platform::paint::ToQRgb(scene.wide.color1));
    const QColor outline(Qt::black);
    const double half = kWideWidth / 2.0;
    for (auto _ : state) {
        QPainter painter(&image);
        for (const Segment& s : scene.segments) {
            const double x1 = s.x1 - kOrigin;
            const double x2 = s.x2 - kOrigin;
            const double y = kHeight - (s.y1 - kOrigin);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawPolygon(QPolygonF({QPointF(x1, y - half), QPointF(x2, y - half),
                                           QPointF(x2, y + half), QPointF(x1, y + half)}));
            painter.setPen(outline);
            painter.drawLine(QPointF(x1, y - half), QPointF(x2, y - half));
            painter.drawLine(QPointF(x1, y + half), QPointF(x2, y + half));
        }
        painter.end();
        benchmark::ClobberMemory();
    }
    Report(state, scene);
}

BENCHMARK(BM_WideStreets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainBandsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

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
