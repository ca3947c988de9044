// House numbers along a line and the comparison of an address block with a parsed address.
#include <string>

#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "mapdata/tools.h"

namespace {

// The house number at fraction t of a side's range; 0 for a side without numbers.
int32_t NumberAt(double t, int32_t from, int32_t to) {
    // Both ends 0 mark a side with no numbers; equal ends give that one number for every t.
    if (from == 0 && to == 0) return 0;
    if (from == to) return from;
    // The interpolated number is bumped by one when its parity differs from `from`'s, which keeps
    // the side's odd or even run. For example, from 100, to 198 and t 0.5 give 149, which becomes
    // 150.
    int32_t n = Tools::Trunc<int32_t>(from + t * (double(to) - from));
    if (AddressBlockRecord::IsOdd(n) != AddressBlockRecord::IsOdd(from)) ++n;
    return n;
}

}  // namespace

void MapSet::NumbersAtPoint(int32_t& left, int32_t& right, int32_t px, int32_t py,
                            const LineRecord& line, const AddressBlockRecord& block) {
    const double x1 = line.x1;
    const double y1 = line.y1;
    const double dx = double(line.x2) - x1;
    const double dy = double(line.y2) - y1;
    // The numbers run from A, at 10 % of the line from end 1, to B, at 90 %.
    const int32_t ax = Tools::Trunc<int32_t>(x1 + 0.1 * dx);
    const int32_t ay = Tools::Trunc<int32_t>(y1 + 0.1 * dy);
    const int32_t bx = Tools::Trunc<int32_t>(x1 + 0.9 * dx);
    const int32_t by = Tools::Trunc<int32_t>(y1 + 0.9 * dy);
    Tools::ClampToRect(px, py, ax, ay, bx, by);
    const double toA = Tools::Distance(ax, ay, px, py);
    // t is the share of the way from A to B: a point at A gives 0 and a point at B gives nearly 1.
    // The 1e-10 keeps the division defined when A, B and the point coincide.
    const double t = toA / (toA + Tools::Distance(px, py, bx, by) + 1e-10);
    left = NumberAt(t, block.leftFrom, block.leftTo);
    right = NumberAt(t, block.rightFrom, block.rightTo);
}

int16_t MapSet::PointForNumber(int32_t n, int32_t& x, int32_t& y, const LineRecord& line,
                               const AddressBlockRecord& block) {
    int16_t side = 0;
    // SideOfNumber picks the side that holds n. Below, a negative side reads the left range and
    // any other value reads the right range.
    if (!block.SideOfNumber(n, side)) return 0;
    const int32_t from = side < 0 ? block.leftFrom : block.rightFrom;
    const int32_t to = side < 0 ? block.leftTo : block.rightTo;
    const double x1 = line.x1;
    const double y1 = line.y1;
    const double dx = double(line.x2) - x1;
    const double dy = double(line.y2) - y1;
    // A side with a single number puts n at the middle of the line, with 0.5 added before Trunc.
    if (from == to) {
        x = Tools::Trunc<int32_t>(0.5 * dx + x1 + 0.5);
        y = Tools::Trunc<int32_t>(0.5 * dy + y1 + 0.5);
    } else {
        // t runs from 0 at `from` to 1 at `to` and is laid onto 10 % to 90 % of the line. For
        // example, x1 0, dx 1000, from 2, to 10 and n 6 give t 0.5 and x 500.
        const double t = (double(n) - from) / (double(to) - from);
        x = Tools::Trunc<int32_t>(0.8 * t * dx + x1 + 0.1 * dx + 0.5);
        y = Tools::Trunc<int32_t>(0.8 * t * dy + y1 + 0.1 * dy + 0.5);
    }
    return 1;
}

int16_t MapSet::MatchAddress(const AddressBlockRecord& block, const Zip4Record& zip4,
                             const AddressRecord& query, AddressRecord& result, int16_t& side,
                             MatchFlags& flags, int16_t useNearest, int32_t& nearest,
                             int32_t tolerance) {
    // House number.
    int32_t number = query.number;
    if (useNearest) {
        // The result carries the snapped number from the block, not the query's number.
        if (!block.NearestNumber(query.number, side, nearest, tolerance)) return 0;
        number = nearest;
    } else if (!block.SideOfNumber(query.number, side)) {
        return 0;
    }
    result.number = number;
    flags.number = 1;

    // ZIP code and add-on of the number's side.
    const std::string queryZip = fixed_text::Get(query.zip, sizeof(query.zip));
    // Both buffers are the query ZIP length plus one byte and are zero-filled, so a part SplitZip
    // leaves unwritten reads as empty and matches anything below.
    std::string wantZip(queryZip.size() + 1, '\0');
    std::string wantAddOn(queryZip.size() + 1, '\0');
    Tools::SplitZip(queryZip.c_str(), wantZip.data(), wantAddOn.data());
    // A positive side takes the right ZIP link and add-on, anything else the left; a negative link
    // skips the name read.
    const int32_t zipLink = side > 0 ? block.rightZip : block.leftZip;
    const std::string addOn = side > 0 ? zip4.GetRight() : zip4.GetLeft();
    NameRecord zipName;
    if (zipLink >= 0) ReadNameOrEmpty(zipLink, zipName);
    const std::string zip(zipName.Text());
    // A failed check ends the match after flags.number is already set, so the flags show how far
    // the comparison got.
    if (wantZip[0] != '\0' && zip != wantZip.c_str()) return 0;
    if (wantAddOn[0] != '\0' && addOn != wantAddOn.c_str()) return 0;
    flags.zip = 1;
    char joined[sizeof(NameRecord::text) + 8];
    Tools::JoinZip(joined, zip.c_str(), addOn.c_str());
    Tools::CopyN(result.zip, joined, sizeof(result.zip));

    // Directions.
    const std::string prefix = fixed_text::Get(block.prefix, sizeof(block.prefix));
    // An empty query prefix matches any block prefix; the block's own prefix is still copied into
    // the result, and the suffix below is handled the same way.
    if (query.prefix[0] != '\0' && prefix != fixed_text::View(query.prefix, sizeof(query.prefix))) {
        return 0;
    }
    flags.prefix = 1;
    Tools::CopyN(result.prefix, prefix.c_str(), sizeof(result.prefix));
    const std::string suffix = fixed_text::Get(block.suffix, sizeof(block.suffix));
    if (query.suffix[0] != '\0' && suffix != fixed_text::View(query.suffix, sizeof(query.suffix))) {
        return 0;
    }
    flags.suffix = 1;
    Tools::CopyN(result.suffix, suffix.c_str(), sizeof(result.suffix));
    return 1;
}

// A failed read also clears the name, so callers see an empty text rather than the buffer's old
// bytes.
void MapSet::ReadNameOrEmpty(int32_t n, NameRecord& name) {
    // Mp3File::Read would read the last name for an index past the end.
    if (n < 0 || n >= Mp3().Count() || !Mp3().Read(n, name)) name.Clear();
}
