#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "platform/Screenshot.h"
#include "platform/posix/PosixShell.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/ToneQueue.h"
#include "platform/sdl/WindowEvents.h"
#include "platform/sdl/WindowPicture.h"

namespace tavr {

namespace {

constexpr int kWidth = 640;
constexpr int kTallest = 350;
constexpr int kFourByThree = 480;  // the picture's height at the 4:3 shape, per whole factor
// The screen is presented at most 60 times a second.
constexpr double kFrameSeconds = 1.0 / 60;
// The longest sleep: a signal taken by another thread (ctrl-C at the terminal) or an event SDL posts from
// one is seen within this time.
constexpr double kLongestSleep = 1;
// How often the window's events are asked for on a video driver that gives no descriptor to wait on.
constexpr double kEventSlice = 0.005;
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
        // The picture is drawn by the processor into the window's own surface (see WindowPicture): SDL would
        // otherwise back that surface with a GL texture, which loads the graphics driver (about 100 MB) and,
        // without a graphics card, costs more for every picture than drawing it. SDL_FRAMEBUFFER_ACCELERATION
        // in the environment still chooses otherwise.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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

// ALSA's library reports on standard error every device it fails to open, eight lines on a machine without
// a sound card; the station says once itself that it is silent. The library is the one SDL loads later.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const alsa = ::dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(quietAlsa);
}

// The tones, played in the background by the sound device's callback. The sound system is open only while
// tones play, so an idle station leaves it be (and has none of its threads). Without a sound device the
// station says so once and drops the tones.
class SdlSpeaker : public Speaker {
public:
    SdlSpeaker() = default;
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

    // Closes the sound system a while after the last tone has played; the seconds until it looks again.
    double settle(double now) {
        if (device_ == 0) return kForever;
        if (now < playedBy_ + kHoldSeconds) return playedBy_ + kHoldSeconds - now;
        SDL_LockAudioDevice(device_);
        const bool playing = !queue_.empty();
        SDL_UnlockAudioDevice(device_);
        if (playing) return kHoldSeconds;
        close();
        return kForever;
    }

private:
    static constexpr double kHoldSeconds = 2;

    bool open() {
        if (device_ != 0 || !usable_) return usable_;
        silenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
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
            rate_ = have.freq;
        }
        if (device_ == 0) {
            // Once there is none, the station stays silent.
            std::fprintf(stderr, "tavr: no sound device, the station is silent (%s)\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            usable_ = false;
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    void close() {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }

    bool usable_ = true;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    ToneQueue queue_;      // shared with the device's thread, under the device's lock
    double playedBy_ = 0;  // when the queued tones will have played (steady seconds)
};

}  // namespace

class SdlPlatform::Impl : public Display, public Keyboard, public Shell, public Clock {
public:
    Impl(const WindowOptions& options, BasePlatform& platform) : options_(options), platform_(platform) {
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_.reset(SDL_CreateWindow("tavr", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kWidth * options.scale, pictureHeight(kTallest) * options.scale, flags));
        if (!window_) sdlFailure("cannot open the window");
        if (!SDL_GetWindowSurface(window_.get())) sdlFailure("cannot draw in the window");
        SDL_StartTextInput();
        events_ = windowEvents(window_.get());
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
            const double due = pump();
            const double left = end - steadySeconds();
            if (left <= 0) return;
            sleep(std::min(left, due));
        }
    }

    void idle(double longest) override {
        const double due = pump();
        if (keys_.empty() && mouse_.empty() && !script_.hasKeys()) sleep(std::min(longest, due));
    }

private:
    // Height of the picture at factor 1.
    int pictureHeight(int screenHeight) const { return options_.squarePixels ? screenHeight : kFourByThree; }

