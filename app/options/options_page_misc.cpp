/*
 * Builds the "Misc." options page. Registered() hands a fixed dialog template to the platform
 * inside the constructor's base initializer, so COptionsPage receives the page id. OnInitDialog
 * then subclasses each control by id and binds it to a field of g_Settings or g_Project. The four
 * bitmap corners go through CPackedDoubleEdit: its number edit works on an aligned double, and
 * each stored value is copied back into the packed field. Clear Log removes the file that the
 * project's log path resolves to.
 */
#include "app/options/options_page_misc.h"

#include <QLineEdit>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/options/options_other_pages.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "project/settings_record.h"

namespace {

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;

// Each entry gives kind, id, x, y, width, height and an optional caption. Labels and group boxes
// share IDC_STATIC because the page code never looks them up by id.
const DialogTemplate kMisc{
    Page9::kDialogId,
    "Misc.",
    420,
    220,
    {{ControlKind::GroupBox, IDC_STATIC, 7, 7, 200, 62, "Colors"},
     {ControlKind::Static, IDC_STATIC, 13, 21, 75, 8, "Screen Background"},
     {ControlKind::Custom, Page9::kBackground, 90, 18, 30, 14},
     {ControlKind::CheckBox, Page9::kRedrawOnResize, 13, 37, 188, 10,
      "Redraw map after changing window size"},
     {ControlKind::CheckBox, Page9::kQuickDraw, 13, 52, 80, 10, "&QuickDraw"},
     {ControlKind::GroupBox, IDC_STATIC, 213, 7, 200, 32, "Text Display Program"},
     {ControlKind::Edit, Page9::kTextViewer, 219, 20, 187, 12},
     {ControlKind::GroupBox, IDC_STATIC, 7, 74, 406, 50, "Remote/GPS Interface"},
     {ControlKind::CheckBox, Page9::kRemoteOn, 13, 88, 45, 10, "On/Off"},
     {ControlKind::Static, IDC_STATIC, 62, 88, 36, 8, "Input File"},
     {ControlKind::Edit, Page9::kInputFile, 100, 86, 306, 12},
     {ControlKind::Static, IDC_STATIC, 62, 106, 36, 8, "Log File"},
     {ControlKind::Edit, Page9::kLogFile, 100, 104, 250, 12},
     {ControlKind::Button, Page9::kClearLog, 356, 103, 50, 14, "Clear Log"},
     {ControlKind::GroupBox, IDC_STATIC, 7, 130, 406, 66, "Background Bitmap File"},
     {ControlKind::Static, IDC_STATIC, 13, 144, 85, 8, "File name (.BMP)"},
     {ControlKind::Edit, Page9::kBitmap, 100, 142, 306, 12},
     {ControlKind::Static, IDC_STATIC, 13, 161, 85, 8, "Lat/Long (upper left)"},
     {ControlKind::Edit, Page9::kTopLatitude, 100, 159, 75, 12},
     {ControlKind::Edit, Page9::kLeftLongitude, 180, 159, 75, 12},
     {ControlKind::Static, IDC_STATIC, 13, 178, 85, 8, "Lat/Long (lower right)"},
     {ControlKind::Edit, Page9::kBottomLatitude, 100, 176, 75, 12},
     {ControlKind::Edit, Page9::kRightLongitude, 180, 176, 75, 12}}};

int Registered() {
    platform::gui::RegisterDialogTemplates({&kMisc});
    return Page9::kDialogId;
}

}  // namespace

std::unique_ptr<COptionsPage> MakeMiscPage() {
    return std::make_unique<Page9>();
}

