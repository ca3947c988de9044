// The defaults of a project: every style from the default tables, converted into map units with
// the current distance units and coloured from the current colour table, the spare blocks and
// the tool bytes. Each step sets only its own fields.
#include <cmath>
#include <cstring>
#include <limits>

#include "mapdata/fixed_text.h"
#include "mapdata/map_set.h"
#include "project/program_folders.h"
#include "project/project_record.h"
#include "project/settings_record.h"
#include "styles/colour_table.h"

namespace {

// Map units for a distance in the current unit. A scale so small that the value leaves the
// 32-bit range gives the largest range instead of a wrapped one.
int32_t ToMap(double distance) {
    // A double outside the int32 range must not reach the cast, so it is clamped; example: 3e9
    // gives INT32_MAX and -3e9 gives INT32_MIN, while values in range are truncated toward zero.
    const double m = g_Settings.units.DistanceToMap(distance);
    // NaN fails both comparisons below and would reach the cast, so it becomes 0.
    if (std::isnan(m)) return 0;
    if (m >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (m <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(m);
}

int32_t Always() {
    return AlwaysShowRange();
}

// A negative index in a default table means no colour: kNoColor, not a table lookup.
uint32_t Color(int8_t index) {
    return index < 0 ? kNoColor : g_ColorTable[index];
}

void SetName(char (&field)[TypeLabelEntry::kNameSize], std::string_view name) {
    // The limit of one less than the field leaves room for the terminator.
    fixed_text::Set(field, sizeof field, name, sizeof field - 1);
}

}  // namespace

int32_t AlwaysShowRange() {
    return ToMap(kAlwaysDistance);
}

// Zero-initialized statically; no style holds a value until Initialize runs.
ProjectRecord g_Project{};

void SpareStyleBlock::Init() {
    // The whole block is zeroed, then each entry's Init and the eight fixed values set the
    // non-zero fields.
    std::memset(this, 0, sizeof(*this));
    for (SpareEntry& entry : entries) entry.Init();
    // Index i of values368 takes first[i] and of values414 takes second[i]; for example, index 0
    // gets 500 and 1.
    const uint16_t first[4] = {500, 900, 200, 200};
    const uint16_t second[4] = {1, 1, 10, 8};
    for (int i = 0; i < 4; ++i) {
        values368[i] = first[i];
        values414[i] = second[i];
    }
}

void ProjectRecord::Initialize() {
    // Zeroing the whole record first leaves every field that no step below sets at 0, reserved
    // bytes included.
    std::memset(this, 0, sizeof(*this));
    // Computed once from the current distance units and shared by every style init below.
    const int32_t always = Always();
    for (TokenStyleRecord& symbol : pointSymbols) symbol.InitForPoint(g_ColorTable, always);
    for (TypeLabelEntry& label : pointLabels) label.Init(g_ColorTable, always);
    for (LineStyleRecord& line : lineStyles) line.InitDefault(always);
    for (TypeLabelEntry& label : lineLabels) label.Init(g_ColorTable, always);
    for (AreaFillRecord& fill : areaFills) fill.Init(g_ColorTable, always);
    for (TypeLabelEntry& label : areaLabels) label.Init(g_ColorTable, always);
    // Highway signs use their own range, not the always range.
    for (HighwaySignRecord& sign : highwaySigns) sign.Init(g_ColorTable, ToMap(kHighwaySignRange));
    spareBlockA.InitA(g_ColorTable);
    spareBlockB.InitB(g_ColorTable);
    spareLine.InitOff(g_ColorTable);
    spareStyles.Init();
    labelSwitches.Init();
    pointImport.Clear();
    remote.SetDefaults();
    highlight.Init(g_ColorTable, always);
    wideStreet.Init(g_ColorTable, always);
    route.Init(g_ColorTable, always);
    oneWayArrow.Init(g_ColorTable, always);
    for (ScreenPictureSlot& slot : pictures) slot.Clear();
    // Runs last: it sets the street, point, area and sign styles again from the default tables,
    // over the plain inits above.
    SetDefaults();
}

void ProjectRecord::SetDefaults() {
    // Clears the three fields, then fills in the macro and log paths in the program folder.
    std::memset(routeFile, 0, sizeof routeFile);
    std::memset(backgroundBitmap, 0, sizeof backgroundBitmap);
    std::memset(reserved512, 0, sizeof reserved512);
    fixed_text::Set(macroFile, sizeof macroFile, ProgramPath("Vx32.MAC"), kPathSize - 1);
    fixed_text::Set(logFile, sizeof logFile, ProgramPath("Vx32.LOG"), kPathSize - 1);
    // The maps are closed before their names are copied into mapList, one per slot.
    g_MapSet.CloseAll();
    for (int slot = 0; slot < kMapSlots; ++slot) {
        fixed_text::Set(mapList[slot], kPathSize, g_MapSet.Names().Name(slot), kPathSize - 1);
    }
    // Slot 0 is kept here; only Initialize clears every slot.
    for (int slot = 1; slot < kPictureSlots; ++slot) pictures[slot].Clear();
    SetStyleDefaults();
}

void ProjectRecord::SetStreetStyleDefaults() {
    const int32_t always = Always();
    for (int type = 0; type < kStreetTypeCount; ++type) {
        // Each street type gets a fresh default line, then the table's width, six pattern values,
        // two colours and switches.
        const StreetTypeDefault& d = StreetTypeDefaultOf(type);
        LineStyleRecord& line = lineStyles[type];
        line.InitDefault(always);
        line.penWidth = d.penWidth;
        line.SetPattern(d.pattern[0], d.pattern[1], d.pattern[2], d.pattern[3], d.pattern[4],
                        d.pattern[5]);
        line.colorA = Color(d.colorA);
        line.colorB = Color(d.colorB);
        line.on = d.drawn;
        line.signsOn = d.signsOn;

        TypeLabelEntry& label = lineLabels[type];
        label.Init(g_ColorTable, always);
        // Street labels get kNoColor as background, whatever Init set.
        label.text.backColor = kNoColor;
        label.text.showRange = ToMap(d.labelRange);
        label.text.textColor = Color(d.labelColor);
        label.text.on = d.labelOn;
        label.followLine = d.followLine;
        SetName(label.name, d.name);
    }
    // The wide-street style is reinitialized here too, then given its own range, fixed table
    // colours and switches.
    wideStreet.Init(g_ColorTable, always);
    wideStreet.showRange = ToMap(kWideStreetRange);
    wideStreet.code = 0;
    wideStreet.color1 = g_ColorTable[7];   // fill pattern
    wideStreet.color2 = g_ColorTable[16];  // lane lines
    wideStreet.color3 = g_ColorTable[14];  // centre line
    wideStreet.kind = 0;
    wideStreet.laneLines = 1;
    wideStreet.on = 1;
}

void ProjectRecord::SetPointStyleDefaults() {
    const int32_t always = Always();
    for (int type = 0; type < kPointTypeCount; ++type) {
        const PointTypeDefault& d = PointTypeDefaultOf(type);
        TokenStyleRecord& symbol = pointSymbols[type];
        symbol.InitForPoint(g_ColorTable, always);
        symbol.showRange = ToMap(d.symbolRange);
        symbol.code = d.symbol;
        symbol.size = d.symbolSize;
        symbol.color1 = Color(d.color1);
        symbol.color2 = Color(d.color2);

        TypeLabelEntry& label = pointLabels[type];
        label.Init(g_ColorTable, always);
        SetName(label.name, d.name);
        label.text.showRange = ToMap(d.labelRange);
        label.text.textColor = Color(d.labelColor);
        label.text.backColor = Color(d.labelBackground);
    }
}

void ProjectRecord::SetAreaStyleDefaults() {
    const int32_t always = Always();
    for (int type = 0; type < kAreaTypeCount; ++type) {
        const AreaTypeDefault d = AreaTypeDefaultOf(type);
        AreaFillRecord& fill = areaFills[type];
        fill.Init(g_ColorTable, always);
        fill.fill.code = d.pattern;
        fill.fill.color1 = Color(d.color);
        fill.fill.on = d.on;

        TypeLabelEntry& label = areaLabels[type];
        label.Init(g_ColorTable, always);
        SetName(label.name, d.name);
        label.text.backColor = kNoColor;
        label.text.showRange = ToMap(d.labelRange);
    }
}

void ProjectRecord::SetHighwaySignDefaults() {
    // One range for all the signs, computed once before the loop.
    const int32_t range = ToMap(kHighwaySignRange);
    for (int i = 0; i < kHighwaySignCount; ++i) {
        const HighwaySignDefault& d = HighwaySignDefaultOf(i);
        HighwaySignRecord& sign = highwaySigns[i];
        sign.Init(g_ColorTable, range);
        fixed_text::Set(sign.prefix, sizeof sign.prefix, d.prefix, sizeof sign.prefix - 1);
        sign.text.textColor = Color(d.textColor);
        sign.text.backColor = Color(d.textBackground);
        sign.symbol.code = d.symbol;
        sign.symbol.color1 = Color(d.color1);
        sign.symbol.color2 = Color(d.color2);
        sign.symbol.color3 = Color(d.color3);
    }
}

void ProjectRecord::SetStyleDefaults() {
    // Points must come before importDisplayType below, which copies pointLabels[13].name as
    // SetPointStyleDefaults has just set it.
    SetStreetStyleDefaults();
    SetPointStyleDefaults();
    SetAreaStyleDefaults();
    SetHighwaySignDefaults();

    // Street widening is set only here, not by the Streets/Lines page's reset.
    for (int type = 0; type < kStreetTypeCount; ++type) {
        const StreetTypeDefault& d = StreetTypeDefaultOf(type);
        lineStyles[type].widened = d.widened;
        lineStyles[type].lanes = d.lanes;
        // wideWidth is a distance in the current unit, converted like every range.
        lineStyles[type].wideWidth = ToMap(d.wideWidth);
    }

    // SetDefaults reaches these blocks too, so a reset without Initialize restores them.
    spareBlockA.InitA(g_ColorTable);
    spareBlockB.InitB(g_ColorTable);
    spareLine.InitOff(g_ColorTable);
    spareStyles.Init();
    pointImport.Clear();
    remote.SetDefaults();

    const int32_t always = Always();
    route.Init(g_ColorTable, always);
    highlight.Init(g_ColorTable, always);
    oneWayArrow.Init(g_ColorTable, always);
    // These four fields replace the values Init gave the arrow.
    oneWayArrow.code = 4;
    oneWayArrow.size = 12;
    oneWayArrow.color1 = g_ColorTable[13];
    oneWayArrow.color2 = g_ColorTable[10];

    // The point labels are set above: the import type is point type 13's name ("user").
    reserved23842 = 0;
    // The source name is read with its own field size as the limit, so a full name with no NUL
    // stays within bounds.
    fixed_text::Set(importDisplayType, sizeof importDisplayType,
                    fixed_text::View(pointLabels[13].name, sizeof pointLabels[13].name),
                    sizeof importDisplayType - 1);
    autoSearch = 1;
    reserved23844 = 1;
    drawSmallText = 1;
    drawMode = 2;
    halfStepScroll = 1;
    idMode = 0;
    remoteOn = 1;
    bitmapTopLatitude = 0.0;
    bitmapLeftLongitude = 0.0;
    bitmapBottomLatitude = 0.0;
    bitmapRightLongitude = 0.0;
    // The reserved tail is zeroed here as well, so SetDefaults alone leaves it cleared, as
    // Initialize does.
    std::memset(reserved23882, 0, sizeof reserved23882);
}
