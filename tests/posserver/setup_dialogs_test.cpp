// The set-up commands offscreen: each dialog is opened hidden through the recording seam,
// worked by control id, and what the document, "fleetor.ini", "Udp_VList.ini" and the network
// see afterwards is checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#include "platform/gui/list_controls.h"
#include "platform/gui/qt_seam.h"
#include "posserver/server_setup_dlg.h"
#include "posserver/setup_commands.h"
#include "posserver/udp_doc.h"
#include "posserver/vehicle_list_dlg.h"
#include "resources/fleetor/fleetor_resources.h"
#include "tests/platform/gui/gui_test_app.h"
#include "tests/posserver/event_loop.h"
#include "tests/posserver/windir_fixture.h"
#include "tests/support/byte_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_seam.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::gui::CDialog;
using testing_support::ReadFileText;
using testing_support::WriteFileText;

// The exact text Cancel writes when no settings file exists: CRLF line ends, a blank line between
// sections, sections in the order Redirect, Host, Map, GMT, and keys in the order shown. It is
// compared byte for byte.
const char* const kDefaultsInWriteOrder =
    "[Redirect]\r\nIPAddr=127.0.0.1\r\nPortNum=3500\r\nEnabled=FALSE\r\nUseRemoteIP=FALSE\r\n\r\n"
    "[Host]\r\nPortNum=4099\r\nBackupEnabled=FALSE\r\n\r\n"
    "[Map]\r\nLatCorr=0\r\nLongCorr=0\r\nLatMean=49\r\nLongMean=-123\r\nLatLongDev=2\r\n"
    "TCPMapUpdate=FALSE\r\nTCPMapPort=5000\r\n\r\n"
    "[GMT]\r\nTimeDiff=0\r\n";

// Shown once after OK in Server Setup.
const char* const kPleaseNote =
    "Any changes made here will be reflected next time you choose: \nFILE | Start UDP Server";

CDialog& AsDialog(platform::ModalDialog& d) {
    // A reference dynamic_cast throws std::bad_cast instead of giving null, so a dialog of another
    // type fails the test at once.
    return dynamic_cast<CDialog&>(d);
}

std::vector<std::string> AddressEdits(CDialog& d) {
    std::vector<std::string> parts;
    // Relies on IDC_IP_1 to IDC_IP_4 being consecutive ids.
    for (int id = IDC_IP_1; id <= IDC_IP_4; ++id) parts.push_back(d.GetDlgItemText(id));
    return parts;
}

// 4 means the remote address can be typed; 0 means all four edits are locked.
int EnabledAddressEdits(CDialog& d) {
    int enabled = 0;
    for (int id = IDC_IP_1; id <= IDC_IP_4; ++id) enabled += d.GetDlgItem(id)->isEnabled();
    return enabled;
}

class SetupCommand : public testing_support::WindirTest {
  protected:
    void SetUp() override {
        // The window directory fixture comes first, then the GUI application and the dialog
        // registration, and only then the document. The document's log callback discards every
        // line.
        WindirTest::SetUp();
        testing_support::GuiTestApp();
        RegisterFleetorDialogs();
        doc_ = std::make_unique<CUDPDoc>([](std::string_view) {});
        doc_->OnNewDocument();
    }
    void TearDown() override {
        // The document is released before the directory fixture tears down, in the reverse of
        // SetUp's order.
        doc_.reset();
        WindirTest::TearDown();
    }
    FleetorSettings& Settings() { return doc_->Settings(); }
    // Runs Server Setup; `work` gets the open dialog and gives the button to press.
    void ServerSetup(const std::function<int(CDialog&)>& work) {
        // The seam calls this in place of showing the dialog. It opens the dialog hidden, checks
        // the caption and lets `work` change controls and pick a button, whose press must give 1.
        // It returns the end code, or IDCANCEL if the press left the dialog open. `work` is
        // captured by reference, which holds because the call happens inside OnViewServerSetup
        // below.
        seam_.AnswerDialog([&](platform::ModalDialog& d) {
            d.OpenHidden();
            EXPECT_EQ(d.DialogCaption(), "Server Setup Parameters");
            EXPECT_EQ(d.PressButton(work(AsDialog(d))), 1);
            return d.IsEnded() ? d.EndCode() : IDCANCEL;
        });
        OnViewServerSetup(*doc_, nullptr);
    }
    std::string VehicleListPath() const { return windir_ + "/Udp_VList.ini"; }

