// The TCP map message: vehicle id, date ("%m/%d/%Y"), time ("H:MM"), longitude, latitude,
// state ("1"/"0") and speed joined by '*', without terminator, for example
// "12*03/07/1997*7:00*-123.12345*49.25*1*80".
#pragma once

#include <string>

#include "posserver/datagram_parser.h"

std::string FormatMapMessage(const DatagramValues& v);
