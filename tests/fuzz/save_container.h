// The form in which the saved-game fuzz target takes a saved game: the four files packed into
// one small input. A save is several megabytes, nearly all of it repeated records, so the files
// are stored as a stream of literal runs and back-copies (LZ77): real saves fit in a few
// kilobytes, and the fuzzer's byte mutations change values, lengths and repeats of the save
// rather than producing noise.
//
// Unpacked, the stream reads: four 32-bit little-endian file lengths (0xFFFFFFFF = the file is
// absent), then the header, data, items and journal files one after another. A file longer
// than what is left gets what is left.
//
// Tokens: a byte t below 0x80 is followed by t + 1 literal bytes; a byte t of 0x80 or more is a
// copy of length (t & 0x7F) + 4 (0x7F: a varint follows with the length less 131) from a
// distance given by the varint that follows (distance - 1). Output is capped at kMaxOutput.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "world/save_slots.h"

namespace save_container {

inline constexpr size_t kMaxOutput = 9u << 20;
inline constexpr uint32_t kAbsent = 0xFFFFFFFFu;

inline void put_varint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

inline bool get_varint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (p == end) return false;
    const uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// The stream back into bytes: into out (kMaxOutput bytes of room), returning how many were
// written; stops at the first token that does not fit.
inline size_t unpack_stream(const uint8_t* data, size_t size, uint8_t* out) {
  size_t n = 0;
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  while (p < end && n < kMaxOutput) {
    const uint8_t t = *p++;
    if (t < 0x80) {
      const size_t count =
          std::min({static_cast<size_t>(t) + 1, static_cast<size_t>(end - p), kMaxOutput - n});
      std::memcpy(out + n, p, count);
      n += count;
      p += count;
      continue;
    }
    uint64_t length = (t & 0x7F) + 4u;
    uint64_t extra = 0, distance = 0;
    if ((t & 0x7F) == 0x7F && !get_varint(p, end, extra)) break;
    length += extra;
    if (!get_varint(p, end, distance)) break;
    distance += 1;
    if (distance > n) break;
    length = std::min<uint64_t>(length, kMaxOutput - n);
    // A copy may overlap what it writes (a run repeats its last `distance` bytes): each chunk
    // reads from the earliest place of the same phase, so chunks grow as the output does.
    const size_t from = n - static_cast<size_t>(distance);
    for (size_t done = 0; done < length;) {
      const size_t src = from + done % static_cast<size_t>(distance);
      const size_t chunk = std::min<size_t>(static_cast<size_t>(length) - done, n + done - src);
      std::memcpy(out + n + done, out + src, chunk);
      done += chunk;
    }
    n += static_cast<size_t>(length);
  }
  return n;
}

// Greedy LZ77 over 4-byte hashes; good enough for saves made of repeated records.
inline std::vector<uint8_t> pack_stream(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  std::unordered_map<uint32_t, size_t> last;
  std::vector<uint8_t> literals;
  auto flush = [&] {
    for (size_t i = 0; i < literals.size(); i += 128) {
      const size_t n = std::min<size_t>(128, literals.size() - i);
      out.push_back(static_cast<uint8_t>(n - 1));
      out.insert(out.end(), literals.begin() + i, literals.begin() + i + n);
    }
    literals.clear();
  };
  auto key = [&in](size_t i) {
    uint32_t k;
    std::memcpy(&k, &in[i], 4);
    return k;
  };
  size_t i = 0;
  while (i < in.size()) {
    size_t best_len = 0, best_from = 0;
    if (i + 4 <= in.size()) {
      // The previous byte (runs) or the last place these four bytes were seen.
      for (size_t from : {i > 0 ? i - 1 : i, last.count(key(i)) ? last[key(i)] : i}) {
        if (from >= i) continue;
        size_t n = 0;
        while (i + n < in.size() && in[from + n] == in[i + n]) ++n;
        if (n > best_len) {
          best_len = n;
          best_from = from;
        }
      }
      last[key(i)] = i;
    }
    if (best_len >= 8) {
      flush();
      const uint64_t length = best_len - 4;
      if (length < 0x7F) {
        out.push_back(static_cast<uint8_t>(0x80 | length));
      } else {
        out.push_back(0xFF);
        put_varint(out, length - 0x7F);
      }
      put_varint(out, i - best_from - 1);
      for (size_t end = i + best_len; ++i < end;)
        if (i + 4 <= in.size()) last[key(i)] = i;
    } else {
      literals.push_back(in[i++]);
    }
  }
  flush();
  return out;
}

// The four files into one fuzz input, and back.
inline std::vector<uint8_t> pack_files(const save_file_set& files) {
  std::vector<uint8_t> raw;
  for (int f = 0; f < kSaveFiles; ++f) {
    const uint32_t n = files.present[f] ? static_cast<uint32_t>(files.bytes[f].size()) : kAbsent;
    for (int b = 0; b < 4; ++b) raw.push_back(static_cast<uint8_t>(n >> (8 * b)));
  }
  for (int f = 0; f < kSaveFiles; ++f)
    if (files.present[f]) raw.insert(raw.end(), files.bytes[f].begin(), files.bytes[f].end());
  return pack_stream(raw);
}

// The fuzz input back into the four files; scratch holds kMaxOutput bytes (kept by the caller
// so that a run does not allocate megabytes each time).
inline void unpack_files(const uint8_t* data, size_t size, uint8_t* scratch, save_file_set& files) {
  const size_t raw_size = unpack_stream(data, size, scratch);
  size_t at = 4 * kSaveFiles;
  for (int f = 0; f < kSaveFiles; ++f) {
    uint32_t n = 0;
    for (size_t b = 0; b < 4; ++b)
      n |= static_cast<uint32_t>(4 * f + b < raw_size ? scratch[4 * f + b] : 0) << (8 * b);
    files.present[f] = n != kAbsent;
    files.bytes[f].clear();
    if (!files.present[f] || at >= raw_size) continue;
    const size_t take = std::min<size_t>(n, raw_size - at);
    files.bytes[f].assign(scratch + at, scratch + at + take);
    at += take;
  }
}

}  // namespace save_container
