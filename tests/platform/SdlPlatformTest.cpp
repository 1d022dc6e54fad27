#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/Keys.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/ToneQueue.h"
#include "support/ProgramRun.h"

namespace tavr {
namespace {

using keys::extended;

TEST(SdlKeys, KeyPressesGiveTheKeyTextsOfAPc) {
    constexpr uint16_t none = KMOD_NONE, shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT;
    struct Case {
        SDL_Keycode key;
        uint16_t mod;
        bool numLock;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        // Printable keys are left to text input, so that the keyboard layout decides.
        {SDLK_a, none, false, std::nullopt}, {SDLK_a, shift, false, std::nullopt},
        {SDLK_8, none, true, std::nullopt}, {SDLK_SPACE, none, false, std::nullopt},
        {SDLK_q, KMOD_MODE, false, std::nullopt},  // AltGr types characters
        // Control keys.
        {SDLK_a, ctrl, false, "\x01"}, {SDLK_z, KMOD_RCTRL, false, "\x1a"}, {SDLK_RETURN, none, false, "\r"},
        {SDLK_KP_ENTER, none, false, "\r"}, {SDLK_ESCAPE, none, false, "\x1b"}, {SDLK_TAB, shift, false, "\t"},
        {SDLK_BACKSPACE, none, false, "\b"}, {SDLK_1, ctrl, false, ""}, {SDLK_MINUS, alt, false, ""},
        // Alt with letters and digits.
        {SDLK_a, alt, false, extended(30)}, {SDLK_m, KMOD_RALT, false, extended(50)},
        {SDLK_c, alt | shift, false, extended(46)}, {SDLK_1, alt, false, extended(120)},
        {SDLK_0, alt, false, extended(129)},
        // Function keys.
        {SDLK_F1, none, false, extended(59)}, {SDLK_F10, none, false, extended(68)},
        {SDLK_F1, shift, false, extended(84)}, {SDLK_F10, shift, false, extended(93)},
        {SDLK_F1, ctrl, false, extended(94)}, {SDLK_F10, ctrl, false, extended(103)},
        {SDLK_F1, alt, false, extended(104)}, {SDLK_F10, alt | shift, false, extended(113)},
        // Cursor and editing keys; shift leaves them as they are.
        {SDLK_HOME, none, false, extended(71)}, {SDLK_UP, none, false, extended(72)},
        {SDLK_PAGEUP, none, false, extended(73)}, {SDLK_LEFT, none, false, extended(75)},
        {SDLK_RIGHT, none, false, extended(77)}, {SDLK_END, none, false, extended(79)},
        {SDLK_DOWN, shift, true, extended(80)}, {SDLK_PAGEDOWN, none, false, extended(81)},
        {SDLK_INSERT, none, false, extended(82)}, {SDLK_DELETE, none, false, extended(83)},
        {SDLK_PAGEUP, ctrl, false, extended(132)}, {SDLK_PAGEDOWN, ctrl, false, extended(118)},
        {SDLK_LEFT, ctrl, false, extended(115)}, {SDLK_RIGHT, ctrl, false, extended(116)},
        {SDLK_END, ctrl, false, extended(117)}, {SDLK_HOME, ctrl, false, extended(119)},
        {SDLK_UP, ctrl, false, ""}, {SDLK_LEFT, alt, false, ""},
        // The keypad: cursor keys with NumLock off, digits with shift or with NumLock on.
        {SDLK_KP_8, none, false, extended(72)}, {SDLK_KP_8, shift, false, "8"}, {SDLK_KP_8, none, true, "8"},
        {SDLK_KP_8, shift, true, extended(72)}, {SDLK_KP_2, none, false, extended(80)},
        {SDLK_KP_2, KMOD_RSHIFT, false, "2"}, {SDLK_KP_4, none, false, extended(75)}, {SDLK_KP_4, shift, false, "4"},
        {SDLK_KP_6, none, false, extended(77)}, {SDLK_KP_6, shift, false, "6"},
        {SDLK_KP_7, none, false, extended(71)}, {SDLK_KP_9, none, false, extended(73)},
        {SDLK_KP_1, none, false, extended(79)}, {SDLK_KP_1, shift, false, "1"}, {SDLK_KP_3, none, false, extended(81)},
        {SDLK_KP_0, none, false, extended(82)}, {SDLK_KP_0, none, true, "0"}, {SDLK_KP_PERIOD, none, false, extended(83)},
        {SDLK_KP_PERIOD, none, true, "."}, {SDLK_KP_5, none, false, ""}, {SDLK_KP_5, none, true, "5"},
        {SDLK_KP_9, ctrl, false, extended(132)}, {SDLK_KP_3, ctrl, false, extended(118)},
        {SDLK_KP_PLUS, none, false, "+"}, {SDLK_KP_MINUS, none, true, "-"}, {SDLK_KP_MULTIPLY, none, false, "*"},
        {SDLK_KP_DIVIDE, none, false, "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdlKeyText(c.key, c.mod, c.numLock), c.text)
            << SDL_GetKeyName(c.key) << " modifiers " << c.mod << " NumLock " << c.numLock;
}

TEST(SdlKeys, TypedTextBecomesPcCharacters) {
    EXPECT_EQ(typedKeys("N0CALL-9 @{}"), "N0CALL-9 @{}");
    EXPECT_EQ(typedKeys("\xC3\xA9\xC2\xB0\xC3\x9F"), "\x82\xF8\xE1");  // e acute, degree sign, sharp s
    // Not in the PC character set, or a control code in disguise (the smiling face is code 1, ctrl-A).
    EXPECT_EQ(typedKeys("\xE2\x82\xAC\xE2\x98\xBA\xE2\x8C\x82"), "");
    EXPECT_EQ(typedKeys("a\xC3"), "a");  // cut off in the middle of a character
}

TEST(ToneQueue, PlaysEachToneForItsTimeAsASquareWaveThenSilence) {
    ToneQueue q;
    q.add(1000, 0.002, 8000);  // two cycles of eight samples
    q.add(0, 0.001, 8000);     // a pause of eight samples
    q.add(2000, 0.001, 8000);  // two cycles of four
    q.add(440, 0, 8000);       // nothing
    q.add(440, std::nan(""), 8000);
    std::vector<int16_t> out(40, 99);
    q.fill(out.data(), 40);
    constexpr int16_t h = ToneQueue::kVolume, l = -ToneQueue::kVolume;
    const std::vector<int16_t> expected = {h, h, h, h, l, l, l, l, h, h, h, h, l, l, l, l, 0, 0, 0, 0,
                                           0, 0, 0, 0, h, h, l, l, h, h, l, l, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(q.empty());
}

// A real window platform on SDL's dummy video and sound drivers.
struct DummyDrivers {
    DummyDrivers() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

class Window : public ::testing::Test {
public:
    SdlPlatform& open(const WindowOptions& w = {}) {
        PlatformOptions o;
        o.root = dir.path();
        pf = std::make_unique<SdlPlatform>(o, w);
        return *pf;
    }
    // The platform's one window.
    static SDL_Window* window() { return SDL_GetWindowFromID(1); }
    static bool shown() { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_SHOWN) != 0; }
    static void press(SDL_Keycode key, uint16_t mod, const char* typed = nullptr) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        if (!typed) return;
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::strncpy(t.text.text, typed, sizeof t.text.text - 1);
        SDL_PushEvent(&t);
    }
    std::vector<std::string> keysWaiting() {
        std::vector<std::string> all;
        for (std::string k; !(k = pf->keyboard().poll()).empty();) all.push_back(k);
        return all;
    }
    // The colour the window shows at a point, as 0xRRGGBB.
    static uint32_t windowPixel(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window());
        uint32_t pixel = 0;
        std::memcpy(&pixel, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return static_cast<uint32_t>(r << 16 | g << 8 | b);
    }

    DummyDrivers drivers;
    test::TempDir dir;
    std::unique_ptr<SdlPlatform> pf;
};

TEST_F(Window, EveryKeyPressIsOneKeyWhetherPressedOrTyped) {
    open().display().setMode(ScreenMode::Ega);
    press(SDLK_a, KMOD_NONE, "a");
    press(SDLK_KP_8, KMOD_NUM, "8");  // the keypad owns its press: its typed digit is not a second key
    press(SDLK_KP_8, KMOD_NONE);
    press(SDLK_x, KMOD_LALT, "x");
    press(SDLK_q, KMOD_MODE, "@");
    press(SDLK_e, KMOD_NONE, "\xC3\xA9");
    press(SDLK_F3, KMOD_LSHIFT);
    EXPECT_EQ(keysWaiting(),
              (std::vector<std::string>{"a", "8", extended(72), extended(45), "@", "\x82", extended(86)}));
}

TEST_F(Window, ScriptKeysComeAfterTheOperatorsKeys) {
    open().display().setMode(ScreenMode::Ega);
    pf->script().addLine("line N0CALL");
    press(SDLK_ESCAPE, KMOD_NONE);
    EXPECT_EQ(keysWaiting(), (std::vector<std::string>{"\x1b", "N", "0", "C", "A", "L", "L", "\r"}));
}

TEST_F(Window, TheCloseButtonEndsTheRun) {
    open().display().setMode(ScreenMode::Ega);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    try {
        pf->clock().wait(0.01);
        FAIL() << "the run went on";
    } catch (const StationExit& end) {
        EXPECT_EQ(end.status, 0);
    }
}

TEST_F(Window, SetsTheModesTheDisplayAllowsAndHidesForTheTextMode) {
    WindowOptions w;
    w.scale = 3;
    w.best = ScreenMode::Cga;
    Display& d = open(w).display();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(d.setMode(ScreenMode::Ega));
    EXPECT_TRUE(d.setMode(ScreenMode::Cga));
    EXPECT_EQ(d.screen().height(), 200);
    int width = 0, height = 0;
    SDL_GetWindowSize(window(), &width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1440);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(d.setMode(ScreenMode::Text));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(d.setMode(ScreenMode::Mono));
    EXPECT_TRUE(shown());
    EXPECT_EQ(d.screen().mode(), ScreenMode::Mono);
}

struct Layout {
    int width, height;  // of the window
    int left, top, factor;
};

// Draws the two corner pixels and checks where the window shows them.
void checkLayouts(SdlPlatform& p, int pictureHeight, std::initializer_list<Layout> layouts) {
    using W = Window;
    Framebuffer& fb = p.display().screen();
    fb.pset(0, 0, 12);
    fb.pset(639, 349, 9);
    for (const Layout& l : layouts) {
        SDL_SetWindowSize(W::window(), l.width, l.height);
        p.clock().wait(0.05);
        const int f = l.factor, right = l.left + 640 * f - 1, bottom = l.top + pictureHeight * f - 1;
        SCOPED_TRACE(std::to_string(l.width) + " x " + std::to_string(l.height));
        EXPECT_EQ(W::windowPixel(l.left - 1, l.top), 0u);
        EXPECT_EQ(W::windowPixel(l.left, l.top - 1), 0u);
        EXPECT_EQ(W::windowPixel(l.left, l.top), 0xFF5555u);
        EXPECT_EQ(W::windowPixel(l.left + f - 1, l.top + f - 1), 0xFF5555u);
        EXPECT_EQ(W::windowPixel(l.left + f, l.top + f), 0u);
        EXPECT_EQ(W::windowPixel(right, bottom), 0x5555FFu);
        EXPECT_EQ(W::windowPixel(right + 1, bottom), 0u);
        EXPECT_EQ(W::windowPixel(right, bottom + 1), 0u);
    }
}

TEST_F(Window, ThePictureKeepsTheScreensShapeAtTheLargestWholeFactor) {
    SdlPlatform& p = open();
    p.display().setMode(ScreenMode::Ega);
    int width = 0, height = 0;
    SDL_GetWindowSize(window(), &width, &height);
    EXPECT_EQ(height * 4, width * 3);  // 640 x 350 drawn for a 4:3 screen: round circles stay round
    checkLayouts(p, 480,
                 {{2000, 800, 680, 160, 1},  // the height has room for once only
                  {2000, 1100, 360, 70, 2},
                  {700, 500, 30, 10, 1}});
    p.display().screen().pset(1, 0, 14);  // a change is shown within the next wait
    p.clock().wait(0.05);
    EXPECT_EQ(windowPixel(31, 10), 0xFFFF55u);
}

TEST_F(Window, SquarePixelsEnlargeByTheLargestWholeFactor) {
    WindowOptions o;
    o.squarePixels = true;
    SdlPlatform& p = open(o);
    p.display().setMode(ScreenMode::Ega);
    checkLayouts(p, 350, {{2000, 800, 360, 50, 2}, {2000, 1100, 40, 25, 3}, {700, 400, 30, 25, 1}});
}

// What the window shows, every pixel.
std::vector<uint8_t> windowPicture() {
    SDL_Surface* s = SDL_GetWindowSurface(Window::window());
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<ptrdiff_t>(s->h) * s->pitch};
}

TEST_F(Window, ARowsChangeRedrawsItsBandAsTheWholePictureWould) {
    SdlPlatform& p = open();
    p.display().setMode(ScreenMode::Ega);
    Framebuffer& fb = p.display().screen();
    for (int y = 0; y < 350; ++y) fb.line(y, y, 639 - y, y, y % 15 + 1);  // every row its own
    p.clock().wait(0.05);
    fb.printAt(8, 30, "N0CALL-9");  // pixel rows 98 to 111: window rows that repeat and that do not
    fb.pset(5, 349, 14);            // and the last row
    p.clock().wait(0.05);
    const std::vector<uint8_t> changed = windowPicture();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(window());
    SDL_PushEvent(&e);
    p.clock().wait(0.05);
    EXPECT_TRUE(changed == windowPicture());
    EXPECT_EQ(windowPixel(5 * 2, 959), 0xFFFF55u);
    EXPECT_EQ(windowPixel(0, 959), 0u);
    fb.setColours(15, 1);  // a new background colour shows everywhere at once, as on the PC
    p.clock().wait(0.05);
    EXPECT_EQ(windowPixel(0, 959), 0x0000AAu);
}

// The mouse over the picture gives the screen pixel under it; outside the picture (on the black around
// it) it gives nothing.
TEST_F(Window, TheMouseGivesTheScreenPixelsItPointsAt) {
    SdlPlatform& p = open();
    p.display().setMode(ScreenMode::Ega);
    SDL_SetWindowSize(window(), 2000, 1100);  // the picture at factor 2 from (360, 70)
    p.clock().wait(0.05);
    const auto button = [](int x, int y, Uint8 which, Uint8 clicks) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = which;
        e.button.state = SDL_PRESSED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    const auto wheel = [](int turn) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = turn;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    };
    button(360 + 641, 70 + 481, SDL_BUTTON_LEFT, 1);  // the middle: 4:3 rows of 480 show 350
    button(360, 70, SDL_BUTTON_LEFT, 2);
    button(360 + 1279, 70 + 959, SDL_BUTTON_LEFT, 1);
    button(359, 70, SDL_BUTTON_LEFT, 1);   // beside the picture
    button(700, 500, SDL_BUTTON_RIGHT, 1);  // the other buttons are not the station's
    wheel(1);
    wheel(-2);
    p.clock().wait(0.01);
    std::vector<std::tuple<MouseEvent::Kind, int, int>> got;
    while (const std::optional<MouseEvent> m = p.keyboard().mouse()) got.emplace_back(m->kind, m->x, m->y);
    using K = MouseEvent::Kind;
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], std::make_tuple(K::Click, 320, 175));
    EXPECT_EQ(got[1], std::make_tuple(K::DoubleClick, 0, 0));
    EXPECT_EQ(got[2], std::make_tuple(K::Click, 639, 349));
    EXPECT_EQ(std::get<0>(got[3]), K::WheelAway);
    EXPECT_EQ(std::get<0>(got[4]), K::WheelTowards);
    EXPECT_TRUE(keysWaiting().empty());  // the mouse is no key
}

