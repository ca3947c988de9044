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

namespace serialhost {

class DialerForm : public QDialog {
public:
    // `portName`: the device of the receiver, "/dev/ttyS0" unless the command line names
    // another.
    explicit DialerForm(QString portName, QWidget* parent = nullptr);

protected:
    void reject() override;  // Esc and the close box act as "Quit" and are refused while reading
    void closeEvent(QCloseEvent* event) override;

private:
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

}  // namespace serialhost
