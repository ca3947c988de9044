// The point export (194) and the street and line export (197): the map, the output file, and
// overwrite or append, whole map or the active map window's area, X,Y or latitude/longitude,
// and a display type. "Continue" exports and tells the count; the dialog stays open for another
// export until "Cancel".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapdata/map_geometry.h"
#include "platform/gui/dialog.h"

class CExportDlg : public platform::gui::CDialog {
  public:
    CExportDlg(int templateId, platform::gui::CWnd* parent);
    bool OnInitDialog() override;
    void OnOK() override;

  protected:
    // Fills the type combo box.
    virtual void FillTypes() = 0;
    // Exports the current map; `area` is nullptr for the whole map. The number written.
    virtual int32_t Export(const MapRect* area) = 0;
    // The box that tells the count.
    virtual std::string CountText(int32_t count) const = 0;
    // The area of the active map window; nothing when no map window is active.
    virtual void NoMapWindow() {}

    std::string outputPath_;
    uint8_t wholeMap_ = 1;
    uint8_t latLong_ = 0;
    uint8_t append_ = 0;

  private:
    void OnChooseMap();
    void OnChooseFile();

    std::string mapName_;
    int16_t slot_ = -1;
};

class CExportPointsDlg : public CExportDlg {
  public:
    explicit CExportPointsDlg(platform::gui::CWnd* parent = nullptr);

  protected:
    void FillTypes() override;
    int32_t Export(const MapRect* area) override;
    std::string CountText(int32_t count) const override;
    void NoMapWindow() override;
};

class CExportLinesDlg : public CExportDlg {
  public:
    explicit CExportLinesDlg(platform::gui::CWnd* parent = nullptr);

  protected:
    void FillTypes() override;
    int32_t Export(const MapRect* area) override;
    std::string CountText(int32_t count) const override;

  private:
    std::vector<int16_t> typeNumbers_;  // the line type of each combo item, in item order
};
