/*
 * Installs a map from an archive. The program folder's install script runs as a child process, and
 * the map's name is derived from the archive's file name. The Files dialog runs the script first,
 * then opens the derived name.
 */
#include "app/files/map_install.h"

#include <strings.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include "platform/path_resolver.h"
#include "project/program_folders.h"

namespace {

constexpr std::string_view kArchiveExtension = ".zip";

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

QString PathArgument(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

}  // namespace

bool RunInstallScript(std::string_view archive) {
    QProcess script;
    script.setProgram(PathArgument(platform::ResolvePath(ProgramPath(kInstallScriptName))));
    script.setArguments({PathArgument(platform::ResolvePath(archive)), PathArgument(g_ProgramDir)});
    script.setWorkingDirectory(PathArgument(g_ProgramDir));
    // The script's output goes to this program's own standard output and error and is not read
    // here.
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start();
    // Both waits use -1, meaning no timeout, so the caller blocks until the script ends.
    if (!script.waitForStarted(-1)) return false;
    script.waitForFinished(-1);
    return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

std::string InstalledMapName(std::string_view archive) {
    size_t start = archive.size();
    while (start > 0 && !IsSeparator(archive[start - 1])) --start;
    std::string title(archive.substr(start));
    if (title.size() >= kArchiveExtension.size() &&
        strcasecmp(title.c_str() + title.size() - kArchiveExtension.size(),
                   kArchiveExtension.data()) == 0) {
        title.resize(title.size() - kArchiveExtension.size());
    }
    std::string name = g_ProgramDir;
    if (!name.empty() && !IsSeparator(name.back())) name += '/';
    return name + title;
}
