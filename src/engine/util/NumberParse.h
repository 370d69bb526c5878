#pragma once
// Parsing numbers from texts (remote configuration values, settings) the same way on every device: the decimal
// separator is always ".", whatever the device's language, and nothing but the stated characters is accepted.
#include <cstdint>
#include <string_view>

namespace engine {

// Digits with at most one decimal point and at least one digit ("12", "0.25", ".5", "3."); no sign, no exponent, no
// group separators, no white space. Values beyond the float range fail. `out` is untouched on failure.
bool TryParseFloat(std::string_view text, float& out);
// The general invariant form: optional surrounding white space, optional sign, digits with an optional decimal point,
// optional exponent ("-1.5e3"). `out` is untouched on failure.
bool TryParseFloatInvariant(std::string_view text, float& out);
// Optional surrounding white space, optional sign, decimal digits; fails outside the 64-bit range.
bool TryParseInt64(std::string_view text, std::int64_t& out);

}  // namespace engine
