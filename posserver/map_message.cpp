#include "posserver/map_message.h"

namespace posserver {

std::string FormatMapMessage(const DatagramValues& v) {
    return v.vehicleId + "*" + v.dateText + "*" + v.timeText + "*" + v.longitudeText + "*" +
           v.latitudeText + "*" + v.stateText + "*" + v.speedText;
}

}  // namespace posserver
