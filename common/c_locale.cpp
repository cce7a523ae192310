#include "common/c_locale.h"

namespace meldoran {

namespace {
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}
}  // namespace

ScopedCLocale::ScopedCLocale() : previous_(uselocale(CLocale())) {}
ScopedCLocale::~ScopedCLocale() { uselocale(previous_); }

}  // namespace meldoran
