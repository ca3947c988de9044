// The dialogs of the Search menu: Name Search (165), Address Search (166), Point Search (168),
// Search Point Information (199), Zip Code Search (196), Latitude / Longitude Search (200) and
// the result dialog "Zoom to show search results?" (167). The typed texts live in the
// program-wide values below for the rest of the run, so each dialog shows the last texts
// again; its check boxes and radio buttons start at their defaults each time it opens.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/distance_edit.h"
#include "picklist/pick_list_item.h"
#include "platform/gui/dialog.h"

extern char g_AddressText[80];
extern char g_AddressZip[56];
extern char g_StreetNameText[56];
extern char g_StreetNameZip[56];
extern char g_PointNameText[80];
extern char g_PointTypeText[56];
extern char g_InfoSearchWords[56];
extern int16_t g_InfoSearchSlot;  // -1: no map chosen yet

class CNameSearchDlg : public platform::gui::CDialog {
  public:
    explicit CNameSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    uint8_t partial = 1;
    uint8_t middleOfWord = 0;
    uint8_t spellingInsensitive = 0;
    uint8_t zipOnly = 0;
    uint8_t streets = 1;
    uint8_t boundaries = 0;
    uint8_t water = 0;
};

class CAddressSearchDlg : public platform::gui::CDialog {
  public:
    explicit CAddressSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    uint8_t autoSearch = 1;
};

class CPointSearchDlg : public platform::gui::CDialog {
  public:
    explicit CPointSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    uint8_t partial = 1;
    uint8_t middleOfWord = 0;
    uint8_t spellingInsensitive = 0;

  private:
    // "...": the project's point display types in a pick list.
    void OnChooseType();
};

// Runs the Point Search dialog and the point search over every map, among points without a
// position only when `lostOnly` is 1, and lets the user choose: 1 with the chosen item (its
// record and map slot in its text's tail), 0 when cancelled or nothing matched (after saying
// so).
int FindPointByName(PickListItem& item, uint8_t lostOnly);

class CPointInfoSearchDlg : public platform::gui::CDialog {
  public:
    explicit CPointInfoSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    // Refuses OK until a map file was chosen.
    void OnOK() override;
    void GetParams(std::string& words, int16_t& slot) const;

  private:
    void OnChooseMap();
    void ShowMapName();
};

class CZipSearchDlg : public platform::gui::CDialog {
  public:
    explicit CZipSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    // The zip text and the display flag (1 "&Display Results", 0 "&List Results") after OK.
    void GetResult(std::string& text, uint8_t& display) const;

  private:
    void Finish(uint8_t displayFlag);

    std::string text_;
    uint8_t display_ = 1;
};

class CLatLongSearchDlg : public platform::gui::CDialog {
  public:
    explicit CLatLongSearchDlg(platform::gui::CWnd* parent = nullptr);
    bool OnInitDialog() override;
    // Converts before it closes; after an error the dialog stays open.
    void OnOK() override;

    std::string latitudeText;
    std::string longitudeText;
    double latitude = 0;
    double longitude = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class CSearchZoomDlg : public platform::gui::CDialog {
  public:
    explicit CSearchZoomDlg(platform::gui::CWnd* parent = nullptr);
    void SetResult(const std::string& given, const std::string& found, int32_t range,
                   int16_t onScreen, int32_t x, int32_t y);
    // Restores or shows the main frame and brings it to the top, then fills the controls.
    bool OnInitDialog() override;
    int32_t Range() const { return range_; }

  private:
    void OnSendTo();

    std::string given_;
    std::string found_;
    int16_t onScreen_ = 0;
    int32_t range_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    CDistanceEdit rangeEdit_;
};
