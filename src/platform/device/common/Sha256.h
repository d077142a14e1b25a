#pragma once
// SHA-256 of a text, as 64 lower-case hex digits. The analytics logs keep purchase receipts
// and device identifiers only as such digests: two reports of one transaction can still be
// matched, the value itself cannot be read back.

#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view text);

} // namespace engine
