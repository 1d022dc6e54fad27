// Any bytes as the lines of a weather station and as the samples of a Doppler DF unit on the second port:
// the own record keeps its position, and its report its columns.
#include <cstdint>
#include <string>

#include "ReceivingStation.h"
#include "wxdf/WxDf.h"

namespace {

// True for an empty text too, so callers pass columns of fixed width.
bool digits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    fuzz::ReceivingStation& r = fuzz::station();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    r.reset();
    ProgramState& st = r.s.st;
    // A copy, not a reference, since the readers rewrite this entry in place.
    const PositRecord home = st.positList[0];

    st.wxStationMode = true;
    // The first byte picks the unit and is also sent as data: 7 % 3 = 1 gives 10.
    st.rainGaugeUnit = size == 0 ? 0 : static_cast<float>(data[0] % 3 == 0 ? 0 : data[0] % 3 == 1 ? 10 : 100);
    st.rainBaseTaken = size > 1 && data[1] & 1;
    r.receiver().inject(bytes);
    // At most 16 reads, so input the reader leaves waiting cannot hold the loop forever.
    for (int reads = 0; reads < 16 && charsWaiting(r.s, kAuxChannel) > 19; ++reads) readWeatherStation(r.s);
    const PositRecord& own = st.positList[0];
    // Columns 11 to 24 are left out, as the times there may change.
    if (own.view(1, 10) != home.view(1, 10) || own.view(25, 43) != home.view(25, 43)) __builtin_trap();
    // A "_" in column 44 marks a weather report, and its columns must then read like
    // "_090/010/T072/R12/P034". Without it the whole record must be as before.
    if (own.at(44) == '_') {
        const std::string_view rain = own.view(57, 66);
        if (!digits(own.view(45, 47)) || own.at(48) != '/' || !digits(own.view(49, 51)) || own.view(52, 53) != "/T" ||
            own.view(54, 56).find_first_not_of("-0123456789") != std::string_view::npos ||
            !(rain.starts_with("/None/U-II") || (rain.substr(0, 2) == "/R" && digits(rain.substr(2, 2)) &&
                                                 rain.substr(4, 2) == "/P" && digits(rain.substr(6, 3)))))
            __builtin_trap();
    } else if (own != home) {
        __builtin_trap();
    }

    // Puts back the kept state, so weather mode is off again and home is still the record to
    // compare with.
    r.reset();
    st.dfUnitMode = true;
    st.auxReadInterval = size == 0 ? 10 : static_cast<float>(data[0] % 32);
    r.receiver().inject(bytes);
    readDopplerUnit(r.s);
    // Index 0 here is column 44. A bearing of 270 would read "/270/806/Doppler DF Brg/Qual" from
    // index 8 on; the digits are checked before std::stoi, which throws on text that does not
    // start with a number.
    const std::string_view df = st.positList[0].view(44);
    if (df[0] == '\\') {
        if (df[8] != '/' || !digits(df.substr(9, 3)) || std::stoi(std::string(df.substr(9, 3))) > 360 ||
            df[12] != '/' || df[13] < '0' || df[13] > '8' || df[14] != '0' || df[15] < '0' || df[15] > '8' ||
            df.substr(16, 20) != "/Doppler DF Brg/Qual")
            __builtin_trap();
    } else if (st.positList[0] != home) {
        __builtin_trap();
    }
    r.checkTables();
    return 0;
}
