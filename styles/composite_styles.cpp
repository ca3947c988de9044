/*
 * Fills the composite style records with their defaults: each Init first initialises its embedded
 * text, symbol and line styles, then overrides sizes, codes and colours. Colours are copied by
 * index from the ColorTable, so values taken before ColorTable::SetDefaults runs are black.
 */
#include "styles/composite_styles.h"

#include <cstring>

void TypeLabelEntry::Init(const ColorTable& colors, int32_t alwaysRange) {
    // The name field is left untouched, so a type's name survives re-initialising its style.
    text.Init(colors, alwaysRange);
    followLine = 1;
    reserved83 = 0;
}

void AreaFillRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    fill.Init(colors, alwaysRange);
    // Colours 2 and 3 are set after fill.Init so that none replaces whatever that Init gave them.
    fill.color2 = kNoColor;
    fill.color3 = kNoColor;
    fill.kind = 0;
    fill.code = 16;
    effect3d = 1;
    reserved39 = 0;
}

void HighwaySignRecord::Init(const ColorTable& colors, int32_t signRange) {
    text.Init(colors, signRange);
    symbol.Init(colors, signRange);
    // Clearing all 16 prefix bytes leaves an empty NUL-terminated prefix.
    std::memset(prefix, 0, sizeof(prefix));
    // Set after symbol.Init, so colour 0 replaces that Init's colour 1.
    symbol.color1 = colors[0];
    text.size = 15;
}

void RouteStyleRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    stopText.Init(colors, alwaysRange);
    stopSymbol.Init(colors, alwaysRange);
    // The route line starts from the line default (on, drawn at every width): the route overlay
    // draws the line only while its on byte is 1.
    line.InitDefault(alwaysRange);
    line.SetPattern(2, 10, 0, 0, 0, 0);
    line.penWidth = 5;
    line.colorA = colors[4];
    line.colorB = colors[14];
    stopSymbol.code = 20;
    stopSymbol.color1 = colors[14];
    stopSymbol.color2 = colors[4];
    stopText.textColor = colors[14];
    stopText.backColor = colors[4];
    stopsShown = 1;
    routeShown = 1;
}

void HighlightStyleRecord::Init(const ColorTable& colors, int32_t alwaysRange) {
    pointText.Init(colors, alwaysRange);
    pointText.size = 15;
    pointText.textColor = colors[10];
    pointText.backColor = colors[13];
    pointText.style = 2;
    pointText.vAlign = 2;

    pointSymbol.Init(colors, alwaysRange);
    pointSymbol.code = 5;
    pointSymbol.size = 12;
    pointSymbol.color1 = colors[13];
    pointSymbol.color2 = colors[10];

    // InitDefault turns the line on with both colours 0; both are then replaced by colour 4.
    line.InitDefault(alwaysRange);
    line.penWidth = 5;
    line.colorA = colors[4];
    line.colorB = colors[4];
    line.widened = 0;

    spareColor = colors[11];

    multiSymbol.Init(colors, alwaysRange);
    multiSymbol.code = 7;
    multiSymbol.size = 6;
    multiSymbol.color1 = colors[13];
    multiSymbol.color2 = colors[10];
}
