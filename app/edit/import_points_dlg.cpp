/*
 * Shows and runs the point import: the user picks a text file and a map in use, edits the
 * project's import layout (one field number per point attribute) and a default display type, and
 * sees the file's first records as a sample. The number edits are bound straight into
 * g_Project.pointImport, so edits land in the project as they are typed. Continue hands the path,
 * the layout, the map set and the type to PointImporter, then reports the counts or offers
 * Autoplace. The project is saved whenever the radio choice or the default type changes.
 */
#include "app/edit/import_points_dlg.h"

#include <cstdio>
#include <cstring>

#include "app/edit/autoplace_dlg.h"
#include "app/files/files_dlg.h"
#include "mapdata/map_set.h"
#include "mapdata/text_file.h"
#include "platform/gui/list_controls.h"
#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "project/project_record.h"
#include "resources/vx32/vx32_resources.h"
#include "search/point_importer.h"
#include "texts/user_texts.h"

using platform::gui::BN_CLICKED;

namespace {

// Display type names are held in eight bytes. Every read uses strnlen with this bound, so a name
// that fills all eight needs no terminator, and KeepDefaultType cuts the combo text to this
// length.
constexpr size_t kTypeLength = 8;

// The edits of the field numbers, in the order of PointImportSettings.
constexpr std::array<int, 15> kFieldEdits = {
    IDC_IMPORT_NAME_1,    IDC_IMPORT_NAME_2,    IDC_IMPORT_NAME_3,   IDC_IMPORT_TYPE_FIELD,
    IDC_IMPORT_ADDRESS,   IDC_IMPORT_CITY,      IDC_IMPORT_STATE,    IDC_IMPORT_ZIP,
    IDC_IMPORT_X,         IDC_IMPORT_Y,         IDC_IMPORT_LATITUDE, IDC_IMPORT_LONGITUDE,
    IDC_IMPORT_COMMENT_1, IDC_IMPORT_COMMENT_2, IDC_IMPORT_COMMENT_3};

// The fields of PointImportSettings behind those edits.
constexpr std::array<int16_t PointImportSettings::*, 15> kFieldMembers = {
    &PointImportSettings::nameField1,    &PointImportSettings::nameField2,
    &PointImportSettings::nameField3,    &PointImportSettings::typeField,
    &PointImportSettings::addressField,  &PointImportSettings::cityField,
    &PointImportSettings::stateField,    &PointImportSettings::zipField,
    &PointImportSettings::xField,        &PointImportSettings::yField,
    &PointImportSettings::latitudeField, &PointImportSettings::longitudeField,
    &PointImportSettings::comment1Field, &PointImportSettings::comment2Field,
    &PointImportSettings::comment3Field};

// Writes three counts into at most 159 characters, and longer output is cut by snprintf. Each
// value is widened to long before it is passed, so the format has to take long arguments.
std::string Formatted3(const char* format, int32_t a, int32_t b, int32_t c) {
    char text[160];
    std::snprintf(text, sizeof text, format, static_cast<long>(a), static_cast<long>(b),
                  static_cast<long>(c));
    return text;
}

}  // namespace

// Reads the file field by field with ReadField. A result of 0 ends the sample. A result of 2 marks
// the last field of a record: it adds a blank line, restarts the field count at 1 and counts one
// record.
void FillImportSample(QWidget* list, const std::string& path) {
    platform::gui::ResetContent(list);
    TextFile file;
    // An empty path or a file that cannot be opened leaves the list empty, without even the
    // closing line.
    if (path.empty() || !file.OpenQuietly(path, "rb", platform::OpenRule::RegularOnly)) return;
    char buffer[TextFile::kLimit + 1];
    int field = 1;
    // The record counter only advances on a result of 2. A file that ends partway through a record
    // stops on the 0 result instead.
    for (int records = 0; records < CImportPointsDlg::kSampleRecords;) {
        const int16_t result = file.ReadField(buffer);
        if (result == 0) break;
        char line[TextFile::kLimit + 32];
        // For example, the third field of a record becomes one line built from kSampleFieldFormat
        // with 3 and that field's text. The line buffer has 31 bytes beyond a full field for the
        // format's own text.
        std::snprintf(line, sizeof line, texts::kSampleFieldFormat, field, buffer);
        platform::gui::AddString(list, line);
        ++field;
        if (result == 2) {
            platform::gui::AddString(list, "");
            field = 1;
            ++records;
        }
    }
    platform::gui::AddString(list, texts::kSampleEtc);
}

// Scans all 64 label entries and skips empty names, keeping label order. A name may fill its array
// without a terminator, hence strnlen bounded by the array size.
void FillPointTypes(QWidget* combo) {
    for (int i = 0; i < 64; ++i) {
        const char* name = g_Project.pointLabels[i].name;
        const size_t length = strnlen(name, sizeof g_Project.pointLabels[i].name);
        if (length > 0) platform::gui::AddString(combo, std::string(name, length));
    }
}

// Wires each button to its handler. The two radio buttons store 1 or 0 into the project's
// allFields through SetAllFields.
CImportPointsDlg::CImportPointsDlg(platform::gui::CWnd* parent)
    : CDialog(IDD_IMPORT_POINTS, parent) {
    OnControl(IDC_IMPORT_FILE, BN_CLICKED, [this] { OnChooseFile(); });
    OnControl(IDC_IMPORT_MAP, BN_CLICKED, [this] { OnChooseMap(); });
    OnControl(IDC_IMPORT_CLEAR, BN_CLICKED, [this] { OnClear(); });
    OnControl(IDC_IMPORT_ALL_FIELDS, BN_CLICKED, [this] { SetAllFields(1); });
    OnControl(IDC_IMPORT_SELECTED_FIELDS, BN_CLICKED, [this] { SetAllFields(0); });
}

