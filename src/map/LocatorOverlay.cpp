// The locator overlay: the field or square boundaries over the map and the locator of a position.
#include "map/Map.h"

namespace tavr {

void gridOverlay(Station& s, double lat, double lon) {
    ProgramState& st = s.st;
    // Fields (20 by 10 degrees) when zoomed out, else squares (2 by 1 degrees).
    const bool fields = st.range >= 600;
    drawDegreeLines(s, fields ? 20 : 2, fields ? 10 : 1, 1, [](long long) { return Framebuffer::kSolid; });
    s.screen().printAt(4, 1, " Grid-SQ " + positionToGrid(lat, lon));
    s.screen().box(0, 0, 126, 4 * st.rowHeight, 10);
}

}  // namespace tavr
