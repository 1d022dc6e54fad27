// Text read from a device and not taken yet. Taking from the front moves a mark instead of moving what is
// left, so that a large burst taken a line at a time costs what the burst costs.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavr {

class ReceivedText {
public:
    void append(std::string_view bytes) { text_.append(bytes); }
    void clear() {
        text_.clear();
        start_ = 0;
    }
    size_t size() const { return text_.size() - start_; }
    bool empty() const { return size() == 0; }
    // What is not taken yet.
    std::string_view view() const { return std::string_view(text_).substr(start_); }
    // Where c first stands in view() at or after from; npos when it does not.
    size_t find(char c, size_t from = 0) const { return view().find(c, from); }
    // Takes the first n characters (all of them when fewer wait) into out, whose room is kept.
    void take(size_t n, std::string& out) {
        out.assign(view().substr(0, n));
        drop(n);
    }
    std::string take(size_t n) {
        std::string out;
        take(n, out);
        return out;
    }
    // Throws the first n characters away.
    void drop(size_t n) {
        start_ += std::min(n, size());
        if (start_ == text_.size()) {
            clear();
        } else if (start_ > kKeepTaken && start_ > text_.size() / 2) {
            // The taken part is given back once it outweighs what is left: each byte moves at most once more.
            text_.erase(0, start_);
            start_ = 0;
        }
    }

private:
    static constexpr size_t kKeepTaken = 4096;
    std::string text_;
    size_t start_ = 0;
};

}  // namespace tavr
