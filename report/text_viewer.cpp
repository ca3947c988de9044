#include "report/text_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/path_resolver.h"

namespace {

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

int16_t StartTextViewer(std::string_view program, std::string_view file) {
    std::string viewer = FindTextViewer(program);
    if (viewer.empty()) viewer = FindTextViewer("xdg-open");
    if (viewer.empty()) return 0;
    const QStringList arguments{FromPath(platform::ResolvePath(file))};
    return QProcess::startDetached(FromPath(viewer), arguments) ? 1 : 0;
}
