// Cases of the Options sheet: the sheet is run as the view's command runs it (timer work off,
// modal through the recording seam, the project saved however it ended) with the case driving
// it by control id once it is open. The project "Work.PJ1" lies in the case's folder; record
// bytes are read at offsets written down by hand (ByteReader), never through the classes.
#pragma once

#include <gtest/gtest.h>

#include <QTabWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/options/options_sheet.h"
#include "platform/paint/windows_text.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "resources/vx32/vx32_resources.h"
#include "tests/app/qt_app_test.h"
#include "tests/support/byte_reader.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace testing_support {

// Offsets of the project file (.PJ1).
inline constexpr size_t kProjectFileSize = 24106;
inline constexpr size_t kPointSymbolsAt = 5440;  // 65 symbol styles of 38 bytes
inline constexpr size_t kSymbolSize = 38;
inline constexpr size_t kSymbolOnAt = 34;
inline constexpr size_t kPointLabelsAt = 7910;  // 65 type labels of 84 bytes
inline constexpr size_t kLabelSize = 84;
inline constexpr size_t kLabelTextOnAt = 58;
inline constexpr size_t kLabelNameAt = 66;
inline constexpr size_t kLineStylesAt = 13370;  // 32 line styles of 48 bytes
inline constexpr size_t kLineStyleSize = 48;
inline constexpr size_t kLineOnAt = 44;
inline constexpr size_t kLineWidenedAt = 45;
inline constexpr size_t kLineLabelsAt = 14906;  // 32 type labels of 84 bytes
inline constexpr size_t kAreaFillsAt = 17594;   // 32 area fills of 40 bytes
inline constexpr size_t kAreaFillSize = 40;
inline constexpr size_t kAreaFillOnAt = 34;
inline constexpr size_t kArea3dAt = 38;
inline constexpr size_t kAreaLabelsAt = 18874;  // 32 type labels of 84 bytes
inline constexpr size_t kStreetTypes = 32;
// The travel route's path file (.RT1) begins with its 256-byte header; speeds at 80, u16 each.
inline constexpr size_t kRouteSpeedsAt = 80;

class OptionsSheetTest : public QtAppTest<> {
  protected:
    void SetUp() override {
        QtAppTest::SetUp();
        RegisterVx32Dialogs();
        InitProgramDir();
        g_Settings.units = Units{};
        g_Project.Initialize();
        std::memset(g_Settings.projectPath, 0, sizeof g_Settings.projectPath);
        std::strcpy(g_Settings.projectPath, "Work.PJ1");
    }
    void TearDown() override {
        g_TimerWorkEnabled = 1;
        g_Settings.units = Units{};
        QtAppTest::TearDown();
    }

    // Runs the sheet; `work` drives it once it is open, then `end` (OK or Cancel) is pressed
    // when the sheet is still open.
    void Run(const std::function<void(COptionsPropertySheet&)>& work, int end = platform::IDOK) {
        seam_.AnswerDialog([work, end](platform::ModalDialog& modal) {
            modal.OpenHidden();
            auto& sheet = dynamic_cast<COptionsPropertySheet&>(modal);
            work(sheet);
            if (!modal.IsEnded()) modal.PressButton(end);
            return modal.EndCode();
        });
        RunOptionsSheet(nullptr);
    }

    static void ShowTab(COptionsPropertySheet& sheet, const std::string& caption) {
        ASSERT_EQ(sheet.SetControlText(platform::gui::AFX_IDC_TAB_CONTROL, caption), 1) << caption;
    }

    // The project as saved.
    static ByteReader SavedProject() { return ByteReader(ReadFileBytes("Work.PJ1")); }
    // The project in memory, byte for byte.
    static ByteReader ProjectImage() { return ByteReader::Of(&g_Project, kProjectFileSize); }

    // The `count` bytes at `offset` + `stride` t for t = 0 .. count - 1, as a string of '0'/'1'
    // (any other value as '?').
    static std::string Flags(const ByteReader& bytes, size_t offset, size_t stride, size_t count) {
        std::string flags;
        for (size_t t = 0; t < count; ++t) {
            const uint8_t v = bytes.U8(offset + stride * t);
            flags += v == 0 ? '0' : v == 1 ? '1' : '?';
        }
        return flags;
    }

    RecordingSeam seam_;
};

// The page on show, as the class `Shown`.
template <class Shown>
Shown& Active(COptionsPropertySheet& sheet) {
    auto* page = dynamic_cast<Shown*>(sheet.GetActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
}

// A test of one page: the sheet runs with the tab captioned `Tab` on show.
template <const char* Tab>
class OptionsPageTest : public OptionsSheetTest {
  protected:
    // Lets `work` drive the page, then ends the sheet with `end` (Cancel by default: the changes
    // were made as they were typed).
    void RunPage(const std::function<void(COptionsPropertySheet&)>& work,
                 int end = platform::IDCANCEL) {
        Run(
            [work](COptionsPropertySheet& sheet) {
                ShowTab(sheet, Tab);
                work(sheet);
            },
            end);
    }
};

// '1' for the first `on` of `count` flags, '0' for the rest.
inline std::string FirstOn(size_t on, size_t count) {
    return std::string(on, '1') + std::string(count - on, '0');
}

inline std::vector<std::string> TabCaptions(platform::gui::CPropertySheet& sheet) {
    std::vector<std::string> captions;
    auto* tabs = qobject_cast<QTabWidget*>(sheet.GetDlgItem(platform::gui::AFX_IDC_TAB_CONTROL));
    if (tabs == nullptr) return captions;
    for (int i = 0; i < tabs->count(); ++i) {
        captions.push_back(platform::paint::ToWindows1252(tabs->tabText(i)));
    }
    return captions;
}

}  // namespace testing_support