// F12 and Print Screen, which no station key uses, write the screen as it was into the station
// directory, numbered on from the pictures there, and say so on the top row; the station sees no key.
TEST_F(Window, TheScreenshotKeyWritesANumberedPictureAndSaysSo) {
    SdlPlatform& p = open();
    p.display().setMode(ScreenMode::Ega);
    Framebuffer& fb = p.display().screen();
    fb.printAt(12, 30, "N0CALL-9");
    fb.locate(23, 5);  // where a prompt waits for the next character
    dir.write("SHOT0007.PNG", "an earlier one");
    dir.write("shot0002.png", "and another");
    const std::string before = pngImage(fb);
    press(SDLK_F12, KMOD_NONE);
    p.clock().wait(0.01);
    EXPECT_EQ(dir.read("SHOT0008.PNG"), before);
    EXPECT_EQ(fb.textRow(1).substr(17, 20), " SHOT0008.PNG saved ");
    EXPECT_EQ(fb.cursorRow(), 23);
    EXPECT_EQ(fb.cursorCol(), 5);
    EXPECT_TRUE(keysWaiting().empty());
    press(SDLK_PRINTSCREEN, KMOD_LSHIFT);
    p.clock().wait(0.01);
    EXPECT_TRUE(dir.exists("SHOT0009.PNG"));
    dir.write("SHOT9999.PNG", "the last number");
    press(SDLK_F12, KMOD_NONE);
    p.clock().wait(0.01);
    EXPECT_EQ(fb.textRow(1).substr(17, 22), " Screenshot not saved ");
    EXPECT_FALSE(dir.exists("SHOT10000.PNG"));
}

