#include "common/errors.h"

#include <cstring>

namespace meldoran {

IoError IoError::FromErrno(const std::string& action, const std::string& fileName, int error) {
  return IoError(action, fileName, std::strerror(error));
}

}  // namespace meldoran
