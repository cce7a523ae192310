#pragma once
// Text of at most N characters: assigning a longer text stores its first N characters.
// Characters are single bytes (ISO 8859-1), so every byte of a file survives.
#include <cstddef>
#include <string>
#include <string_view>

namespace meldoran {

template <std::size_t N>
class BoundedText {
 public:
  static constexpr std::size_t kMax = N;

  BoundedText() = default;
  BoundedText(std::string_view text) { Assign(text); }  // NOLINT: assignment cuts
  BoundedText(const char* text) { Assign(text); }       // NOLINT
  BoundedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  BoundedText& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  BoundedText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  operator std::string_view() const { return text_; }    // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }

 private:
  void Assign(std::string_view text) { text_.assign(text.substr(0, N)); }
  std::string text_;
};

}  // namespace meldoran