    testing_support::RecordingSeam seam_;
    std::unique_ptr<CUDPDoc> doc_;
};

TEST_F(SetupCommand, CancelWithoutASettingsFileWritesTheDefaultsInTheSetUpsOrder) {
    // With no settings file, even Cancel writes the complete defaults.
    ServerSetup([](CDialog&) { return IDCANCEL; });
    EXPECT_EQ(ReadFileText(IniPath()), kDefaultsInWriteOrder);
}

TEST_F(SetupCommand, TheAddressFillsFourEditsAndRemoteIpOffGivesLocalHost) {
    Settings().redirectEnabled = 1;
    Settings().useRemoteIp = 1;
    Settings().redirectAddress = "10.1.2.3";
    ServerSetup([](CDialog& d) {
        EXPECT_EQ(AddressEdits(d), (std::vector<std::string>{"10", "1", "2", "3"}));
        EXPECT_EQ(EnabledAddressEdits(d), 4);
        EXPECT_EQ(d.SetControlText(IDC_REMOTE_IP, "0"), 1);
        EXPECT_EQ(AddressEdits(d), (std::vector<std::string>{"127", "0", "0", "1"}));
        EXPECT_EQ(EnabledAddressEdits(d), 0);
        return IDOK;
    });
    EXPECT_EQ(Settings().redirectAddress, "127.0.0.1");
    EXPECT_EQ(Settings().useRemoteIp, 0);
    EXPECT_EQ(Settings().redirectEnabled, 1);
    // OK brings exactly one box: the notice.
    const auto boxes = seam_.TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Please Note");
    EXPECT_EQ(boxes[0].text, kPleaseNote);
    // ReadFleetorSettings reads the file that OK wrote, so this checks the file, not only the
    // document.
    const FleetorSettings saved = ReadFleetorSettings();
    EXPECT_EQ(saved.redirectAddress, "127.0.0.1");
    EXPECT_EQ(saved.redirectEnabled, 1);
    EXPECT_EQ(saved.useRemoteIp, 0);
}

TEST_F(SetupCommand, RedirectOffLocksItsPortAndRemoteIpUntilItIsTurnedOn) {
    Settings().useRemoteIp = 1;
    Settings().redirectAddress = "10.1.2.3";
    ServerSetup([](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_REDIRECT_PORT)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_REMOTE_IP)->isEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_REMOTE_IP), 0);
        EXPECT_EQ(AddressEdits(d), (std::vector<std::string>{"127", "0", "0", "1"}));
        EXPECT_EQ(EnabledAddressEdits(d), 0);
        EXPECT_EQ(d.SetControlText(IDC_REDIRECT_ENABLE, "1"), 1);
        EXPECT_TRUE(d.GetDlgItem(IDC_REDIRECT_PORT)->isEnabled());
        EXPECT_EQ(EnabledAddressEdits(d), 0);
        EXPECT_EQ(d.SetControlText(IDC_REMOTE_IP, "1"), 1);
        EXPECT_EQ(EnabledAddressEdits(d), 4);
        d.SetControlText(IDC_IP_1, "192");
        d.SetControlText(IDC_IP_1 + 1, "168");
        d.SetControlText(IDC_IP_1 + 2, "1");
        d.SetControlText(IDC_IP_4, "20");
        d.SetControlText(IDC_REDIRECT_PORT, "3600");
        return IDOK;
    });
    // The boxes are taken but not checked; this test checks only the values.
    seam_.TakeBoxes();
    EXPECT_EQ(Settings().redirectAddress, "192.168.1.20");
    EXPECT_EQ(Settings().redirectEnabled, 1);
    EXPECT_EQ(Settings().useRemoteIp, 1);
    EXPECT_EQ(Settings().redirectPort, 3600);
}