// Returns false when the number edit cannot subclass the control or its widget is not a QLineEdit.
// In that case Store is never connected, and edits never reach the packed field.
bool CPackedDoubleEdit::SubclassDlgItem(int id, platform::gui::CWnd* parent) {
    if (!edit_.SubclassDlgItem(id, parent)) return false;
    // Connected after the edit's own handlers, so the copy holds the stored value by then.
    auto* line = qobject_cast<QLineEdit*>(edit_.GetWidget());
    if (line == nullptr) return false;
    // Both signals store: textChanged covers each keystroke, and editingFinished covers the moment
    // the user leaves the edit. The lambdas capture this and live as long as the line edit does,
    // so this object must outlive that line edit.
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { Store(); });
    QObject::connect(line, &QLineEdit::editingFinished, line, [this] { Store(); });
    return true;
}

// field_ is cleared first, so any textChanged fired while edit_ takes up the new value finds no
// field and writes nothing. memcpy reads the double from its possibly unaligned address. Storing
// is switched on only once both the copy and the binding are in place.
void CPackedDoubleEdit::BindDouble(void* field, const char* format, double min, double max) {
    field_ = nullptr;
    std::memcpy(&value_, field, sizeof value_);
    edit_.BindDouble(&value_, format, min, max);
    field_ = field;
}

void CPackedDoubleEdit::Store() {
    // Copies sizeof(double) bytes of value_ back into the packed field. Before BindDouble has run,
    // nothing is written.
    if (field_ != nullptr) std::memcpy(field_, &value_, sizeof value_);
}

Page9::Page9() : COptionsPage(Registered()) {
    OnControl(kClearLog, platform::gui::BN_CLICKED, [this] { OnClearLog(); });
}

bool Page9::OnInitDialog() {
    background_.SubclassDlgItem(kBackground, this);
    background_.BindField(&g_Settings.backgroundColor);
    redrawOnResize_.SubclassDlgItem(kRedrawOnResize, this);
    redrawOnResize_.Bind(&g_Settings.redrawOnResize);
    quickDraw_.SubclassDlgItem(kQuickDraw, this);
    quickDraw_.Bind(&g_Settings.quickDraw);
    textViewer_.SubclassDlgItem(kTextViewer, this);
    textViewer_.Bind(g_Settings.textViewer, kPathLength);
    remoteOn_.SubclassDlgItem(kRemoteOn, this);
    remoteOn_.Bind(&g_Project.remoteOn);
    inputFile_.SubclassDlgItem(kInputFile, this);
    inputFile_.Bind(g_Project.remote.InputFile, kPathLength);
    logFile_.SubclassDlgItem(kLogFile, this);
    logFile_.Bind(g_Project.logFile, kPathLength);
    bitmap_.SubclassDlgItem(kBitmap, this);
    bitmap_.Bind(g_Project.backgroundBitmap, kPathLength);

    // ids and fields are parallel to corners_: index 0 is the top latitude, 1 the left longitude,
    // 2 the bottom latitude and 3 the right longitude.
    const int ids[] = {kTopLatitude, kLeftLongitude, kBottomLatitude, kRightLongitude};
    void* fields[] = {&g_Project.bitmapTopLatitude, &g_Project.bitmapLeftLongitude,
                      &g_Project.bitmapBottomLatitude, &g_Project.bitmapRightLongitude};
    for (size_t i = 0; i < corners_.size(); ++i) {
        corners_[i].SubclassDlgItem(ids[i], this);
        // Each corner shows eight decimals and accepts -180 to 180 degrees; the latitudes use the
        // same limit as the longitudes.
        corners_[i].BindDouble(fields[i], "%.8lf", -kDegreeLimit, kDegreeLimit);
    }
    return true;
}

void Page9::OnClearLog() {
    // Only a regular file (a link is followed) is deleted; a folder or a device of that name is
    // not the log and stays. Nothing is said either way.
    const std::string path = platform::ResolvePath(g_Project.logFile);
    // The error_code overload keeps is_regular_file from throwing. A path that cannot be examined
    // counts as not a regular file and is left alone, and so is an empty resolved path.
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        (void)platform::RemoveFile(path);
    }
}
