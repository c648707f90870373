/*
 * Recognises an option given either as "--name VALUE" or as "--name=VALUE", and takes its value
 * from after '=' or from the next argument.
 */
#include "cli/OptionValue.h"

namespace cli {

bool isOption(const std::string& argument, const std::string& name) {
    return argument == name || argument.starts_with(name + "=");
}

bool takeOptionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
                     std::string& value) {
    const std::string& argument = arguments[i];
    if (argument != name) {
        // The "--name=VALUE" form: "--xls=" yields an empty value and still succeeds.
        value = argument.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= arguments.size())
        return false;
    value = arguments[++i];
    return true;
}

}  // namespace cli