// Every field gets a new value inside the dialog's range. Corrections are typed in degrees and
// stored in units of 0.0001, so -0.0005 becomes -5 and 0.0029 becomes 29.
TEST_F(SetupCommand, OkTakesEveryValueBackAndWritesIt) {
    ServerSetup([](CDialog& d) {
        d.SetControlText(IDC_SERVER_PORT, "10000");  // the dialog's bound; the file's is 9999
        d.SetControlText(IDC_LAT_CORR, "-0.0005");
        d.SetControlText(IDC_LONG_CORR, "0.0029");
        d.SetControlText(IDC_TCP_MAP_UPDATE, "1");
        d.SetControlText(IDC_TCP_MAP_PORT, "1024");
        d.SetControlText(IDC_LAT_MEAN, "-33");
        d.SetControlText(IDC_LONG_MEAN, "151");
        d.SetControlText(IDC_DEVIATION, "0");
        d.SetControlText(IDC_BACKUP, "1");
        d.SetControlText(IDC_TIME_DIFF, "-8");
        return IDOK;
    });
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{kPleaseNote});
    const FleetorSettings& s = Settings();
    EXPECT_EQ(s.serverPort, 10000);
    EXPECT_EQ(s.latCorr, -5);
    EXPECT_EQ(s.longCorr, 29);
    EXPECT_EQ(s.tcpMapUpdate, 1);
    EXPECT_EQ(s.tcpMapPort, 1024);
    EXPECT_EQ(s.latMean, -33);
    EXPECT_EQ(s.longMean, 151);
    EXPECT_EQ(s.latLongDev, 0);
    EXPECT_EQ(s.backupEnabled, 1);
    EXPECT_EQ(s.timeDiff, -8);
    const FleetorSettings saved = ReadFleetorSettings();
    EXPECT_EQ(saved.serverPort, 4099);  // 10000 is beyond what the next start accepts
    EXPECT_EQ(saved.latCorr, -5);
    EXPECT_EQ(saved.longCorr, 29);
    EXPECT_EQ(saved.tcpMapUpdate, 1);
    EXPECT_EQ(saved.tcpMapPort, 1024);
    EXPECT_EQ(saved.latMean, -33);
    EXPECT_EQ(saved.longMean, 151);
    EXPECT_EQ(saved.latLongDev, 0);
    EXPECT_EQ(saved.backupEnabled, 1);
    EXPECT_EQ(saved.timeDiff, -8);
}

// 1000 and -1000 units show as 0.1 and -0.1 degrees and come back unchanged after OK, so the round
// trip through text keeps the extreme values.
TEST_F(SetupCommand, StoredCorrectionsAtTheFilesBoundsAreShownAndKept) {
    Settings().latCorr = 1000;
    Settings().longCorr = -1000;
    ServerSetup([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_LAT_CORR), "0.1");
        EXPECT_EQ(d.GetDlgItemText(IDC_LONG_CORR), "-0.1");
        return IDOK;
    });
    seam_.TakeBoxes();
    EXPECT_EQ(Settings().latCorr, 1000);
    EXPECT_EQ(Settings().longCorr, -1000);
}

// With the file read-only, the write fails and exactly one box with this text is shown.
TEST_F(SetupCommand, AnUnwritableSettingsFileIsToldOnce) {
    WriteFileText(IniPath(), "[Host]\r\nPortNum=4100\r\n");
    ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
    ServerSetup([](CDialog&) { return IDCANCEL; });
    EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{"Error writing Fleetor.ini"});
}

// One bad entry: the control id, the text typed and the box expected when OK is pressed.
struct BadFieldCase {
    std::string name;
    int id;
    std::string text;
    std::string message;
};

class SetupBadField : public SetupCommand, public testing::WithParamInterface<BadFieldCase> {};

TEST_P(SetupBadField, KeepsTheDialogOpenWithTheRangeMessage) {
    // Redirect and remote IP are turned on so that the redirect port and address edits are enabled
    // and get checked. After the bad OK, Cancel ends the dialog, and the written file holds the
    // defaults plus those two settings, nothing from the bad field.
    Settings().redirectEnabled = 1;
    Settings().useRemoteIp = 1;
    seam_.AnswerDialog([&](platform::ModalDialog& d) {
        d.OpenHidden();
        EXPECT_EQ(d.SetControlText(GetParam().id, GetParam().text), 1);
        d.PressButton(IDOK);
        EXPECT_EQ(d.IsEnded(), 0);
        EXPECT_EQ(seam_.TakeBoxTexts(), std::vector<std::string>{GetParam().message});
        d.PressButton(IDCANCEL);
        return d.EndCode();
    });
    OnViewServerSetup(*doc_, nullptr);
    const FleetorSettings saved = ReadFleetorSettings();
    EXPECT_EQ(saved.serverPort, 4099);
    EXPECT_EQ(saved.redirectEnabled, 1);
    EXPECT_EQ(saved.useRemoteIp, 1);
    EXPECT_EQ(saved.redirectAddress, "127.0.0.1");
    EXPECT_EQ(saved.latCorr, 0);
    EXPECT_EQ(saved.tcpMapPort, 5000);
    EXPECT_EQ(saved.latMean, 49);
}

