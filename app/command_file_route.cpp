// Handlers of the command file (see command_file.h).
#include "app/command_file.h"

// Reads neither the argument text nor the reply file and returns 1, leaving the route and map as
// they were.
int32_t CommandFile::OnHighlightPoints(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnAddToRoute(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnGetTravelReport(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnGetTravelReportOptions(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnPutTravelReportOptions(const char*, FILE*) {
    return 1;
}

// Each route command from here to the end behaves the same: it returns 1 and touches neither the
// route nor the reply file.
int32_t CommandFile::OnRouteCalculate(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnRouteAutosort(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnSetRouteSearchArea(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnRouteClearAll(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnRouteClearPath(const char*, FILE*) {
    return 1;
}

int32_t CommandFile::OnGetRouteList(const char*, FILE*) {
    return 1;
}
