#include "core/Dispatcher.h"

#include "core/Prompt.h"

namespace tavr {

// The key tables come with the operator commands; until then a key is only noted.
bool dispatchKey(Station& s) {
    const std::string key = s.pf.keyboard().poll();
    if (key.empty()) return false;
    s.st.lastKey = upperKey(key);
    s.st.lastKeyTime = s.now();
    return true;
}

}  // namespace tavr
