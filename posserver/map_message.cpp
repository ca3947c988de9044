/*
 * Joins the parsed datagram's texts in a fixed order, separated by '*'.
 */
#include "posserver/map_message.h"

std::string FormatMapMessage(const DatagramValues& v) {
    return v.vehicleId + "*" + v.dateText + "*" + v.timeText + "*" + v.longitudeText + "*" +
           v.latitudeText + "*" + v.stateText + "*" + v.speedText;
}
