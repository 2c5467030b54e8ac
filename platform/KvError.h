#pragma once
// The one exception type of the system's own failures. It carries the
// (German) message text exactly as it is shown to the user.

#include <stdexcept>
#include <string>

class EKolvanti : public std::runtime_error {
public:
    explicit EKolvanti(const std::string& text) : std::runtime_error(text) {}
};
