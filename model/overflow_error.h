// The error a forward pass raises when the exponential leaves the range of long double.
#pragma once

#include <stdexcept>

class OverflowError : public std::runtime_error {
public:
    OverflowError() : std::runtime_error("Floating point overflow") {}
};
