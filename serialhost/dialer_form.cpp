/*
 * A Qt dialog that reads a serial port into a host reader and shows what it decodes. Start opens
 * the port at 4800 baud 8N1, drops stale input, sends "CONV" and starts the reader; each readyRead
 * hands the bytes to the reader, and Refresh copies its mode and text into the widgets. Stop
 * closes the port and stops the reader. The bottom buttons' enabled state follows whether reading
 * is on, and RunCommand drives them by id as a click would.
 */
#include "serialhost/dialer_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/modal_seam.h"
#include "texts/user_texts.h"

namespace {

// Makes a button with Latin-1 text in the bold form of its own font.
QPushButton* BoldButton(std::string_view text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

}  // namespace

DialerForm::DialerForm(QString portName, QWidget* parent)
    : QDialog(parent), portName_(std::move(portName)) {
    setObjectName("DIALER");
    setWindowTitle(QString::fromLatin1(texts::kKvtHostTitle));

    label1_ = new QLabel(QString::fromLatin1(texts::kKvtHostTitle), this);
    label1_->setObjectName("Label1");
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont large = label1_->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    label1_->setFont(large);

    disType_ = new QLineEdit(this);
    disType_->setObjectName("DisType");
    disType_->setReadOnly(true);
    rawdataCmd_ = new QPushButton(QString::fromLatin1(texts::kKvtRawDataButton), this);
    rawdataCmd_->setObjectName("rawdataCmd");
    rawdataCmd_->setAutoDefault(false);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    dialButton_ = BoldButton(texts::kKvtStartButton, this);
    dialButton_->setObjectName("DialButton");
    // Only Start is a default button, so Enter starts reading; the others have auto-default turned
    // off.
    dialButton_->setDefault(true);
    cancelButton_ = BoldButton(texts::kKvtStopButton, this);
    cancelButton_->setObjectName("CancelButton");
    cancelButton_->setAutoDefault(false);
    // Stop begins disabled, since nothing is read yet; ShowIdle restores this state after a stop
    // or a failed start.
    cancelButton_->setEnabled(false);
    quitButton_ = BoldButton(texts::kKvtQuitButton, this);
    quitButton_->setObjectName("QuitButton");
    quitButton_->setAutoDefault(false);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(disType_);
    modeRow->addWidget(rawdataCmd_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(dialButton_);
    buttonRow->addWidget(cancelButton_);
    buttonRow->addWidget(quitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addLayout(modeRow);
    layout->addWidget(text1_, 1);
    layout->addLayout(buttonRow);
    resize(480, 360);

    connect(dialButton_, &QPushButton::clicked, this, [this] { StartReading(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { StopReading(); });
    connect(quitButton_, &QPushButton::clicked, this, [] { QCoreApplication::quit(); });
    connect(rawdataCmd_, &QPushButton::clicked, this, [this] { ToggleRaw(); });
    // The port is read when data arrives: between deliveries the program sleeps in the event
    // loop and uses no processor time.
    connect(&port_, &QSerialPort::readyRead, this, [this] { ReadAvailable(); });
}

// An unknown id gives nullptr, which CommandEnabled reports as false and RunCommand ignores.
QPushButton* DialerForm::CommandButton(int id) const {
    switch (id) {
        case kCommandStart:
            return dialButton_;
        case kCommandQuit:
            return quitButton_;
        case kCommandStop:
            return cancelButton_;
        case kCommandRawData:
            return rawdataCmd_;
        default:
            return nullptr;
    }
}

bool DialerForm::CommandEnabled(int id) const {
    const QPushButton* button = CommandButton(id);
    return button && button->isEnabled();
}

void DialerForm::RunCommand(int id) {
    // The click runs the same connected slot as the user's; a disabled button ignores click(), so
    // a command cannot run while its button is off.
    if (QPushButton* button = CommandButton(id)) button->click();
}

void DialerForm::StartReading() {
    // The buttons switch first; if the port will not open, ShowIdle switches them back after the
    // message.
    dialButton_->setEnabled(false);
    quitButton_->setEnabled(false);
    cancelButton_->setEnabled(true);

    // 4800 baud, no parity, 8 data bits, 1 stop bit.
    port_.setPortName(portName_);
    port_.setBaudRate(QSerialPort::Baud4800);
    port_.setParity(QSerialPort::NoParity);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        platform::Seam().MessageBox(texts::KvtPortMissing(portName_.toStdString()),
                                    platform::AppTitle(), platform::MB_OK);
        ShowIdle();
        return;
    }
    // Pending input is discarded and any buffered bytes are read away, so the reader sees only
    // data that arrives after the command.
    port_.clear(QSerialPort::Input);
    port_.readAll();
    port_.write("CONV");
    reader_.Start();
    Refresh();
}

void DialerForm::StopReading() {
    cancelButton_->setEnabled(false);
    // Closing the port ends readyRead deliveries before the reader is stopped.
    port_.close();
    reader_.Stop();
    Refresh();
    ShowIdle();
}

void DialerForm::ShowIdle() {
    dialButton_->setEnabled(true);
    quitButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
}

void DialerForm::ReadAvailable() {
    const QByteArray bytes = port_.readAll();
    reader_.Receive(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    Refresh();
}

void DialerForm::ToggleRaw() {
    reader_.ToggleRaw();
    Refresh();
}

void DialerForm::Refresh() {
    const HostDisplay& display = reader_.Display();
    disType_->setText(QString::fromLatin1(display.Mode()));
    // The mode is set each time, but the text is replaced only when it changed, sparing a full
    // redraw and scroll on each delivery.
    if (display.Text() == shownText_) return;
    shownText_ = display.Text();
    QString shown = QString::fromLatin1(shownText_);
    shown.replace("\r\n", "\n");
    text1_->setPlainText(shown);
    // The view is kept at the end, so the newest text stays visible.
    text1_->verticalScrollBar()->setValue(text1_->verticalScrollBar()->maximum());
}

void DialerForm::reject() {
    // Escape goes through the Quit button, which is disabled while reading, so the dialog cannot
    // be dismissed this way then.
    quitButton_->click();
}

void DialerForm::closeEvent(QCloseEvent* event) {
    // Closing the window while reading first closes the port and stops the reader.
    if (port_.isOpen()) StopReading();
    event->accept();
    QDialog::closeEvent(event);
}
