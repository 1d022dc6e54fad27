// Small helpers shared by the transmit side.
#pragma once
#include <string>
#include <string_view>

namespace tavr {

// An outgoing message slot once its acknowledgement came: "*ACK* " or "*REJ* " over characters 10-15.
inline bool acknowledged(std::string_view slot) { return slot.size() >= 15 && slot.substr(13, 2) == "* "; }

}  // namespace tavr
