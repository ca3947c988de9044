// Handlers of the command file (see command_file.h).
#include "app/command_file.h"

// Returns 1 with its arguments unread and nothing written to the reply file; every handler in this
// file does the same, the coordinate conversions and menus included.
int32_t CommandFile::OnAddress(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnAddressXy(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnLatLonToXy(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnXyToLatLon(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnCustomMenuOk(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnCustomMenuYesNo(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnPointSearchMenu(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnPointToXy(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnClearLogFile(const char*, FILE*) {
    return 1;
}

// No zoom value is written to the reply file; the handler only returns 1.
int32_t CommandFile::OnGetZoom(const char*, FILE*) {
    return 1;
}
