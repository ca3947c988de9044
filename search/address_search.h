// The address search: geocodes one parsed street address over all open maps. It finds the
// street names that match, the address blocks of their lines that hold the house number with
// the asked ZIP code, prefix and suffix, and lists every hit (its text and address point) in
// its own pick list. With g_AutoSearch on it relaxes the address step by step until something
// is found, and it words the outcome for the user.
#pragma once

#include <cstdint>
#include <string>

#include "mapdata/address_record.h"
#include "mapdata/match_flags.h"
#include "picklist/pick_list_dlg.h"
#include "search/street_name_index.h"

class MapSet;
struct Units;

// 1: relax the address until something is found. The callers set it before each search.
extern uint8_t g_AutoSearch;

class AddressSearch : public CPickListDlg {
  public:
    // A search never runs more passes than this: every relaxation changes the address, and
    // there are seven of them.
    static constexpr int kMaxPasses = 8;
    // How far (in house numbers) the closest-number pass may move the asked number.
    static constexpr int32_t kNumberTolerance = 100;

    // `addressOffset`: how far address points stand beside their street centre line, in map
    // units (AddressOffset below).
    AddressSearch(MapSet& set, int32_t addressOffset);

    // The settings' address offset (feet, or metres when metric) in map units, truncated.
    static int32_t AddressOffset(double offset, const Units& units);

    // Runs the passes on `address`, which is relaxed in place (the caller sees the relaxed
    // address afterwards); `flags` is cleared first and filled by the passes. 1 when the list
    // holds at least one item (or could not take another), else 0. A search that ends without
    // a result never leaves every flag set: the ZIP flag is then cleared.
    int16_t Search(AddressRecord& address, MatchFlags& flags);
    // The outcome for the user: "ESC key pressed or other error.", "Found: ...", the
    // can't-find-name text or "* Can't find matching " and the first missing part.
    static std::string DescribeResult(AddressRecord& address, const MatchFlags& flags);

    // The two passes. Each empties the list first and titles it with the address.
    int16_t ExactPass(AddressRecord& address, MatchFlags& flags);
    int16_t ClosestNumberPass(AddressRecord& address, MatchFlags& flags);

    // 0: a stored name must equal the asked one; 1: it may begin with it.
    uint8_t partialName = 1;
    // 1 while the result answers the address as asked (see Search).
    uint8_t exactMatch = 1;

  private:
    int16_t Pass(AddressRecord& address, MatchFlags& flags, bool closestNumber);
    // The lines of one matching street name on the current map (from the name index when it
    // holds them, else walked in the files): the hits go into the list (the closest-number pass
    // appends only the nearest). False when the list could not take one.
    bool SearchStreet(const StreetNameIndex::Street& street, const AddressRecord& address,
                      AddressRecord& parsed, MatchFlags& flags, bool closestNumber);
    int16_t RelaxedSearch(AddressRecord& address, MatchFlags& flags);

    MapSet& set_;
    int32_t addressOffset_;
};
