#include "route/travel_route.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "mapdata/tools.h"
#include "platform/messages.h"
#include "platform/native_file.h"
#include "platform/path_resolver.h"
#include "project/project_record.h"
#include "texts/user_texts.h"

namespace {

// The cuts already reported, by path file and record: every user of the route opens it again
// (each redraw of the route overlay), so each is said once a run. The file is named by its
// absolute path: a route of the same relative name in another folder is another file.
bool FirstReportOf(const std::string& path, int32_t record) {
    static std::set<std::pair<std::string, int32_t>> reported;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return reported.emplace(ec ? path : absolute.string(), record).second;
}

// The name with a ".RT1" ending (any case) cut and `extension` appended.
std::string WithExtension(std::string_view name, const char* extension) {
    std::string base(name);
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && platform::EqualsNoCase(base.c_str() + dot, ".RT1")) {
        base.resize(dot);
    }
    return base + extension;
}

}  // namespace

TravelRoute::~TravelRoute() {
    Close();
}

void TravelRoute::Close() {
    path_.Close();
    stops_.Close();
}

int16_t TravelRoute::OpenProjectRoute(std::string_view projectPath, ProjectRecord& project) {
    Close();
    if (projectPath.empty()) {
        ErrorBox(texts::kMustLoadProject);
        return 0;
    }
    std::string name(projectPath);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && platform::EqualsNoCase(name.c_str() + dot, ".PJ1")) {
        name.resize(dot);
    }
    name += ".RT1";

    const auto refuse = [&project]() -> int16_t {
        project.routeFile[0] = '\0';
        project.Save();
        return 0;
    };
    // The route file name is kept in the project's field of 256 characters with its NUL: a
    // longer name would not fit there, so the route of such a project cannot be kept.
    if (name.size() >= sizeof(project.routeFile)) return refuse();
    Tools::CopyN(project.routeFile, name.c_str(), sizeof(project.routeFile));

    if (!Bfile::Exists(name)) {
        SetStatusText(texts::kCreatingNewFile, 0);
        if (!CreateFiles(name)) return refuse();
    }
    if (!OpenFiles(name, platform::GENERIC_READ | platform::GENERIC_WRITE,
                   platform::FILE_SHARE_READ)) {
        return refuse();
    }
    return 1;
}

int16_t TravelRoute::CreateFiles(std::string_view name) {
    if (!path_.Create(WithExtension(name, ".RT1"))) return 0;
    return stops_.Create(WithExtension(name, ".RT2"));
}

int16_t TravelRoute::OpenFiles(std::string_view name, uint32_t access, uint32_t share) {
    // The files are named by the project: they must be regular files.
    constexpr platform::OpenRule kNamed = platform::OpenRule::RegularOnly;
    if (!path_.Open(WithExtension(name, ".RT1"), access, share, kNamed)) return 0;
    if (!path_.Header().IsValid()) return 0;
    if (!stops_.Open(WithExtension(name, ".RT2"), access, share, kNamed)) return 0;
    if (!stops_.Header().IsValid()) return 0;
    path_.FitCountToFile();
    stops_.FitCountToFile();
    CutPathAtMissingStop();
    return 1;
}

void TravelRoute::CutPathAtMissingStop() {
    RoutePathRecord record;
    for (int32_t i = 0; i < path_.Count(); ++i) {
        if (!path_.GetRecord(i, record)) return;
        // A negative index names no stop.
        if (record.stop < stops_.Count()) continue;
        // In memory, as the counts: the files are written only for what the user changes.
        path_.Header().recordCount = i;
        if (FirstReportOf(path_.Path(), i)) {
            ReportMessage(texts::RoutePathCut(path_.Path(), i, record.stop, stops_.Path()), 2);
        }
        return;
    }
}

int16_t TravelRoute::GetPathStep(int32_t i, PathStep& step) {
    step = PathStep{};
    RoutePathRecord a;
    RoutePathRecord b;
    const int32_t next = i < INT32_MAX ? i + 1 : i;
    if (!path_.GetRecord(i, a) || !path_.GetRecord(next, b)) return 0;
    if (b.stop >= 0) {
        RouteStopRecord stop;
        if (!stops_.GetRecord(b.stop, stop)) return 0;
        Tools::CopyN(step.stopName, stop.name, sizeof(step.stopName));
    }
    Tools::CopyN(step.streetName, a.name, sizeof(step.streetName));
    step.x1 = a.x;
    step.y1 = a.y;
    step.x2 = b.x;
    step.y2 = b.y;
    step.type = a.type;
    step.grade = a.grade;
    return 1;
}