// Ranges are tried at both ends. The server port takes 1024 to 10000, so 1023 and 10001 fail. Text
// with trailing letters, such as "1x" or "2h", fails as not an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupBadField,
    testing::Values(
        BadFieldCase{"ServerPortAbove", IDC_SERVER_PORT, "10001",
                     "Please enter an integer between 1024 and 10000."},
        BadFieldCase{"ServerPortBelow", IDC_SERVER_PORT, "1023",
                     "Please enter an integer between 1024 and 10000."},
        BadFieldCase{"RedirectPortAbove", IDC_REDIRECT_PORT, "10001",
                     "Please enter an integer between 0 and 10000."},
        BadFieldCase{"AddressNumberAbove", IDC_IP_1 + 2, "256",
                     "Please enter an integer between 0 and 255."},
        BadFieldCase{"AddressNumberNotANumber", IDC_IP_4, "1x", "Please enter an integer."},
        BadFieldCase{"LatitudeCorrectionAbove", IDC_LAT_CORR, "0.2",
                     "Please enter a number between -0.1 and 0.1."},
        BadFieldCase{"LongitudeCorrectionNotANumber", IDC_LONG_CORR, "abc",
                     "Please enter a number."},
        BadFieldCase{"TcpMapPortBelow", IDC_TCP_MAP_PORT, "80",
                     "Please enter an integer between 1024 and 10000."},
        BadFieldCase{"LatitudeMeanAbove", IDC_LAT_MEAN, "181",
                     "Please enter an integer between -180 and 180."},
        BadFieldCase{"LongitudeMeanBelow", IDC_LONG_MEAN, "-181",
                     "Please enter an integer between -180 and 180."},
        BadFieldCase{"DeviationBelow", IDC_DEVIATION, "-1",
                     "Please enter an integer between 0 and 180."},
        BadFieldCase{"TimeDifferenceNotANumber", IDC_TIME_DIFF, "2h", "Please enter an integer."}),
    testing_support::CaseName());

class ServerSetupDialog : public SetupCommand {};

// Each correction from -1000 to 1000 units, with its negation for longitude, goes through opening
// and OK, 2001 times in all. Any value that changes on its way to degree text and back is counted,
// and none may change.
TEST_F(ServerSetupDialog, OpeningAndOkLeaveEveryStoredCorrectionUnchanged) {
    CServerSetupDlg dialog;
    int changed = 0;
    for (int32_t units = -1000; units <= 1000; ++units) {
        ASSERT_EQ(dialog.SetCorrections(units, -units), 1);
        dialog.OpenHidden();
        ASSERT_EQ(dialog.PressButton(IDOK), 1);
        ASSERT_EQ(dialog.EndCode(), IDOK);
        int32_t latitude = 0, longitude = 0;
        dialog.GetCorrections(latitude, longitude);
        if (latitude != units || longitude != -units) ++changed;
    }
    EXPECT_EQ(changed, 0);
}

// An out-of-range correction becomes 0 and the call returns 0; in the first call the longitude 5
// is not kept either. The server port setter refuses 1024 and 10000, which the dialog field
// accepts, and falls back to 4099. The mean and deviation setters fall back to the defaults 49,
// -123 and 2.
TEST_F(ServerSetupDialog, SettersFallBackOutsideTheirRanges) {
    CServerSetupDlg dialog;
    int32_t latitude = -1, longitude = -1;
    EXPECT_EQ(dialog.SetCorrections(1001, 5), 0);
    dialog.GetCorrections(latitude, longitude);
    EXPECT_EQ(latitude, 0);
    EXPECT_EQ(longitude, 0);
    EXPECT_EQ(dialog.SetCorrections(5, -1001), 0);
    dialog.GetCorrections(latitude, longitude);
    EXPECT_EQ(latitude, 5);
    EXPECT_EQ(longitude, 0);
    dialog.SetServerPort(1024);
    EXPECT_EQ(dialog.ServerPort(), 4099);
    dialog.SetServerPort(10000);
    EXPECT_EQ(dialog.ServerPort(), 4099);
    dialog.SetServerPort(9999);
    EXPECT_EQ(dialog.ServerPort(), 9999);
    dialog.SetLatMean(181);
    EXPECT_EQ(dialog.LatMean(), 49);
    dialog.SetLongMean(-181);
    EXPECT_EQ(dialog.LongMean(), -123);
    dialog.SetDeviation(181);
    EXPECT_EQ(dialog.Deviation(), 2);
    dialog.SetDeviation(180);
    EXPECT_EQ(dialog.Deviation(), 180);
}

