#include "platform/Utf8Decoder.h"

namespace zubo {

Utf8Decoder::Lead Utf8Decoder::Classify(unsigned char lead) {
    // C0 and C1 could only start overlong forms; F5 and above only values past U+10FFFF.
    Lead rule;
    if (lead >= 0xC2 && lead <= 0xDF)
        rule.continuationBytes = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        rule.continuationBytes = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
        rule.continuationBytes = 3;
    else
        return rule;
    // The second byte rules out the overlong forms, the surrogates and values past U+10FFFF.
    if (lead == 0xE0) rule.low = 0xA0;
    if (lead == 0xED) rule.high = 0x9F;
    if (lead == 0xF0) rule.low = 0x90;
    if (lead == 0xF4) rule.high = 0x8F;
    rule.bits = lead & (0x7Fu >> (rule.continuationBytes + 1));
    return rule;
}

bool Utf8Decoder::Next(char32_t& out) {
    if (pos_ >= text_.size()) return false;
    const auto lead = static_cast<unsigned char>(text_[pos_++]);
    if (lead < 0x80) {
        out = lead;
        return true;
    }
    Lead rule = Classify(lead);
    out = kReplacement;
    if (rule.continuationBytes == 0) return true;
    char32_t value = rule.bits;
    for (int i = 0; i < rule.continuationBytes; ++i) {
        if (pos_ >= text_.size()) return true;
        const auto next = static_cast<unsigned char>(text_[pos_]);
        if (next < rule.low || next > rule.high) return true;
        value = (value << 6) | (next & 0x3Fu);
        ++pos_;
        rule.low = 0x80;
        rule.high = 0xBF;
    }
    out = value;
    return true;
}

}  // namespace zubo
