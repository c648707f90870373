#include "platform/LocaleDecimalPoint.h"

#include <clocale>
#include <cstring>

namespace platform {

char localeDecimalPoint() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read in the window's thread only
    const char* point = std::localeconv()->decimal_point;
    return point && std::strlen(point) == 1 && static_cast<unsigned char>(point[0]) < 0x80
               ? point[0]
               : '.';
}

}  // namespace platform
