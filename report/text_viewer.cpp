#include "report/text_viewer.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/messages.h"
#include "platform/path_resolver.h"
#include "texts/user_texts.h"

namespace {

OwnTextViewer g_OwnViewer;

QString FromPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string Trimmed(std::string_view text) {
    const auto graphic = [](char c) { return static_cast<unsigned char>(c) > ' '; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && !graphic(text[first])) ++first;
    while (last > first && !graphic(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// A started viewer, watched until it ends: a failure then is told. It belongs to the
// application object, so it goes when the program ends.
class ViewerProcess : public QProcess {
  public:
    ViewerProcess(std::string program, std::string file)
        : QProcess(QCoreApplication::instance()),
          program_(std::move(program)),
          file_(std::move(file)) {
        setProgram(FromPath(program_));
        setArguments({FromPath(file_)});
        // Its input and output are the map program's, as a program started apart would have.
        setProcessChannelMode(QProcess::ForwardedChannels);
        setInputChannelMode(QProcess::ForwardedInputChannel);
        // A session of its own: a Ctrl+C or hang-up meant for the map program passes it by.
        setChildProcessModifier([] { ::setsid(); });
        QObject::connect(
            this, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { OnFinished(code, status); });
    }

    // The watch ends with the map program; the viewer goes on by itself (QProcess's own
    // destructor would kill it).
    ~ViewerProcess() override {
        if (state() != QProcess::NotRunning) setProcessState(QProcess::NotRunning);
    }

    // Starts the program; false, with a box, when it cannot start.
    bool Begin() {
        start();
        if (waitForStarted()) return true;
        ErrorBox(texts::TextViewerCannotStart(program_, file_, errorString().toStdString()));
        return false;
    }

  private:
    void OnFinished(int code, QProcess::ExitStatus status) {
        deleteLater();
        if (status == QProcess::CrashExit) {
            ErrorBox(texts::TextViewerCrashed(program_, file_));
        } else if (code != 0) {
            ErrorBox(texts::TextViewerEndedWithStatus(program_, file_, code));
        }
    }

    std::string program_;
    std::string file_;
};

}  // namespace

std::string FindTextViewer(std::string_view program) {
    const std::string name = Trimmed(program);
    if (name.empty()) return std::string();
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        const std::string path = platform::ResolvePath(name);
        const QFileInfo info(FromPath(path));
        return info.isFile() && info.isExecutable() ? path : std::string();
    }
    return QFile::encodeName(QStandardPaths::findExecutable(FromPath(name))).toStdString();
}

void SetOwnTextViewer(OwnTextViewer viewer) {
    g_OwnViewer = std::move(viewer);
}

TextShown ShowTextFile(std::string_view program, std::string_view file) {
    const std::string path = platform::ResolvePath(file);
    const std::string viewer = FindTextViewer(program);
    if (viewer.empty()) {
        if (!g_OwnViewer) return TextShown::Nowhere;
        g_OwnViewer(path);
        return TextShown::InOwnWindow;
    }
    auto* process = new ViewerProcess(viewer, path);
    if (process->Begin()) return TextShown::ByProgram;
    delete process;
    return TextShown::ProgramCannotStart;
}
