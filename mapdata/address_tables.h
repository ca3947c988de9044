// The two word tables of the address parser. Both are lists of texts in groups:
// - DirectionTable: each group opens with the marker "*"; the text right after it is the
//   group's canonical direction, and every text of the group (that one included) is
//   recognised as that direction.
// - StreetTypeTable: a text that begins with "*" opens a group and, without its "*", is the
//   group's canonical street type; the texts after it up to the next "*" entry are its other
//   spellings.
// Lookups scan from the top and stop at the first text that matches.
#pragma once

#include <iterator>

inline constexpr const char* DirectionTable[] = {
    "*", "N",  "N.",   "NORTH",     "NRTH",     //
    "*", "S",  "S.",   "SOUTH",     "STH",      //
    "*", "E",  "E.",   "EAST",                  //
    "*", "W",  "W.",   "WEST",      "WST",      //
    "*", "NE", "N.E.", "NORTHEAST", "NRTHST",   //
    "*", "SE", "S.E.", "SOUTHEAST", "STHST",    //
    "*", "NW", "N.W.", "NORTHWEST", "NRTHWST",  //
    "*", "SW", "S.W.", "SOUTHWEST", "STHWST",   //
};

inline constexpr const char* StreetTypeTable[] = {
    "*AL",    "ALLEY",      "L",                                          //
    "*ARC",   "ARCADE",     "RC",                                         //
    "*AV",    "AVE",        "AVENUE",    "AVENIDA",    "V",               //
    "*BLVD",  "BLV",        "BOULEVARD", "BLVRD",                         //
    "*BR",    "BRANCH",     "BRNCH",                                      //
    "*BRDG",  "BRIDGE",                                                   //
    "*BYP",   "BYPASS",     "BYPSS",                                      //
    "*CALLE", "CLL",        "C",                                          //
    "*CSWY",  "CAUSEWAY",                                                 //
    "*CTR",   "CENTER",     "CNTR",                                       //
    "*CIR",   "CIRCLE",     "CRCL",                                       //
    "*COM",   "COMMON",     "CMMN",                                       //
    "*CT",    "COURT",      "CRT",                                        //
    "*COVE",  "CV",                                                       //
    "*CRES",  "CRESCENT",   "CRSCNT",                                     //
    "*CRSG",  "CROSSING",   "CRSSNG",                                     //
    "*DR",    "DRIVE",      "DRV",                                        //
    "*EXWY",  "EXP",        "EXPRWY",    "EXPRESSWAY", "XWY", "XPRSSWY",  //
    "*FRWY",  "FY",         "FREEWAY",                                    //
    "*GDNS",  "GARDENS",    "GRDNS",                                      //
    "*HWY",   "HY",         "HIGHWAY",   "HGHWY",                         //
    "*LANE",  "LN",                                                       //
    "*LOOP",  "LP",                                                       //
    "*MALL",  "MLL",                                                      //
    "*MNR",   "MANOR",                                                    //
    "*MEWS",  "MWS",                                                      //
    "*MTWY",  "MOTORWAY",   "MTRWY",                                      //
    "*OVAL",  "VL",                                                       //
    "*OVPS",  "OVERPASS",   "VRPSS",                                      //
    "*PARK",  "PRK",        "PK",                                         //
    "*PKWY",  "PARKWAY",    "PRKWY",                                      //
    "*PASS",  "PSS",                                                      //
    "*PATH",  "PTH",                                                      //
    "*PIKE",                                                              //
    "*PL",    "PLACE",      "PLC",                                        //
    "*PLZ",   "PLAZA",                                                    //
    "*PT",    "POINT",      "PNT",                                        //
    "*RAMP",  "RMP",                                                      //
    "*RD",    "ROAD",                                                     //
    "*ROW",   "ROE",        "RW",                                         //
    "*RUE",   "R",                                                        //
    "*SKWY",  "SKYWAY",     "SKYWY",                                      //
    "*SQ",    "SQUARE",     "SQR",                                        //
    "*ST",    "STREET",     "STRT",                                       //
    "*TER",   "TERRACE",    "TRRC",                                       //
    "*THWY",  "THROUGHWAY", "THRGHWY",                                    //
    "*TFWY",  "TRAFFICWAY", "TRFFCWY",                                    //
    "*TRL",   "TRAIL",                                                    //
    "*TUN",   "TN",                                                       //
    "*TPKE",  "TURNPIKE",   "TRNPK",                                      //
    "*UNP",   "UNDERPASS",  "NDRPSS",                                     //
    "*WALK",  "WLK",                                                      //
    "*WALL",  "WLL",                                                      //
    "*WY",    "WAY",                                                      //
};

// 8 groups of 39 texts and 54 groups of 147 texts, markers included.
static_assert(std::size(DirectionTable) == 39);
static_assert(std::size(StreetTypeTable) == 147);
