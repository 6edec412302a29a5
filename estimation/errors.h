// SPDX-License-Identifier: MIT
#pragma once
// Why: every way an estimate can stop carries the exact text the user is shown,
// so the window can report it without knowing which step failed.
#include <stdexcept>
#include <string>
#include <string_view>

struct EEstimateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that is not a number under the decimal rules.
struct EConvertError : EEstimateError {
    explicit EConvertError(std::string_view text) : EEstimateError("'" + std::string(text) + "' is not a valid floating point value") {}
};

struct EZeroDivide : EEstimateError {
    EZeroDivide() : EEstimateError("Floating point division by zero") {}
};

struct EOverflow : EEstimateError {
    EOverflow() : EEstimateError("Floating point overflow") {}
};

struct EInvalidOp : EEstimateError {
    EInvalidOp() : EEstimateError("Invalid floating point operation") {}
};

// Values that only pasting can produce and that the 32-bit counts cannot hold.
struct ERangeError : EEstimateError {
    ERangeError() : EEstimateError("Girilen değerler geçerli aralığın dışında.") {}
};