    // Presents the screen when it is due, takes the window's events and runs the script; the seconds until
    // one of them wants to be looked at again.
    double pump() {
        const double now = steadySeconds();
        double due = present(now);
        // After the picture went out, so that nothing the window system said meanwhile is left unread
        // when the station sleeps on its descriptor.
        for (SDL_Event e; SDL_PollEvent(&e);) handle(e);
        due = std::min(due, speaker_.settle(now));
        script_.pump(now, screen_);
        if (script_.waiting(now)) due = std::min(due, script_.waitEnd() - now);
        return due;
    }

    // Sleeps until a window event, input on a port, or the seconds pass (the next time a port has
    // something of its own at the latest).
    void sleep(double seconds) {
        descriptors_.clear();
        seconds = std::min(seconds, kLongestSleep);
        if (events_.kind == WindowEvents::Kind::Descriptor) descriptors_.push_back(events_.descriptor);
        else if (events_.kind == WindowEvents::Kind::Polled) seconds = std::min(seconds, kEventSlice);
        for (const PortWake& w : platform_.deviceWakes()) {
            if (w.descriptor >= 0) descriptors_.push_back(w.descriptor);
            seconds = std::min(seconds, w.seconds);
        }
        waitForInput(descriptors_, seconds);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: throw StationExit{0};  // the window's close button
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            // The screenshot key, which the station's keys leave free; held down it takes one.
            if (k.sym == SDLK_F12 || k.sym == SDLK_PRINTSCREEN) {
                if (!e.key.repeat) saveScreenshot(platform_.files(), screen_);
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
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: stale_ = true; break;  // draw it anew
                default: break;
            }
            break;
        default: break;
        }
    }

    // A click at a point of the window, on the screen's pixels; nothing outside the picture.
    void addClick(MouseEvent::Kind kind, int windowX, int windowY) {
        int ww = 0, wh = 0, w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
        if (ww <= 0 || wh <= 0) return;
        const SDL_Rect a = pictureArea(w, h, pictureHeight(screen_.height()));
        // The window's points may be fewer than its pixels (a high-density display).
        const int px = windowX * w / ww - a.x, py = windowY * h / wh - a.y;
        if (px < 0 || py < 0 || px >= a.w || py >= a.h) return;
        mouse_.push_back({kind, px * kWidth / a.w, py * screen_.height() / a.h});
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

    // The seconds until the next picture is due when one is waiting for its frame time.
    double present(double now) {
        const uint64_t version = screen_.version();
        if (!shown_ || (version == shownVersion_ && !stale_)) return kForever;
        if (now - lastPresent_ < kFrameSeconds) return lastPresent_ + kFrameSeconds - now;
        lastPresent_ = now;
        shownVersion_ = version;
        picture_.show(window_.get(), screen_, pictureHeight(screen_.height()), stale_);
        stale_ = false;
        return kForever;
    }

    WindowOptions options_;
    BasePlatform& platform_;  // its files (screenshots) and devices (what a sleep waits on)
    SdlVideo video_;
    std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>> window_;
    WindowPicture picture_;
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
    WindowEvents events_;
    std::vector<int> descriptors_;  // what a sleep waits on
};

std::string SdlPlatform::missingDisplay() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return "";
    }
    return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set, as over ssh).\n"
           "  Start it on the desktop, over ssh -X, or under xvfb-run; SDL_VIDEODRIVER chooses a video driver.\n"
           "  Without a window, the station runs on a virtual clock: tavr --headless --script FILE";
}

SdlPlatform::SdlPlatform(const PlatformOptions& options, const WindowOptions& window)
    : BasePlatform(options), impl_(std::make_unique<Impl>(window, *this)) {}
SdlPlatform::~SdlPlatform() = default;
Display& SdlPlatform::display() { return *impl_; }
Keyboard& SdlPlatform::keyboard() { return *impl_; }
Shell& SdlPlatform::shell() { return *impl_; }
Speaker& SdlPlatform::speaker() { return impl_->speaker(); }
Clock& SdlPlatform::clock() { return *impl_; }
Script& SdlPlatform::script() { return impl_->script(); }

}  // namespace tavr
