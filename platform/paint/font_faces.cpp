/*
 * Lists the scalable font families of this system and names the family a face is really drawn in.
 * Both results are Windows-1252 with Qt's bracketed foundry cut off, so a stored face, the offered
 * list and the drawn family compare as plain strings.
 */
#include "platform/paint/font_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

#include "platform/paint/dc.h"
#include "platform/paint/gdi_objects.h"
#include "platform/paint/windows_text.h"

namespace platform::paint {

std::string_view WithoutFoundry(std::string_view family) {
    // A name ending in "]" with no " [" before it comes back whole, as does any name shorter than
    // three bytes.
    if (family.size() < 3 || family.back() != ']') return family;
    const size_t open = family.rfind(" [");
    return open == std::string_view::npos ? family : family.substr(0, open);
}

std::vector<std::string> ScalableFaces() {
    std::vector<std::string> faces;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(family)) continue;
        const std::string name(WithoutFoundry(ToWindows1252(family)));
        if (!name.empty()) faces.push_back(name);
    }
    std::sort(faces.begin(), faces.end());
    // Cutting the foundry turns one family from two foundries into two equal names; sorting first
    // lets unique drop the repeats.
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

std::string DrawnFace(std::string_view face) {
    LogFont font;
    font.faceName = std::string(face);
    // The font that drawing makes for the face (dc.cpp), so the two always agree.
    return std::string(WithoutFoundry(ToWindows1252(QFontInfo(MakeQFont(font)).family())));
}

}  // namespace platform::paint