// Cancel stores nothing and writes no file. OK stores the four values and writes only their
// section, with TokenClose before TokenOpen.
TEST_F(SetupCommand, VexmoorSetupStoresAndWritesItsFourValuesOnOkOnly) {
    seam_.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        d.SetControlText(IDC_GPS_PATH, "elsewhere.gps");
        d.PressButton(IDCANCEL);
        return d.EndCode();
    });
    OnViewVexmoorSetup(*doc_, nullptr);
    EXPECT_EQ(Settings().gpsPath, "file.gps");
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    seam_.AnswerDialog([](platform::ModalDialog& d) {
        d.OpenHidden();
        CDialog& dialog = AsDialog(d);
        // Before any change the dialog shows the defaults: unchecked, file.gps, open and close.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_VEXMOOR_ENABLE), 0);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_GPS_PATH), "file.gps");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TOKEN_OPEN), "open");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_TOKEN_CLOSE), "close");
        d.SetControlText(IDC_VEXMOOR_ENABLE, "1");
        d.SetControlText(IDC_GPS_PATH, "c:\\vx\\gps.gps");
        d.SetControlText(IDC_TOKEN_OPEN, "ajar");
        d.SetControlText(IDC_TOKEN_CLOSE, "shut");
        d.PressButton(IDOK);
        return d.EndCode();
    });
    OnViewVexmoorSetup(*doc_, nullptr);
    EXPECT_EQ(Settings().vexmoorEnable, 1);
    EXPECT_EQ(Settings().gpsPath, "c:\\vx\\gps.gps");
    EXPECT_EQ(Settings().tokenOpen, "ajar");
    EXPECT_EQ(Settings().tokenClose, "shut");
    EXPECT_EQ(ReadFileText(IniPath()),
              "[VEXMOOR]\r\nVexmoorEnable=1\r\nGpsPath=c:\\vx\\gps.gps\r\nTokenClose=shut\r\n"
              "TokenOpen=ajar\r\n");
}

class VehicleListDialog : public SetupCommand {
  protected:
    // Two units listed under PROFILE, each with a section of its own, and a SESSION entry naming
    // Van 1.
    void WriteTwoUnits() {
        WriteFileText(VehicleListPath(),
                      "[PROFILE]\r\nVan 1=\r\nBus=\r\n[Van 1]\r\nMOBILE_IP=10.0.0.2\r\n"
                      "MOBILE_PORT=3002\r\n[Bus]\r\nMOBILE_IP=10.0.0.9\r\nMOBILE_PORT=3009\r\n"
                      "[_CONFIG_]\r\nSESSION=Van 1\r\n");
    }
    std::vector<std::string> Names(CDialog& d) {
        std::vector<std::string> names;
        // Reads the combo box entries one by one, in the combo's own order.
        QWidget* combo = d.GetDlgItem(IDC_VEHICLE_NAME);
        for (int i = 0; i < platform::gui::GetCount(combo); ++i)
            names.push_back(platform::gui::GetItemText(combo, i));
        return names;
    }
};

TEST_F(VehicleListDialog, WithoutUnitsItOpensEmpty) {
    CVehicleListDlg dialog;
    dialog.OpenHidden();
    EXPECT_TRUE(Names(dialog).empty());
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_NAME), "");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_IP), "");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_PORT), "");
}

