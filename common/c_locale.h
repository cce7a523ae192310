#pragma once
// Number texts are always in the "C" locale (a point before the decimals), whatever locale the
// desktop program runs in. ScopedCLocale switches the calling thread to it for its lifetime.
#include <locale.h>

#include <clocale>

namespace meldoran {

class ScopedCLocale {
 public:
  ScopedCLocale();
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace meldoran
