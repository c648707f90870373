#pragma once
// The value of an option given as "--name VALUE" or "--name=VALUE".

#include <string>
#include <vector>

namespace cli {

// True when `argument` is the option `name` ("--xls") in either form.
bool isOption(const std::string& argument, const std::string& name);

// Takes the value of the option at arguments[i] (one isOption accepted) into `value`,
// moving `i` past a separate value; false when "--name" is the last argument.
bool takeOptionValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
                     std::string& value);

}  // namespace cli
