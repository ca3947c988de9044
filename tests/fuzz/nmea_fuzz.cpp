// libFuzzer target of the serial host's NMEA reading: any bytes as received from the port, in
// two pieces, through the reading loop; and the bytes as one GGA sentence. Every position it
// accepts is a finite number within the latitude and longitude ranges.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "serialhost/gga_position.h"
#include "serialhost/gps_reader.h"
#include "serialhost/vtg_speed.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Check(bool condition, const char* what) {
    testing_support::FuzzCheck(condition, "nmea_fuzz", what);
}

// Every line of "gps.log": "<latitude> <longitude> <class> unit1" CR LF.
void CheckLog() {
    FILE* log = std::fopen("gps.log", "rb");
    if (log == nullptr) return;
    double latitude = 0, longitude = 0;
    int speedClass = 0;
    while (std::fscanf(log, "%lf %lf %d unit1\r\n", &latitude, &longitude, &speedClass) == 3) {
        Check(std::isfinite(latitude) && std::fabs(latitude) <= 90, "a latitude out of range");
        Check(std::isfinite(longitude) && std::fabs(longitude) <= 180, "a longitude out of range");
        Check(speedClass >= 0 && speedClass <= 2, "a speed class other than 0 to 2");
    }
    std::fclose(log);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_support::EnterFreshFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<GgaPosition> position = ReadGgaPosition(bytes);
    if (position) {
        Check(std::isfinite(position->latitude) && std::fabs(position->latitude) <= 90,
              "a GGA latitude out of range");
        Check(std::isfinite(position->longitude) && std::fabs(position->longitude) <= 180,
              "a GGA longitude out of range");
    }
    Check(VtgSpeedKmh(bytes) >= 0, "a negative speed");

    GpsReader reader;
    reader.Start();
    const size_t half = size / 2;
    reader.Receive(bytes.substr(0, half));
    reader.Receive(bytes.substr(half));
    reader.Receive("\r\n");
    CheckLog();
    std::remove("gps.gps");
    std::remove("gps.tmp");
    return 0;
}
