#include "core/Prompt.h"
#include "core/Screen.h"
#include "help/Help.h"
#include "tnc/Tnc.h"

namespace tavr {

void drawControlPanel(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    fb.locate(24, 1);
    st.panelDirty = false;

    // The device on the second port; a later one wins, so a GPS shows whatever else is set.
    std::string port = "| TNC ";
    if (st.wxStationMode) port = "| wx  ";
    if (st.dfUnitMode) port = "| df  ";
    if (st.singlePortMode) port = "| spm ";
    if (st.hardwareSinglePortMode) port = "| hsp ";
    if (st.gpsMode) port = "| gps ";
    if (st.auxActive) port = upper(port);
    // A lost device takes the field, so that the panel says so whenever it is shown.
    if (const std::string lost = lostPortsText(st); !lost.empty()) port = "|" + lost + " ";

    // Nothing can be sent without a TNC, so the panel never shows transmission on without one.
    if (!st.tncAttached) st.transmitEnabled = false;

    struct Field {
        bool on;
        const char *onText, *offText;
    };
    const Field fields[] = {
        {st.transmitEnabled, "| XMT ", "| xmt "}, {st.uplinkEnabled, "| UP ", "| up "},
        {st.deadReckoning, "| DR ", "| dr "},     {st.logEnabled, "| LOG ", "| log "},
        {st.dfDisplay, "| DF ", "| df "},         {st.beaconsOnly, "| BCNS ", "| othr "},
        {st.cwIdEnabled, "| CW ", "| cw "},       {st.hfMode, "| HF  ", "| VHF "},
    };
    std::string panel = port;
    for (const Field& f : fields) panel += f.on ? f.onText : f.offText;
    panel += "| " + (st.unprotoPath + std::string(18, ' ')).substr(0, 21);
    fb.print(panel.substr(0, Framebuffer::kCols));

    boxTextRow(s, 24, 14);
}

}  // namespace tavr
