// A text field of fixed length: writing a longer text keeps its first N
// characters; readers use the trimmed text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorbis {

// Trims blanks (spaces, tabs, CR, LF) on both sides.
std::string Trim(std::string_view text);
// The first `count` characters of a UTF-8 text (characters, not bytes).
std::string FirstCharacters(std::string_view text, size_t count);
// Number of characters (code points) of a UTF-8 text.
size_t CharacterCount(std::string_view text);

template <size_t N>
class FixedText {
 public:
  static constexpr size_t kLength = N;
  // Room for N characters of UTF-8, whatever their width.
  static constexpr size_t kBytes = 4 * N;

  FixedText() = default;
  FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit by design
  FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // The stored text as written (cut, not trimmed).
  std::string_view raw() const { return std::string_view(bytes_, size_); }
  std::string Trimmed() const { return Trim(raw()); }
  bool Empty() const { return Trimmed().empty(); }
  bool operator==(const FixedText& other) const { return raw() == other.raw(); }

 private:
  void Assign(std::string_view text) {
    const std::string cut = FirstCharacters(text, N);
    size_ = static_cast<uint16_t>(cut.size() < kBytes ? cut.size() : kBytes);
    for (size_t i = 0; i < size_; ++i) bytes_[i] = cut[i];
  }

  // Kept inline and fixed in size so that the records holding a text stay
  // plain values, copied as bytes.
  char bytes_[kBytes] = {};
  uint16_t size_ = 0;
};

}  // namespace quorbis
