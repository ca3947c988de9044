#include "platform/gui/text_file_window.h"

#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <optional>

#include "platform/gui/win_types.h"
#include "platform/messages.h"
#include "platform/paint/windows_text.h"
#include "platform/stdio_file.h"
#include "texts/user_texts.h"

namespace platform::gui {

using paint::FromWindows1252;
using paint::ToWindows1252;

namespace {

// The first size, in characters of the text's font: the help file's lines (at most 99
// characters) whole, and a screenful.
constexpr int kColumns = 100;
constexpr int kLines = 30;
constexpr int kTabColumns = 8;

QPointer<CTextFileWnd> g_Window;

// The file's bytes; nothing, with an error box, when it is no regular file or cannot be read
// whole.
std::optional<std::string> ReadWhole(const std::string& path) {
    FileError error = FileError::None;
    const StdioPtr file(OpenStdio(path, "rb", OpenRule::RegularOnly, &error));
    std::string bytes;
    if (file) {
        char block[65536];
        size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) bytes.append(block, got);
        if (!std::ferror(file.get())) return bytes;
    }
    ErrorBox(error == FileError::NotRegular ? texts::NotARegularFile(path)
                                            : texts::CantOpenFile(path));
    return std::nullopt;
}

// Lines end in LF: CR LF and a lone CR each become one.
QString PlainLines(std::string_view text) {
    QString lines = FromWindows1252(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QChar('\r'), QChar('\n'));
    return lines;
}

// The last part of the path, as the file system names it.
QString FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return QFile::decodeName(
        QByteArray::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1)));
}

}  // namespace

// A dialog window for the window manager (only the dialog kinds of window name an owner), with
// the buttons of a window of its own.
CTextFileWnd::CTextFileWnd(QWidget* parent)
    : CModalWnd(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      text_(new QPlainTextEdit(this)) {
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    text_->setFont(font);
    const QFontMetricsF metrics(font);
    text_->setTabStopDistance(kTabColumns * metrics.horizontalAdvance(QChar(' ')));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const auto& [id, label] :
         {std::pair{kCopy, texts::kTextWindowCopy}, std::pair{IDCANCEL, texts::kTextWindowClose}}) {
        auto* button = new QPushButton(FromWindows1252(label), this);
        button->setAutoDefault(false);
        ConnectControl(*this, id, button);
        row->addWidget(button);
    }
    layout->addLayout(row);
    OnControl(kCopy, BN_CLICKED, [this] { Copy(); });
    OnControl(IDCANCEL, BN_CLICKED, [this] { EndDialog(IDCANCEL); });

    QSize size(static_cast<int>(kColumns * metrics.averageCharWidth()),
               static_cast<int>(kLines * metrics.lineSpacing()));
    size += QSize(40, 60);  // the frame of the text, its scroll bars and the row of buttons
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
}

CTextFileWnd::~CTextFileWnd() = default;

void CTextFileWnd::KeepOverMainWindow() {
    // Only the X platform has a window manager that reads it; elsewhere (offscreen) nothing to
    // name.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    CWnd* main = AfxGetMainWnd();
    QWidget* frame = main ? main->GetWidget() : nullptr;
    if (!frame || !frame->windowHandle()) return;
    const WId frameId = frame->winId();
    if (owner_ && owner_->winId() == frameId) return;
    owner_.reset(QWindow::fromWinId(frameId));
    winId();  // the window's own X window, so that the owner is named before it is mapped
    windowHandle()->setTransientParent(owner_.get());
    // In the middle of the main window: Qt would centre it on the stand-in, whose size it does
    // not know (the screen's corner without a window manager).
    move(frame->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

int CTextFileWnd::PressButton(int controlId) {
    if (controlId != kCopy && controlId != IDCANCEL) return 0;
    OnControlNotify(controlId, BN_CLICKED);
    return 1;
}

void CTextFileWnd::ShowText(const QString& title, std::string_view text) {
    StartRun();
    setWindowTitle(title);
    text_->setPlainText(PlainLines(text));
    KeepOverMainWindow();
    show();
    raise();
    activateWindow();
    Seam().TextWindowShown(*this, Text());
}

std::string CTextFileWnd::Text() const {
    return ToWindows1252(text_->toPlainText());
}

void CTextFileWnd::Copy() {
    const QString selected = text_->textCursor().selectedText();
    // A selection across lines holds U+2029 where the lines break.
    QString copied = selected.isEmpty() ? text_->toPlainText() : selected;
    copied.replace(QChar(QChar::ParagraphSeparator), QChar('\n'));
    QGuiApplication::clipboard()->setText(copied);
}

void ShowTextFileWindow(const std::string& path) {
    const std::optional<std::string> text = ReadWhole(path);
    if (!text) return;
    if (!g_Window) {
        // A window of its own, owned by no other widget, as a viewer program's is: a dialog run
        // modally over the main window (the topics offered again, the Travel Route dialog)
        // leaves it readable. It goes with the main window and never keeps the program open.
        g_Window = new CTextFileWnd(nullptr);
        g_Window->setAttribute(Qt::WA_QuitOnClose, false);
        if (CWnd* main = AfxGetMainWnd()) {
            QObject::connect(main->GetWidget(), &QObject::destroyed, g_Window.data(),
                             [window = g_Window.data()] { delete window; });
        }
    }
    g_Window->ShowText(FileName(path), *text);
}

CTextFileWnd* TextFileWindow() {
    return g_Window;
}

}  // namespace platform::gui
