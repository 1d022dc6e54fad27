#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <stdexcept>

#include "platform/Screenshot.h"
#include "platform/posix/PosixShell.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/ToneQueue.h"

namespace tavr {

namespace {

constexpr int kWidth = 640;
constexpr int kTallest = 350;
constexpr int kFourByThree = 480;  // the picture's height at the 4:3 shape, per whole factor
// The screen is presented at most 60 times a second.
constexpr double kFrameSeconds = 1.0 / 60;
// One sleep of a wait or of idle time. The sleeps are plain, not woken by window events: a key waits at
// most this long, and the station needs no more wake-ups than these (SDL's event wait would poll every
// millisecond where the video driver cannot wait).
constexpr double kSliceSeconds = 0.005;
// The window's events are taken at most this often.
constexpr double kEventSeconds = 0.001;
constexpr double kTicksPerSecond = 18.2;

// Seconds on a clock that never jumps, for waits and the frame rate.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void sdlFailure(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// SDL with its video subsystem, for as long as the platform lives.
struct SdlVideo {
    SdlVideo() {
        SDL_SetHint(SDL_HINT_APP_NAME, "tavr");
        // The station runs all day; the desktop may still lock and blank the screen.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) sdlFailure("cannot open the window");
    }
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

template <auto destroy>
struct SdlDeleter {
    template <class T>
    void operator()(T* p) const {
        destroy(p);
    }
};

// The tones, played in the background by the sound device's callback. The device is open only while tones
// play, so an idle station leaves the sound system be. Without a sound device the tones are dropped.
class SdlSpeaker : public Speaker {
public:
    SdlSpeaker() : usable_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
    ~SdlSpeaker() override { close(); }
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void tone(double hz, double ticks) override {
        const double seconds = std::min(ticks / kTicksPerSecond, ToneQueue::kLongest);
        if (!(seconds > 0) || !open()) return;
        SDL_LockAudioDevice(device_);
        queue_.add(hz, seconds, rate_);
        SDL_UnlockAudioDevice(device_);
        playedBy_ = std::max(playedBy_, steadySeconds()) + seconds;
    }

    // Closes the device a while after the last tone has played.
    void settle(double now) {
        if (device_ == 0 || now < playedBy_ + kHoldSeconds) return;
        SDL_LockAudioDevice(device_);
        const bool playing = !queue_.empty();
        SDL_UnlockAudioDevice(device_);
        if (!playing) close();
    }

private:
    static constexpr double kHoldSeconds = 2;

    bool open() {
        if (device_ != 0 || !usable_) return usable_;
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = [](void* self, Uint8* stream, int bytes) {
            static_cast<SdlSpeaker*>(self)->queue_.fill(reinterpret_cast<int16_t*>(stream), bytes / 2);
        };
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        usable_ = device_ != 0;  // once there is none, the station stays silent
        if (!usable_) return false;
        rate_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    void close() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    bool usable_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    ToneQueue queue_;      // shared with the device's thread, under the device's lock
    double playedBy_ = 0;  // when the queued tones will have played (steady seconds)
};

}  // namespace

class SdlPlatform::Impl : public Display, public Keyboard, public Shell, public Clock {
public:
    Impl(const WindowOptions& options, Files& files) : options_(options), files_(files) {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_.reset(SDL_CreateWindow("tavr", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kWidth * options.scale, pictureHeight(kTallest) * options.scale, flags));
        if (!window_) sdlFailure("cannot open the window");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (!renderer_) sdlFailure("cannot draw in the window");
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kWidth, kTallest));
        if (!texture_) sdlFailure("cannot draw in the window");
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        SDL_StartTextInput();
    }

    Script& script() { return script_; }
    Speaker& speaker() { return speaker_; }

    bool setMode(ScreenMode mode) override {
        if (!displayAccepts(options_.best, mode)) return false;
        if (mode == ScreenMode::Text) {
            show(false);
            return true;
        }
        const int before = screen_.height();
        screen_.setMode(mode);
        SDL_SetWindowMinimumSize(window_.get(), kWidth, pictureHeight(screen_.height()));
        if (screen_.height() != before && pictureHeight(screen_.height()) != pictureHeight(before))
            SDL_SetWindowSize(window_.get(), kWidth * options_.scale, pictureHeight(screen_.height()) * options_.scale);
        show(true);
        return true;
    }
    Framebuffer& screen() override { return screen_; }

    std::string poll() override {
        pump();
        if (keys_.empty()) return script_.takeKey();
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }

    std::optional<MouseEvent> mouse() override {
        pump();
        if (mouse_.empty()) return std::nullopt;
        const MouseEvent m = mouse_.front();
        mouse_.pop_front();
        return m;
    }

    // The command uses the terminal the station was started from; the window is out of the way meanwhile.
    int run(const std::string& commandLine) override {
        const bool wasShown = shown_;
        show(false);
        const int status = shell_.run(commandLine);
        show(wasShown);
        return status;
    }

    double now() override { return localClock_.now(); }

    void wait(double seconds) override {
        const double end = steadySeconds() + std::max(0.0, seconds);
        for (;;) {
            pump();
            const double left = end - steadySeconds();
            if (left <= 0) return;
            sleepSeconds(std::min(left, kSliceSeconds));
        }
    }

    void idle() override {
        pump();
        sleepSeconds(kSliceSeconds);
    }

private:
    // Height of the picture at factor 1.
    int pictureHeight(int screenHeight) const { return options_.squarePixels ? screenHeight : kFourByThree; }

