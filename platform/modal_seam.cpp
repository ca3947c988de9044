/*
 * Keeps the process-wide seam and program title. Seam() gives whatever SetSeam last installed,
 * else a console seam that writes each box to stderr and answers it with DefaultBoxAnswer.
 */
#include "platform/modal_seam.h"

#include <cstdio>

#include "texts/user_texts.h"

namespace platform {
namespace {

ConsoleSeam g_ConsoleSeam;
ModalSeam* g_CurrentSeam = &g_ConsoleSeam;
std::string g_AppTitle(texts::kVx32Caption);

}  // namespace

int DefaultBoxAnswer(uint32_t style) {
    // Only the button bits count, so MB_ICONQUESTION | MB_YESNO (0x24) still gives IDNO, and
    // MB_OKCANCEL or MB_YESNOCANCEL gives IDCANCEL.
    switch (style & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

int ConsoleSeam::MessageBox(std::string_view text, std::string_view caption, uint32_t style) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return DefaultBoxAnswer(style);
}

void ConsoleSeam::SetStatusText(int, std::string_view) {}

ModalSeam& Seam() {
    return *g_CurrentSeam;
}

void SetSeam(ModalSeam* seam) {
    g_CurrentSeam = seam ? seam : &g_ConsoleSeam;
}

void SetAppTitle(std::string title) {
    g_AppTitle = std::move(title);
}

const std::string& AppTitle() {
    return g_AppTitle;
}

}  // namespace platform
