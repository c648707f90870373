#include "platform/RegionalSettings.h"

namespace platform {
namespace {

std::string& separatorSlot() {
    static std::string separator = ".";
    return separator;
}

}  // namespace

const std::string& thousandsSeparator() {
    return separatorSlot();
}

void setThousandsSeparator(std::string separator) {
    separatorSlot() = std::move(separator);
}

}  // namespace platform
