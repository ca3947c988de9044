// The map list, view, picture, import and Autoplace commands (words 23 to 40 of
// CommandFile::kWords). Until they are written each runs nothing, like an unknown word: the
// loop closes it with "@END".
#include "app/command_file.h"

int32_t CommandFile::OnGetMapFileList(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnPutMapFileList(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnClearMapFileList(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnPrintMap(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnCopyImageToClipboard(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnClearHighlight(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnScrollMap(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnSetScrollRange(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnDrawMap(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnBringMapToTop(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnZoom(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnSaveScreenImage(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnRestoreScreenImage(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnSaveScreenImageToFile(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnSetImportPoints(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnImportPoints(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnCreateNewMapFile(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnAutoplace(const char*, FILE*) {
    return 1;
}
