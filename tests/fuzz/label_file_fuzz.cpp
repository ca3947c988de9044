// libFuzzer target of the label files: any bytes as a user label file, opened and drawn.
#include "tests/fuzz/label_file_fuzz.h"

#include <unistd.h>

#include <QGuiApplication>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/label_layer.h"
#include "draw/symbols/token_table.h"
#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "tests/draw/label_style_tables.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Relative names, so both files are written into the fuzz folder that LLVMFuzzerInitialize enters.
constexpr const char* kLabelFile = "fuzz-labels.PJ3";
constexpr const char* kSymbolFile = "fuzz-labels.tok";
// Two symbols: a stroke and a filled square.
constexpr const char* kSymbols =
    "+---\n0 0 0\n0 0\n10 0\n-64 -64\n"
    "+---\n1 0 0\n-66 2\n0 0\n10 0\n10 10\n0 10\n0 0\n-66 0\n-64 -64\n";

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "label_file_fuzz", what);
}

void WriteBytes(const char* path, const void* data, size_t size) {
    testing_support::WriteFuzzInput(path, data, size, "label_file_fuzz");
}

// argc and argv are static because QGuiApplication needs them to stay valid while it lives; the
// application is created once per process and never deleted.
void EnsureGuiApp() {
    static int argc = 1;
    static char name[] = "label_file_fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
}

}  // namespace

namespace testing_support {

int32_t DrawLabelFileOnce(const uint8_t* data, size_t size) {
    EnsureGuiApp();
    WriteBytes(kLabelFile, data, size);
    // The symbol file is written again on every run, so the label file bytes are the only input
    // that varies.
    WriteBytes(kSymbolFile, kSymbols, std::char_traits<char>::length(kSymbols));
    TokenTable tokens;
    tokens.Load(kSymbolFile);

    LabelFile labels;
    // A file that does not open as labels ends the run at -1 with no checks.
    if (!labels.OpenLabels(kLabelFile)) return -1;
    const int32_t count = labels.Count();
    // Whole records after a 12-byte head: a file of 12 + 2 records + 5 spare bytes allows 2, and
    // one under 12 bytes allows none.
    const int64_t whole = size < 12 ? 0 : static_cast<int64_t>((size - 12) / sizeof(LabelRecord));
    Check(count >= 0 && count <= whole, "a count past the records of the file");
    LabelRecord label;
    for (int32_t i = 0; i < count; ++i) {
        Check(labels.ReadBuffered(i, &label) == 1, "a counted record does not read");
        Check(label.Text().size() <= LabelRecord::kTextSize, "a text past its field");
    }

    platform::paint::CBitmap bitmap;
    bitmap.CreateBitmap(64, 48);
    platform::paint::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    // Labels lie anywhere on the map plane: a window on its middle and one over all of it.
    for (const double width : {1000.0, 2.0e9}) {
        ViewTransform transform;
        transform.SetViewport(0, 0, 64, 48);
        transform.SetWindowByWidth(width, 1.0e9, 1.0e9);
        const testing_support::OwnedLabelStyles tables(1);
        const ColorTable colors{};
        // The same file serves as user and automatic labels, so both drawing paths read the
        // hostile records; no map set is given.
        const LabelLayerInput input{.transform = &transform,
                                    .set = nullptr,
                                    .tokens = &tokens,
                                    .styles = tables.Tables(),
                                    .userLabels = &labels,
                                    .autoLabels = &labels,
                                    .autoLabelsOn = 1,
                                    .colors = &colors,
                                    .alwaysRange = 1};
        LabelLayer layer(dc, input, LabelPassProgress{});
        layer.DrawLabels(1, 0);
        layer.DrawLabelMarkers(0x000000FF, 0x00FF0000, 0xFFFFFFFF);
    }
    // Drawing only reads the file, so the count must still be the one read before it.
    Check(labels.Count() == count, "drawing changed the count");
    // Picking about the middle and the edges of the map plane, with squares up to its size.
    struct Pick {
        int32_t x, y, d;
    };
    // The edge picks join the extreme corners with the largest distance, so arithmetic on x plus
    // or minus d reaches the edges of int32_t.
    for (const Pick& pick :
         {Pick{1000000000, 1000000000, 200}, Pick{0, 0, 0}, Pick{INT32_MIN, INT32_MIN, INT32_MAX},
          Pick{INT32_MAX, INT32_MAX, INT32_MAX}}) {
        for (const int32_t i : FindLabelsNear(labels, pick.x, pick.y, pick.d)) {
            Check(i >= 0 && i < count, "a label found outside the file");
            // A label that is found must read back and must not be marked deleted.
            Check(labels.ReadBuffered(i, &label) == 1 && label.deleted != 1,
                  "a deleted label found");
        }
    }
    return count;
}

}  // namespace testing_support

// libFuzzer runs the target in a folder of its own, offscreen.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    // Set before the first run creates the QGuiApplication, so Qt picks the offscreen platform and
    // needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    testing_support::DrawLabelFileOnce(data, size);
    return 0;
}
