/*
 * Maps stored Windows-style paths onto this case-sensitive file system and runs file operations on
 * the mapped paths. ResolvePath first rewrites separators and drops a drive letter. It then walks
 * the path one component at a time, keeping a component that exists as spelled and otherwise
 * scanning its folder for an entry equal to it without regard to ASCII case. Every file operation
 * here resolves each path it gets before making its single system call, so callers never pass raw
 * stored paths to the system. Case folding covers ASCII letters only, so bytes above 0x7F must
 * match exactly.
 */
#include "platform/path_resolver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

unsigned char AsciiLower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool Exists(const std::string& p) {
    struct stat st;
    // lstat, so a dangling symbolic link still counts as existing and is kept as spelled rather
    // than swapped for a case variant.
    return lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` that equals `name` without regard to case, or "" when there is none.
std::string FindCaseVariant(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::vector<std::string> matches;
    while (dirent* e = readdir(d)) {
        if (EqualsNoCase(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    closedir(d);
    if (matches.empty()) return {};
    // Several entries can differ only in case ("Demo.mp1" and "DEMO.MP1"); the smallest in byte
    // order wins, so the choice does not depend on readdir's order, and upper case sorts first.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(static_cast<unsigned char>(a[i])) !=
            AsciiLower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string ResolvePath(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    // "C:\Maps\a" becomes "/Maps/a", which is absolute, while "C:Maps" becomes the relative
    // "Maps".
    if (p.size() >= 2 && p[1] == ':' &&
        ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
        p.erase(0, 2);

    const bool absolute = !p.empty() && p[0] == '/';
    std::string result = absolute ? "/" : "";
    // Once a component is missing, nothing below it can exist. A path that exists as spelled
    // (the common case: a file the program made) has no component to look for: one lstat in
    // place of one for each component.
    bool resolving = p.empty() || !Exists(p);
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string comp = p.substr(pos, next - pos);
        pos = next + 1;
        // Repeated and trailing separators give empty components that are skipped, so "a//b/"
        // resolves as "a/b".
        if (comp.empty()) continue;
        const std::string dir = result;
        std::string candidate = dir.empty() || dir.back() == '/' ? dir + comp : dir + "/" + comp;
        // "." and ".." are never looked up; once a component matches nothing, resolving stays off
        // and every later component keeps its spelling.
        if (resolving && comp != "." && comp != ".." && !Exists(candidate)) {
            std::string variant = FindCaseVariant(dir.empty() ? "." : dir, comp);
            if (!variant.empty()) {
                candidate = dir.empty() || dir.back() == '/' ? dir + variant : dir + "/" + variant;
            } else {
                resolving = false;
            }
        }
        result = candidate;
    }
    // Reached only for a relative path with no components, such as "" or "C:", which gives "."; an
    // absolute path already starts with "/".
    if (result.empty()) return std::string(absolute ? "/" : ".");
    return result;
}

std::string FolderOf(std::string_view path) {
    const std::string resolved = ResolvePath(path);
    const size_t slash = resolved.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at index 0 is the root itself: "/a" gives "/".
    return slash == 0 ? "/" : resolved.substr(0, slash);
}

std::string FileTitle(std::string_view path) {
    if (const size_t slash = path.find_last_of("/\\"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // With no dot, find_last_of gives npos and substr keeps the whole name; a name that starts
    // with its only dot, such as ".cfg", gives "".
    return std::string(path.substr(0, path.find_last_of('.')));
}

bool PathExists(std::string_view path) {
    return Exists(ResolvePath(path));
}

bool RemoveFile(std::string_view path) {
    return unlink(ResolvePath(path).c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
    const std::string src = ResolvePath(from);
    const std::string dst = ResolvePath(to);
    // RENAME_NOREPLACE makes the rename itself refuse an existing destination, with no separate
    // check before it.
    return renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0;
}

bool ReplaceFile(std::string_view from, std::string_view to) {
    const std::string target = ResolvePath(to);
    // A pipe or a socket is another program's, as it is to a writer that opens it.
    struct stat st;
    // stat follows links, so a link to a pipe is refused too; a target that does not exist passes
    // on to rename.
    if (stat(target.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
        return false;
    }
    return rename(ResolvePath(from).c_str(), target.c_str()) == 0;
}

bool IsReadOnly(std::string_view path) {
    struct stat st;
    if (stat(ResolvePath(path).c_str(), &st) != 0) return false;
    // Only the permission bits count, not whether this process may write; a failed stat, such as
    // for a missing file, reports not read-only.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool MakeDirectory(std::string_view path) {
    // The process umask narrows 0777.
    return mkdir(ResolvePath(path).c_str(), 0777) == 0;
}

}  // namespace platform