// The combo lists Bus before Van 1 and opens on the SESSION unit. Choosing another unit loads its
// address and port, and OK makes it the new session.
TEST_F(VehicleListDialog, OpensOnTheLastUnitAndLoadsTheOneChosen) {
    WriteTwoUnits();
    CVehicleListDlg dialog;
    dialog.OpenHidden();
    EXPECT_EQ(Names(dialog), (std::vector<std::string>{"Bus", "Van 1"}));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_NAME), "Van 1");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_IP), "10.0.0.2");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_PORT), "3002");
    EXPECT_EQ(dialog.SetControlText(IDC_VEHICLE_NAME, "Bus"), 1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_IP), "10.0.0.9");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_PORT), "3009");
    EXPECT_EQ(dialog.PressButton(IDOK), 1);
    EXPECT_EQ(dialog.Unit().name, "Bus");
    EXPECT_EQ(ReadVehicleSession(), "Bus");
}

// Save adds a PROFILE entry and a section for a new unit. Saving again under the same name changes
// the port without listing the unit twice.
TEST_F(VehicleListDialog, SaveListsTheUnitOnceAndWritesItsSection) {
    CVehicleListDlg dialog;
    dialog.OpenHidden();
    dialog.SetControlText(IDC_VEHICLE_NAME, "Truck 3");
    dialog.SetControlText(IDC_VEHICLE_IP, "192.168.0.7");
    dialog.SetControlText(IDC_VEHICLE_PORT, "3001");
    ASSERT_EQ(dialog.PressButton(IDC_VEHICLE_SAVE), 1);
    EXPECT_EQ(ReadFileText(VehicleListPath()),
              "[PROFILE]\r\nTruck 3=\r\n\r\n[Truck 3]\r\nMOBILE_IP=192.168.0.7\r\n"
              "MOBILE_PORT=3001\r\n");
    EXPECT_EQ(Names(dialog), std::vector<std::string>{"Truck 3"});
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_NAME), "Truck 3");
    dialog.SetControlText(IDC_VEHICLE_PORT, "3005");
    dialog.PressButton(IDC_VEHICLE_SAVE);
    EXPECT_EQ(Names(dialog), std::vector<std::string>{"Truck 3"});
    EXPECT_EQ(ReadVehicleUnit("Truck 3").port, "3005");
}

// New clears the three fields. Delete with a name typed removes that unit from the combo, from
// PROFILE and from the file, including its section, and clears the name.
TEST_F(VehicleListDialog, NewEmptiesTheFieldsAndDeleteRemovesTheUnitEverywhere) {
    WriteTwoUnits();
    CVehicleListDlg dialog;
    dialog.OpenHidden();
    dialog.PressButton(IDC_VEHICLE_NEW);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_NAME), "");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_IP), "");
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_PORT), "");
    dialog.SetControlText(IDC_VEHICLE_NAME, "Bus");
    ASSERT_EQ(dialog.PressButton(IDC_VEHICLE_DELETE), 1);
    EXPECT_EQ(Names(dialog), std::vector<std::string>{"Van 1"});
    EXPECT_EQ(dialog.GetDlgItemText(IDC_VEHICLE_NAME), "");
    EXPECT_EQ(ReadVehicleNames(), std::vector<std::string>{"Van 1"});
    EXPECT_EQ(ReadFileText(VehicleListPath()).find("10.0.0.9"), std::string::npos);
}

class UpdateRequestCommand : public SetupCommand {
  protected:
    void SetUp() override {
        SetupCommand::SetUp();
        // Port 0 lets the system pick a free port, which ChooseListener reads back with localPort.
        ASSERT_TRUE(listener_.bind(QHostAddress::LocalHost, 0));
    }
    // Answers the vehicle list with a unit at the listener, pressing `button`.
    void ChooseListener(int button) {
        // The port is made into text first and captured by value, so the lambda stays valid
        // whenever the seam calls it.
        const std::string port = std::to_string(listener_.localPort());
        seam_.AnswerDialog([port, button](platform::ModalDialog& d) {
            d.OpenHidden();
            d.SetControlText(IDC_VEHICLE_NAME, "Truck 3");
            d.SetControlText(IDC_VEHICLE_IP, "127.0.0.1");
            d.SetControlText(IDC_VEHICLE_PORT, port);
            d.PressButton(button);
            return d.EndCode();
        });
    }
    bool Received() {
        return testing_support::RunUntil([&] { return listener_.hasPendingDatagrams(); });
    }

