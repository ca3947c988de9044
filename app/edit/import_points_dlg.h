// The point import dialog (187): the import file, the point map, the field numbers of the
// project's import layout (PointImportSettings), the default display type and a sample of the
// file's first records. "Continue" imports and, when points are left without a position and
// their addresses were imported, offers Autoplace.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/dialogs/number_edit.h"
#include "platform/gui/dialog.h"

class QWidget;

// Fills a sample list box from the import file: "Field #n: "text"" per field, an empty line
// after each record, at most 26 records, then "etc...". Emptied only when the file is missing;
// a device, a pipe, a socket or a folder is not read, with a box saying so.
void FillImportSample(QWidget* list, const std::string& path);
// The names of the project's point display types (0..63) that are not empty.
void FillPointTypes(QWidget* combo);

class CImportPointsDlg : public platform::gui::CDialog {
  public:
    static constexpr int kSampleRecords = 26;

    explicit CImportPointsDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    // Binds each number edit to its field of the project's import layout, showing its value.
    void BindFields();
    void OnChooseFile();
    void OnChooseMap();
    void OnClear();
    void SetAllFields(uint8_t on);
    // Stores the combo text (8 characters) as the project's default type and saves the project.
    void KeepDefaultType();

    std::string importPath_;
    std::string mapName_;
    int16_t slot_ = -1;
    std::array<CNumberEdit, 15> fields_;
};