TEST_F(Window, TheShellRunsWithTheWindowOutOfTheWay) {
    SdlPlatform& p = open();
    p.display().setMode(ScreenMode::Ega);
    EXPECT_EQ(p.shell().run("exit 3"), 3);
    EXPECT_TRUE(shown());
    p.display().setMode(ScreenMode::Text);
    EXPECT_EQ(p.shell().run("true"), 0);
    EXPECT_FALSE(shown());
}

// The whole program in its window, with the option that chooses the display and the height it gives.
using Mode = std::pair<std::string, int>;
class WindowRun : public test::ProgramRun, public ::testing::WithParamInterface<Mode> {
protected:
    DummyDrivers drivers;
};

TEST_P(WindowRun, RunsTheScriptAndWritesTheScreen) {
    const auto [option, height] = GetParam();
    ASSERT_EQ(run(option), 0) << dir.read("log");
    EXPECT_EQ(pngSize(), (std::pair{640, height}));
    EXPECT_EQ(dir.read("out.txt").substr(24 * 81, 80),
              " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |*** ");
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowRun, ::testing::Values(Mode{"", 350}, Mode{"--display cga", 200}),
                         [](const auto& info) { return info.param.second == 350 ? "Ega" : "Cga"; });

// The whole program as a user starts it, in the environment a terminal gives it.
using ProgramEnvironment = test::ProgramRun;

TEST_F(ProgramEnvironment, WithoutADisplayTheWindowProgramSaysHowToGetOneAndEnds) {
    EXPECT_EQ(run("", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 2);
    const std::string log = dir.read("log");
    EXPECT_EQ(log.rfind("tavr: no display to open the window on", 0), 0u) << log;
    EXPECT_NE(log.find("xvfb-run"), std::string::npos);
    EXPECT_NE(log.find("tavr --headless --script FILE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));  // the station never ran
}

TEST_F(ProgramEnvironment, AVideoDriverTheUserChoseIsUsedWithoutADisplay) {
    EXPECT_EQ(run("", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"), 0)
        << dir.read("log");
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.txt")));
}

// The missing configuration file's error tones are the first sounds of the run.
TEST_F(ProgramEnvironment, WithoutASoundDeviceTheStationSaysOnceThatItIsSilent) {
    ASSERT_EQ(run("", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CARD=tavr-no-such-card"), 0);
    const std::string log = dir.read("log");
    EXPECT_EQ(log.rfind("tavr: no sound device, the station is silent (", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
}  // namespace tavr
