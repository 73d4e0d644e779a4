#pragma once

#include <cstdint>
#include <string>

// A number as plain decimal digits (a leading "-" when negative), as channel identifiers are composed.
std::string IntToStdString(int value);
std::string Int64ToStdString(int64_t value);
