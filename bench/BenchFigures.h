#pragma once

#include <algorithm>
#include <vector>

/// The middle value of a benchmark's repeated measurements (the upper one of an even count).
inline double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}
