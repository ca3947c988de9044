// The options sheet's "Misc." page (137): the screen background colour and the two drawing
// switches of the settings (redraw after a resize, QuickDraw), the text display program, the
// remote/GPS interface switch with the input file and the log file of the project, "Clear Log",
// and the background bitmap with the latitudes and longitudes of its upper-left and lower-right
// corners. Every control writes into g_Settings or g_Project as the user edits.
//
// "Clear Log" deletes the file the log path names at once, without a question or a message, and
// only when it is a regular file or a link to one: a path naming a folder or a device is left
// alone (the C library's remove() would take an empty folder).
#pragma once

#include <array>

#include "app/dialogs/bound_check_button.h"
#include "app/dialogs/bound_edit.h"
#include "app/dialogs/number_edit.h"
#include "app/options/options_page.h"
#include "app/styles/style_buttons.h"

// A number edit on a double field of a packed record, which may lie at any address (the bitmap's
// corners are at 23850 of the project, not on an 8-byte boundary): the edit works on an aligned
// copy, and every value the edit stores is copied into the field.
class CPackedDoubleEdit {
  public:
    bool SubclassDlgItem(int id, platform::gui::CWnd* parent);
    void BindDouble(void* field, const char* format, double min, double max);

  private:
    void Store();

    CNumberEdit edit_;
    double value_ = 0.0;
    void* field_ = nullptr;
};

class Page9 : public COptionsPage {
  public:
    static constexpr int kDialogId = 137;
    static constexpr int kBackground = 1286;
    static constexpr int kRedrawOnResize = 1321;
    static constexpr int kQuickDraw = 1322;
    static constexpr int kTextViewer = 1345;
    static constexpr int kRemoteOn = 1520;
    static constexpr int kInputFile = 1521;
    static constexpr int kLogFile = 1522;
    static constexpr int kClearLog = 1523;
    static constexpr int kBitmap = 1346;
    static constexpr int kTopLatitude = 1524;
    static constexpr int kLeftLongitude = 1525;
    static constexpr int kBottomLatitude = 1526;
    static constexpr int kRightLongitude = 1148;
    // The path edits hold one character less than their 256-byte fields.
    static constexpr int kPathLength = 255;
    static constexpr double kDegreeLimit = 180.0;

    Page9();

    bool OnInitDialog() override;

  private:
    void OnClearLog();

    CStyleColorButton background_;
    CBoundCheckButton redrawOnResize_;
    CBoundCheckButton quickDraw_;
    CBoundEdit textViewer_;
    CBoundCheckButton remoteOn_;
    CBoundEdit inputFile_;
    CBoundEdit logFile_;
    CBoundEdit bitmap_;
    std::array<CPackedDoubleEdit, 4> corners_;
};