namespace {

// Marks stops from `first` to the last unreached; the first failure ends the walk.
void MarkUnreachedFrom(RouteStopFile& stops, int32_t first) {
    RouteStopRecord stop;
    for (int32_t k = first; k < stops.Count() && k <= INT16_MAX; ++k) {
        const auto i = static_cast<int16_t>(k);
        if (!stops.GetRecord(i, stop)) return;
        stop.reached = 0;
        if (!stops.PutRecord(i, stop)) return;
    }
}

}  // namespace

void TravelRoute::ClearPathFrom(int16_t i) {
    if (i < 0 || i >= stops_.Count()) return;
    RoutePathRecord record;
    for (int32_t j = 0; j < path_.Count(); ++j) {
        if (!path_.GetRecord(j, record)) return;
        if (record.stop == i) {
            path_.SetCount(j);
            break;
        }
    }
    MarkUnreachedFrom(stops_, i + 1);
}

int16_t TravelRoute::DeleteStop(int16_t i) {
    if (i < 0 || i >= stops_.Count()) return 0;
    if (i > 0) {
        ClearPathFrom(static_cast<int16_t>(i - 1));
    } else {
        // The path's stop indexes name the stops by position: without the start, none of
        // them would match any more.
        path_.Clear();
    }
    RouteStopRecord stop;
    for (int32_t j = i + 1; j < stops_.Count(); ++j) {
        if (!stops_.GetRecord(static_cast<int16_t>(j), stop) ||
            !stops_.PutRecord(static_cast<int16_t>(j - 1), stop)) {
            return 0;
        }
    }
    stops_.Header().recordCount = stops_.Count() - 1;
    stops_.MarkHeaderDirty();
    if (i == 0) MarkUnreachedFrom(stops_, 1);
    return 1;
}

int16_t TravelRoute::InsertStop(int16_t i, const RouteStopRecord& record) {
    if (i < 0 || i > stops_.Count() || stops_.Count() >= INT16_MAX) return 0;
    if (i > 0) {
        ClearPathFrom(static_cast<int16_t>(i - 1));
    } else {
        path_.Clear();
        MarkUnreachedFrom(stops_, 0);
    }
    const int32_t oldCount = stops_.Count();
    stops_.Header().recordCount = oldCount + 1;
    stops_.MarkHeaderDirty();
    RouteStopRecord stop;
    for (int32_t j = oldCount - 1; j >= i; --j) {
        if (!stops_.GetRecord(static_cast<int16_t>(j), stop) ||
            !stops_.PutRecord(static_cast<int16_t>(j + 1), stop)) {
            return 0;
        }
    }
    return stops_.PutRecord(i, record);
}

void TravelRoute::MoveStop(int16_t from, int16_t to) {
    const int32_t count = stops_.Count();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to) return;
    RouteStopRecord stop;
    if (!stops_.GetRecord(from, stop)) return;
    if (!DeleteStop(from)) return;
    if (!InsertStop(to, stop)) return;
    ClearPathFrom(from);
    ClearPathFrom(to);
}

int16_t TravelRoute::AddStop(std::string_view name, MapPoint point) {
    char text[RouteStopRecord::kNameLength + 1] = {};
    name.substr(0, RouteStopRecord::kNameLength).copy(text, RouteStopRecord::kNameLength);
    return stops_.AppendStop(point.x, point.y, stops_.Count() == 0 ? 1 : 0, text);
}

int16_t TravelRoute::AutosortStops(int16_t mode) {
    ClearPathFrom(0);
    const int32_t keep = mode == 1 ? 0 : 1;
    const int32_t count = stops_.Count();
    if (count < 2) return 1;
    RouteStopRecord from;
    RouteStopRecord candidate;
    for (int32_t i = 0; i < count - keep - 1; ++i) {
        if (!stops_.GetRecord(static_cast<int16_t>(i), from)) return 0;
        double best = 1e30;
        int32_t nearest = -1;
        for (int32_t j = i + 1; j <= count - keep - 1; ++j) {
            if (!stops_.GetRecord(static_cast<int16_t>(j), candidate)) return 0;
            const double d = Tools::Distance(from.x, from.y, candidate.x, candidate.y);
            if (d < best) {
                best = d;
                nearest = j;
            }
        }
        if (nearest < 0) return 0;
        if (!stops_.SwapStops(static_cast<int16_t>(i + 1), static_cast<int16_t>(nearest))) {
            return 0;
        }
    }
    return 1;
}
