/*
 * Turns hex strings into colours with channels in 0..1 and blends two colours linearly, alpha
 * included.
 */
#include "Colour.h"

namespace qm::art {

namespace {

double HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    // Setting bit 0x20 folds 'A'..'F' onto 'a'..'f', so both cases work.
    return (digit | 0x20) - 'a' + 10;
}

double HexByte(const char* pair) {
    return (HexDigit(pair[0]) * 16.0 + HexDigit(pair[1])) / 255.0;
}

}  // namespace

Rgb Hex(const char* hex, double alpha) {
    // Six hex digits must follow the optional '#'; "80" becomes 128 / 255.
    const char* digits = hex[0] == '#' ? hex + 1 : hex;
    return {HexByte(digits), HexByte(digits + 2), HexByte(digits + 4), alpha};
}

Rgb Mix(const Rgb& from, const Rgb& to, double amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

}  // namespace qm::art
