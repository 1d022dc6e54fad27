// Any scenario for the simulated TNC, its reply rules tried on any packet text, and any bytes written to the
// TNC's command interpreter.
#include <cstdint>
#include <string>

#include "platform/sim/SimTnc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const tavr::TncScenario scenario = tavr::parseTncScenario(bytes);
    const std::string text = bytes.substr(bytes.find_last_of('\n') + 1, 256);
    for (const auto& rule : scenario.rules) tavr::ruleReply(rule, text, "N0CALL-9");
    tavr::TncCommandInterpreter tnc;
    tnc.write(bytes);
    tnc.takeOutput();
    return 0;
}
