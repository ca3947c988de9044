// The host's one window: Start opens the GPS receiver's port and reads it, Stop closes it,
// Raw Data switches the display between written position lines and received sentences.
#pragma once

#include <QDialog>
#include <QSerialPort>
#include <QString>
#include <string>

#include "serialhost/gps_reader.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Command ids of the form's buttons, for runs driven by a script: the default button (Start)
// and the cancel button (Quit) have the ids of OK and Cancel.
inline constexpr int kCommandStart = 1;
inline constexpr int kCommandQuit = 2;
inline constexpr int kCommandStop = 3;
inline constexpr int kCommandRawData = 4;

class DialerForm : public QDialog {
  public:
    // `portName`: the device of the receiver, "/dev/ttyS0" unless the command line names
    // another.
    explicit DialerForm(QString portName, QWidget* parent = nullptr);

    // Clicks the button of a command id, as the user would: a disabled button does nothing.
    void RunCommand(int id);
    // Whether the button of a command id is there and enabled.
    bool CommandEnabled(int id) const;

  protected:
    // Esc presses the cancel button "Quit", which is disabled while reading.
    void reject() override;
    // The close box ends the program, closing the port first when it is open.
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* CommandButton(int id) const;
    void StartReading();
    void StopReading();
    void ReadAvailable();
    void ToggleRaw();
    void ShowIdle();
    void Refresh();

    QString portName_;
    QSerialPort port_;
    GpsReader reader_;
    std::string shownText_;

    QLabel* label1_;
    QLineEdit* disType_;
    QPushButton* rawdataCmd_;
    QPlainTextEdit* text1_;
    QPushButton* cancelButton_;
    QPushButton* quitButton_;
    QPushButton* dialButton_;
};
