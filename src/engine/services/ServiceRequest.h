#pragma once
// One request made of an outside service, as logs and the test fakes keep
// it: the command (ServiceCommands.h) and its argument, text or number.

#include <ostream>
#include <string>

namespace eng {

struct ServiceRequest {
    std::string command;
    std::string text;  // placement name, video kind, alert text, icon parameter
    int number = 0;    // operation point, video count, picture kind
    bool operator==(const ServiceRequest&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ServiceRequest& r) {
    return os << r.command << "('" << r.text << "', " << r.number << ")";
}

}  // namespace eng