    QUdpSocket listener_;
};

// The request must be exactly 'W' followed by a carriage return, sent from the server's own
// socket, and the chosen unit must become the session.
TEST_F(UpdateRequestCommand, DeliversExactlyWAndCarriageReturnFromTheServersPort) {
    const quint16 serverPort = testing_support::FreeUdpPort();
    doc_->StartServer(serverPort);
    ASSERT_TRUE(doc_->HasServerSocket());
    ChooseListener(IDOK);
    OnActionUpdateRequest(*doc_, nullptr);
    ASSERT_TRUE(Received());
    const QNetworkDatagram datagram = listener_.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("W\r"));
    EXPECT_EQ(datagram.senderPort(), serverPort);
    EXPECT_EQ(ReadVehicleSession(), "Truck 3");
}

// Nothing may be sent in two cases: with no server socket yet, even after OK, and after Cancel on
// the vehicle list. No datagram may arrive within 300 ms.
TEST_F(UpdateRequestCommand, NothingIsSentWithoutAServerSocketOrAfterCancel) {
    ChooseListener(IDOK);
    OnActionUpdateRequest(*doc_, nullptr);
    doc_->StartServer(testing_support::FreeUdpPort());
    ASSERT_TRUE(doc_->HasServerSocket());
    ChooseListener(IDCANCEL);
    OnActionUpdateRequest(*doc_, nullptr);
    EXPECT_FALSE(testing_support::RunUntil([&] { return listener_.hasPendingDatagrams(); }, 300));
}

// The real message box, offscreen: while the one-time notice is open, its own event loop goes
// on reading the server socket, and no datagram is lost.
class RealNoticeBox : public testing_support::WindirTest {
  protected:
    void SetUp() override {
        WindirTest::SetUp();
        testing_support::GuiTestApp();
        // Installs the real Qt seam instead of a recording one, so the box is a real QMessageBox
        // running its own modal loop. TearDown removes the seam before the directory fixture goes.
        platform::SetSeam(&seam_);
    }
    void TearDown() override {
        platform::SetSeam(nullptr);
        WindirTest::TearDown();
    }
    platform::gui::QtSeam seam_;
};

TEST_F(RealNoticeBox, DatagramsArrivingWhileItIsOpenAreAllReceived) {
    constexpr size_t kBurst = 2000;
    size_t received = 0;
    // Only lines equal to "Data = hello" are counted, one for each burst datagram logged.
    CUDPDoc doc([&received](std::string_view line) { received += line == "Data = hello"; });
    doc.OnNewDocument();
    const quint16 port = testing_support::FreeUdpPort();
    doc.StartServer(port);
    ASSERT_TRUE(doc.HasServerSocket());
    // No "vovo.kvt": the first valid datagram brings the notice. While the box is open, 50
    // datagrams are sent at each turn of its loop; it is closed once all have been logged (or
    // after 5 seconds).
    QUdpSocket sender;
    size_t sent = 0;
    std::string shown;
    QElapsedTimer open;
    QTimer turn;
    // The 1 ms timer keeps firing inside the box's own loop. It does nothing until a QMessageBox
    // is the active modal widget.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The 5-second limit starts at the first turn that sees the box.
        if (!open.isValid()) open.start();
        shown = box->text().toStdString();
        // With 50 per turn, the 2000 datagrams go out over 40 turns.
        for (int i = 0; i < 50 && sent < kBurst; ++i, ++sent)
            sender.writeDatagram("hello", 5, QHostAddress::LocalHost, port);
        if (received == kBurst || open.elapsed() > 5000) box->button(QMessageBox::Ok)->click();
    });
    turn.start(1);
    // Sent after the timer starts, so the box is watched from its first turn.
    sender.writeDatagram("12|50|-12312345|4925000|43200|1|DOOR", QHostAddress::LocalHost, port);
    // open.isValid() keeps the wait from ending before the box has appeared. The wait then ends
    // once the box has closed, or after 20 seconds.
    testing_support::RunUntil([&] { return open.isValid() && !QApplication::activeModalWidget(); },
                              20000);
    // The text was copied from the live box while it was open.
    EXPECT_EQ(shown, "db_file_name failed opening");
    EXPECT_EQ(sent, kBurst);
    EXPECT_EQ(received, kBurst);
}

}  // namespace
