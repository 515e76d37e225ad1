/*
 * Decodes integers, floats, flags, byte arrays and texts from the packet's own buffer by advancing
 * pos_. Fixed-size reads pass through Need, which checks the bytes left before anything is
 * touched. Failures end up in Fail, whose flag turns later reads into no-ops, so a caller can read
 * a whole run of values and test HasError once at the end. Texts are also repaired to valid UTF-8
 * by the helpers at the bottom.
 */
#include "config/DynamicPacket.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace game {

DynamicPacket::DynamicPacket(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.begin(), bytes.end()) {}

void DynamicPacket::Fail(std::string message, std::size_t offset) {
  if (failed_) return;
  failed_ = true;
  error_ = std::move(message);
  errorOffset_ = offset;
}

bool DynamicPacket::Need(std::size_t n, const char* what) {
  if (failed_) return false;
  // Comparing with the bytes left, rather than adding n to pos_, cannot overflow for a huge n.
  if (Remaining() >= n) return true;
  Fail("end of data: " + std::string(what) + " needs " + std::to_string(n) + " bytes, " +
           std::to_string(Remaining()) + " left",
       pos_);
  return false;
}

std::uint32_t DynamicPacket::ReadU32(const char* what) {
  if (!Need(4, what)) return 0;
  // Built by shifts, so the result does not depend on the host's byte order: 2C 01 00 00 gives
  // 300.
  std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                    static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                    static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                    static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
  pos_ += 4;
  return v;
}

std::int32_t DynamicPacket::PackReadInt32() {
  return static_cast<std::int32_t>(ReadU32("an int32"));
}

float DynamicPacket::PackReadFloat() { return std::bit_cast<float>(ReadU32("a float32")); }

bool DynamicPacket::PackReadBoolean() {
  if (!Need(1, "a bool")) return false;
  return bytes_[pos_++] != 0;
}

std::vector<std::uint8_t> DynamicPacket::PackReadBytes(std::int32_t count) {
  if (failed_) return {};
  // Must come before the cast to size_t, which would turn a negative count into a huge one.
  if (count < 0) {
    Fail("negative byte count " + std::to_string(count), pos_);
    return {};
  }
  if (!Need(static_cast<std::size_t>(count), "a byte array")) return {};
  std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                bytes_.begin() + static_cast<std::ptrdiff_t>(pos_) + count);
  pos_ += static_cast<std::size_t>(count);
  return out;
}

std::string DynamicPacket::PackReadString() {
  // Kept so that a bad count puts the cursor back and the error points at the count, not behind
  // it.
  const std::size_t start = pos_;
  const std::int32_t count = PackReadInt32();
  if (failed_) return {};
  if (count < 0) {
    pos_ = start;
    Fail("negative text byte count " + std::to_string(count), start);
    return {};
  }
  if (count == 0) return {};
  if (Remaining() < static_cast<std::size_t>(count)) {
    pos_ = start;
    Fail("end of data: a text of " + std::to_string(count) + " bytes, " +
             std::to_string(Remaining()) + " left",
         start);
    return {};
  }
  std::string_view raw(reinterpret_cast<const char*>(bytes_.data() + pos_),
                       static_cast<std::size_t>(count));
  pos_ += static_cast<std::size_t>(count);
  std::string text = IsValidUtf8(raw) ? std::string(raw) : SanitizeUtf8(raw);
  // Strips whole runs of quotes at both ends but keeps inner ones; a text made of quotes alone
  // becomes empty.
  const auto first = text.find_first_not_of('"');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of('"');
  return text.substr(first, last - first + 1);
}

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one. When it is not, *bad
// receives how many bytes form the maximal invalid subpart (at least 1).
std::size_t Utf8SeqLen(std::string_view s, std::size_t i, std::size_t* bad) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  *bad = 1;
  if (c < 0x80) return 1;
  std::size_t len;
  // Bounds of the second byte alone; later bytes take 80 to BF. The narrowed cases below shut out
  // overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence.
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) {
      *bad = k;
      return 0;
    }
    // The offending byte is not counted as bad, since it may start a character: in E2 82 41 two
    // bytes are bad and 41 is then read as "A".
    const unsigned char t = b(i + k);
    const unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    if (t < l || t > h) {
      *bad = k;
      return 0;
    }
  }
  return len;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  std::size_t bad = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SeqLen(s, i, &bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t bad = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Utf8SeqLen(s, i, &bad);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // At least 1, so the loop moves on even when nothing valid follows.
      i += bad;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace game