    // Takes the window's events, presents the screen when it is due and runs the script.
    void pump() {
        const double now = steadySeconds();
        // Every pass of the station's loop polls the keyboard and then idles; asking the window system
        // once for both is enough, and halves what an idle station costs.
        if (now - eventsTaken_ >= kEventSeconds) {
            eventsTaken_ = now;
            for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
        }
        present(now);
        speaker_.settle(now);
        script_.pump(now, screen_);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: throw StationExit{0};  // the window's close button
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            // The screenshot key, which the station's keys leave free; held down it takes one.
            if (k.sym == SDLK_F12 || k.sym == SDLK_PRINTSCREEN) {
                if (!e.key.repeat) saveScreenshot(files_, screen_);
                textIsKeys_ = false;
                break;
            }
            const std::optional<std::string> key = sdlKeyText(k.sym, k.mod, (k.mod & KMOD_NUM) != 0);
            textIsKeys_ = !key;
            if (key && !key->empty()) keys_.push_back(*key);
            break;
        }
        case SDL_TEXTINPUT:
            if (textIsKeys_)
                for (char c : typedKeys(e.text.text)) keys_.emplace_back(1, c);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                addClick(e.button.clicks >= 2 ? MouseEvent::Kind::DoubleClick : MouseEvent::Kind::Click, e.button.x,
                         e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            const int turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (turn != 0) mouse_.push_back({turn > 0 ? MouseEvent::Kind::WheelAway : MouseEvent::Kind::WheelTowards});
            break;
        }
        case SDL_WINDOWEVENT: stale_ = true; break;  // resized, uncovered, shown: draw it anew
        default: break;
        }
    }

    // A click at a point of the window, on the screen's pixels; nothing outside the picture.
    void addClick(MouseEvent::Kind kind, int windowX, int windowY) {
        int ww = 0, wh = 0, w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        if (ww <= 0 || wh <= 0) return;
        const SDL_Rect a = pictureArea();
        // The window's points may be fewer than its pixels (a high-density display).
        const int px = windowX * w / ww - a.x, py = windowY * h / wh - a.y;
        if (px < 0 || py < 0 || px >= a.w || py >= a.h) return;
        mouse_.push_back({kind, px * kWidth / a.w, py * screen_.height() / a.h});
    }

    // Where the picture lies in the window's pixels: enlarged by the largest whole factor that fits,
    // centred on black.
    SDL_Rect pictureArea() const {
        int w = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &w, &wh);
        const int ph = pictureHeight(screen_.height());
        const int f = std::max(1, std::min(w / kWidth, wh / ph));
        return {(w - kWidth * f) / 2, (wh - ph * f) / 2, kWidth * f, ph * f};
    }

    void show(bool shown) {
        if (shown == shown_) return;
        shown_ = shown;
        if (shown) {
            SDL_ShowWindow(window_.get());
            SDL_RaiseWindow(window_.get());
            stale_ = true;
        } else {
            SDL_HideWindow(window_.get());
        }
    }

    // The framebuffer enlarged by the largest whole factor that fits, centred on black (and stretched to
    // the 4:3 shape unless the pixels are kept square).
    void present(double now) {
        const uint64_t version = screen_.version();
        if (!shown_ || (version == shownVersion_ && !stale_) || now - lastPresent_ < kFrameSeconds) return;
        lastPresent_ = now;
        shownVersion_ = version;
        stale_ = false;
        const int h = screen_.height();
        const SDL_Rect area{0, 0, kWidth, h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_.get(), &area, &pixels, &pitch) != 0) return;
        std::array<uint32_t, 16> colours{};
        for (int i = 0; i < 16; ++i) colours[static_cast<size_t>(i)] = 0xFF000000u | screen_.rgb(i);
        const uint8_t* from = screen_.pixels().data();
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
            for (int x = 0; x < kWidth; ++x) row[x] = colours[*from++ & 15];
        }
        SDL_UnlockTexture(texture_.get());
        const SDL_Rect to = pictureArea();
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), &area, &to);
        SDL_RenderPresent(renderer_.get());
    }

    WindowOptions options_;
    Files& files_;
    SdlVideo video_;
    std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>> texture_;
    SdlSpeaker speaker_;
    PosixShell shell_;
    LocalClock localClock_;
    Framebuffer screen_;
    Script script_;
    std::deque<std::string> keys_;  // real keys, taken before the script's
    std::deque<MouseEvent> mouse_;
    bool textIsKeys_ = true;        // the last key press left its character to text input
    bool shown_ = false;
    bool stale_ = true;             // the window needs drawing even if the screen did not change
    uint64_t shownVersion_ = 0;
    double lastPresent_ = -1;
    double eventsTaken_ = -1;
};

SdlPlatform::SdlPlatform(const PlatformOptions& options, const WindowOptions& window)
    : BasePlatform(options), impl_(std::make_unique<Impl>(window, files())) {}
SdlPlatform::~SdlPlatform() = default;
Display& SdlPlatform::display() { return *impl_; }
Keyboard& SdlPlatform::keyboard() { return *impl_; }
Shell& SdlPlatform::shell() { return *impl_; }
Speaker& SdlPlatform::speaker() { return impl_->speaker(); }
Clock& SdlPlatform::clock() { return *impl_; }
Script& SdlPlatform::script() { return impl_->script(); }

}  // namespace tavr