void CImportPointsDlg::BindFields() {
    for (size_t i = 0; i < kFieldEdits.size(); ++i) {
        // Each edit keeps a pointer into g_Project.pointImport, so typed values are written into
        // the project's layout. kFieldEdits and kFieldMembers must stay in the same order, index
        // for index.
        fields_[i].BindShort(&(g_Project.pointImport.*kFieldMembers[i]), "%3d", 0, 1e15);
    }
}

bool CImportPointsDlg::OnInitDialog() {
    // The edits are attached to their controls before BindFields, so binding has a control to show
    // each value in.
    for (size_t i = 0; i < kFieldEdits.size(); ++i) {
        fields_[i].SubclassDlgItem(kFieldEdits[i], this);
    }
    BindFields();
    QWidget* combo = GetDlgItem(IDC_IMPORT_TYPE);
    FillPointTypes(combo);
    // Any allFields value other than 1 selects the Selected fields button.
    CheckRadioButton(
        IDC_IMPORT_ALL_FIELDS, IDC_IMPORT_SELECTED_FIELDS,
        g_Project.pointImport.allFields == 1 ? IDC_IMPORT_ALL_FIELDS : IDC_IMPORT_SELECTED_FIELDS);
    SetDlgItemText(IDC_IMPORT_TYPE, std::string(g_Project.importDisplayType,
                                                strnlen(g_Project.importDisplayType, kTypeLength)));
    // The file and map buttons keep their "..." until a choice.
    return true;
}

// Only an existing file can be picked (open 1). A cancelled file dialog keeps the previous path
// and sample.
void CImportPointsDlg::OnChooseFile() {
    const auto path =
        ChooseFile(1, texts::kSelectImportFileTitle, texts::kImportFileFilter, "*.TXT");
    if (!path) return;
    importPath_ = *path;
    SetDlgItemText(IDC_IMPORT_FILE, importPath_);
    FillImportSample(GetDlgItem(IDC_IMPORT_SAMPLE), importPath_);
}

void CImportPointsDlg::OnChooseMap() {
    std::string name;
    // SelectMapInUse gives -1 when no map is in use or the choice was cancelled; the earlier map
    // and slot then stay.
    const int16_t slot = SelectMapInUse(name);
    if (slot < 0) return;
    mapName_ = name;
    slot_ = slot;
    SetDlgItemText(IDC_IMPORT_MAP, mapName_);
}

// Resets both the dialog and the project's import layout. BindFields runs again after Clear so the
// edits show the cleared values, and the radio shows All fields again.
void CImportPointsDlg::OnClear() {
    importPath_.clear();
    mapName_.clear();
    SetDlgItemText(IDC_IMPORT_FILE, texts::kNothingChosen);
    SetDlgItemText(IDC_IMPORT_MAP, texts::kNothingChosen);
    g_Project.pointImport.Clear();
    platform::gui::ResetContent(GetDlgItem(IDC_IMPORT_SAMPLE));
    BindFields();
    CheckRadioButton(IDC_IMPORT_ALL_FIELDS, IDC_IMPORT_SELECTED_FIELDS, IDC_IMPORT_ALL_FIELDS);
}

// The choice is saved at once, so it survives even when the dialog is later cancelled.
void CImportPointsDlg::SetAllFields(uint8_t on) {
    g_Project.pointImport.allFields = on;
    g_Project.Save();
}

void CImportPointsDlg::KeepDefaultType() {
    std::string type = GetDlgItemText(IDC_IMPORT_TYPE).substr(0, kTypeLength);
    // The whole buffer is zeroed first, so a shorter name leaves no bytes of the old one behind.
    std::memset(g_Project.importDisplayType, 0, sizeof g_Project.importDisplayType);
    std::memcpy(g_Project.importDisplayType, type.data(), type.size());
    g_Project.Save();
}

void CImportPointsDlg::OnCancel() {
    KeepDefaultType();
    EndDialog(platform::IDCANCEL);
}

// The default type is kept before the check, so it is saved even when a missing file or map keeps
// the dialog open.
void CImportPointsDlg::OnOK() {
    KeepDefaultType();
    if (importPath_.empty() || mapName_.empty()) {
        ErrorBox(texts::kEnterFromToFiles);
        return;
    }
    // If the slot's map can no longer be selected, the import stops and the dialog stays open.
    if (!g_MapSet.SelectMap(slot_)) return;
    int32_t lost = 0;
    PointImporter importer;
    const int32_t records =
        importer.ImportFile(importPath_, g_Project.pointImport, g_MapSet, lost,
                            std::string(g_Project.importDisplayType,
                                        strnlen(g_Project.importDisplayType, kTypeLength)));
    // The summary is shown when nothing was lost or when no address field is set; otherwise only
    // the Autoplace question appears. Example: with 100 records, 5 lost and address field 4, the
    // question is asked. With address field 0, the box gets 100, 95 and 5.
    if (lost == 0 || g_Project.pointImport.addressField == 0) {
        InfoBox(Formatted3(texts::kPointsImportedFormat, records, records - lost, lost));
    } else if (AskYesNo(texts::kRunAutoplaceNow) == 1) {
        // Autoplace runs on the same slot the points were imported into.
        RunAutoplacePass(slot_, 0);
    }
    EndDialog(platform::IDOK);
}
