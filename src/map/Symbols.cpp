// The pictures of the symbol codes, drawn at fixed pixel offsets around a station's position.
#include "map/Map.h"

namespace tavr {

namespace {

// Draws primitives relative to a station's position, in its colour unless one is named (k >= 0).
class Pen {
public:
    Pen(Framebuffer& fb, float x, float y, int colour) : fb_(fb), x_(x), y_(y), colour_(colour) {}

    void L(float x1, float y1, float x2, float y2, int k = -1) { fb_.line(x_ + x1, y_ + y1, x_ + x2, y_ + y2, c(k)); }
    void B(float x1, float y1, float x2, float y2) { fb_.box(x_ + x1, y_ + y1, x_ + x2, y_ + y2, colour_); }
    void F(float x1, float y1, float x2, float y2, int k = -1) {
        fb_.fillBox(x_ + x1, y_ + y1, x_ + x2, y_ + y2, c(k));
    }
    void C(float dx, float dy, float r, int k = -1) { fb_.circle(x_ + dx, y_ + dy, r, c(k)); }
    void A(float dx, float dy, float r, float start, float end, int k = -1) {
        fb_.arc(x_ + dx, y_ + dy, r, c(k), start, end);
    }
    void P(float dx, float dy, int k = -1) { fb_.paint(x_ + dx, y_ + dy, c(k)); }
    // A star of four lines.
    void S(float dx, float dy) {
        L(dx - 5, dy - 5, dx + 5, dy + 5);
        L(dx - 5, dy + 5, dx + 5, dy - 5);
        L(dx - 7, dy, dx + 7, dy);
        L(dx, dy - 6, dx, dy + 6);
    }

private:
    int c(int k) const { return k >= 0 ? k : colour_; }
    Framebuffer& fb_;
    float x_, y_;
    int colour_;
};

void cloud(Pen& p) {
    p.A(3, -3, 14, 0, 3.1f);
    p.A(26, 0, 16, 0, 2.5f);
    p.A(-21, 0, 13, 0, 3.3f);
    p.A(8, -16, 18, 0, 2.7f);
    p.A(-12, -12, 10, 0.4f, 3.4f);
    p.L(-35, 2, 17, 2);
    p.L(-12, 0, 41, 0);
}

void rain(Pen& p) {
    for (float x = -30; x <= 40; x += 14) p.L(x, 8, x - 5, 15);
}

void snow(Pen& p) {
    p.S(0, 0);
    p.S(25, 0);
    p.S(-22, 0);
}

// The lower half of the sun with its lower rays, in yellow.
void lowerSun(Pen& p) {
    p.A(0, 0, 20, 3.1f, 0, 14);
    p.L(-38, 0, -30, 0, 14);
    p.L(30, 0, 38, 0, 14);
    p.L(-25, 20, -20, 15, 14);
    p.L(25, 20, 20, 15, 14);
    p.L(0, 27, 0, 20, 14);
}

// The red pennant of a small-craft advisory.
void pennant(Pen& p) {
    p.L(-10, -20, 10, 20, 12);
    p.L(-10, -20, 10, -20, 12);
    p.L(10, -20, -4, -10, 12);
    p.P(-5, -15, 12);
}

void wheels(Pen& p) {
    p.F(-8, -1, 8, 2);
    p.C(-4, 4, 3);
    p.C(4, 4, 3);
}

void hurricane(Pen& p) {
    p.A(-7, 0, 18, 0, 2.1f);
    p.A(5, -4, 18, 4.2f, 6.2f);
    p.A(5, 4, 18, 2.1f, 4.2f);
}

void hull(Pen& p) {
    p.F(-8, 3, 8, 5);
    p.L(8, 5, 12, 3);
    p.L(8, 3, 12, 3);
}

void diamond(Pen& p) {
    p.L(0, -6, 8, 0);
    p.L(0, -6, -8, 0);
    p.L(0, 6, 8, 0);
    p.L(0, 6, -8, 0);
}

// An upright triangle: its apex at (0, top), its base from -half to +half at y = base.
void triangle(Pen& p, float top, float half, float base) {
    p.L(0, top, -half, base);
    p.L(0, top, half, base);
    p.L(-half, base, half, base);
}

void cross(Pen& p) {
    p.L(-5, -5, 5, 5);
    p.L(-5, 5, 5, -5);
}

// The picture of one code; false for a code without a picture of its own.
bool picture(Pen& p, char code) {
    switch (code) {
        case '!':
            p.F(-7, -5, -5, 5);
            p.F(-2, -5, 2, 5);
            p.F(5, -5, 7, 5);
            break;
        case '"':
            rain(p);
            break;
        case '#':
            p.L(0, -6, 6, 6);
            p.L(0, -6, -6, 6);
            p.L(-6, 6, 8, -1);
            p.L(6, 6, -8, -1);
            p.L(-8, -1, 8, -1);
            p.P(0, 0);
            break;
        case '$':
            p.C(0, 0, 20, 14);
            p.L(-25, -20, -20, -15, 14);
            p.L(25, -20, 20, -15, 14);
            p.L(0, -27, 0, -20, 14);
            lowerSun(p);
            break;
        case '%':
            p.C(0, -3, 4);
            p.C(-4, 3, 4);
            p.C(4, 3, 4);
            break;
        case '&':
            diamond(p);
            p.P(0, 0);
            break;
        case '\'':
            triangle(p, -2, 8, 2);  // the wings, filled
            p.P(0, 0);
            triangle(p, -8, 2, 8);  // the fuselage
            break;
        case '(':
        case '`':
            cloud(p);
            break;
        case ')':
            p.A(0, 0, 8, 0, 3.2f);
            break;
        case '*':
            snow(p);
            break;
        case '+':
            p.F(-3, -5, 3, 5);
            p.F(-7, -2, 7, 2);
            break;
        case ',':
            p.F(-7, 1, 7, 5);
            p.F(1, -5, 7, 5);
            break;
        case '-':
            p.L(0, -8, -7, -1);
            p.L(0, -8, 7, -1);
            p.B(-5, -2, 5, 4);
            break;
        case '.':
            cross(p);
            break;
        case '/':
            p.C(0, 0, 4);
            p.P(0, 0);
            break;
        case ':':
            p.F(-16, -3, 16, 0, 12);
            p.F(-2, -22, 4, 0, 6);
            p.C(-9, -8, 6, 6);
            p.P(-9, -8, 6);
            p.C(9, -6, 5, 6);
            p.P(9, -6, 6);
            p.C(0, -6, 6, 4);
            p.P(0, -6, 4);
            p.A(-20, -20, 30, 5.5f, 1, 14);
            p.A(20, -20, 26, 2.2f, 4, 14);
            p.A(-22, -14, 20, 5.5f, 1, 14);
            p.A(7, -16, 22, 2.2f, 4, 14);
            p.A(21, -14, 15, 2.2f, 4, 14);
            p.A(-3, -14, 17, 5.5f, 1, 14);
            break;
        case ';':
            p.L(0, -10, -5, 0);
            p.L(0, -10, 5, 0);
            p.L(0, -9, -4, 0);
            p.L(0, -9, 4, 0);
            break;
        case '=':
            wheels(p);
            break;
        case '>':
            wheels(p);
            p.C(0, -2, 4);
            break;
        case '@':
            hurricane(p);
            p.C(0, 0, 4);
            p.P(0, 0);
            break;
        case 'H':
            hurricane(p);
            break;
        case 'O':
            p.B(-25, 10, 50, -20);
            break;
        case 'Q':
            for (float r = 4; r <= 64; r *= 2) p.C(0, 0, r);
            break;
        case 'T':
            cloud(p);
            rain(p);
            break;
        case 'W':
        case '_':
            p.C(0, 0, 8);
            p.P(0, 0);
            break;
        case 'Y':
            hull(p);
            p.L(5, -8, 5, 3);
            p.L(5, -8, -6, 3);
            p.P(0, 0);
            break;
        case '[':
            p.B(-6, -6, 6, 6);
            p.P(0, 0);
            break;
        case '\\':
            triangle(p, -5, 7, 5);
            p.P(0, 0);
            break;
        case ']':
            p.B(-6, -6, 6, 6);
            cross(p);
            break;
        case 'a':
            pennant(p);
            break;
        case 'e':
            snow(p);
            rain(p);
            break;
        case 'g':
            pennant(p);
            p.L(-4, -10, 16, -10, 12);
            p.L(16, -10, 0, 0, 12);
            p.P(5, -5, 12);
            break;
        case 'o':
            p.C(0, 0, 8);
            break;
        case 'p':
            cloud(p);
            lowerSun(p);
            break;
        case 's':
            hull(p);
            p.F(-2, -1, 6, 3);
            p.L(8, 3, 2, -5);
            break;
        case 'u':
            p.A(0, 0, 8, 3.2f, 0);
            break;
        case 'w':
            for (float dx : {0.0f, -20.0f, 20.0f}) p.A(dx, 0, 10, 3.1f, 0);
            for (float dx : {-10.0f, -30.0f, 10.0f, 30.0f}) p.A(dx, 10, 10, 3.1f, 0);
            break;
        case 'x':
            diamond(p);
            break;
        case 'z':
            p.F(-7, -5, 7, -4);
            p.F(-7, -1, 7, 1);
            p.F(-7, 4, 7, 5);
            break;
        case '}':
            diamond(p);
            p.L(-7, 0, 7, 0);
            p.L(0, -6, 0, 6);
            break;
        default:
            return false;
    }
    return true;
}

// The nearest pictures for the symbols that other stations use, as pairs of a code and the code whose picture
// stands for it: codes of the primary table without a picture of their own (numbered circles, motorcycles,
// cars and trucks, aircraft, houses, repeaters...), and the codes of the alternate table, whose meanings
// differ from the primary ones. Anything else is drawn as the plain marker of an object.
constexpr std::string_view kNearestPrimary = "0o1o2o3o4o5o6o7o8o9o<>A+B[CsEoF>I}K-P>R>S'U>X'^'b>d-f>h+j>k>m#nxr#v>y-";
constexpr std::string_view kNearestAlternate =
    "!!##&&''((**++--..//0o8x:*;;<a>>@@A[B*CsD\"E(FeG*HOI\"JTO'QQS'TTU$WWX+[(\\\\^'__`\"ax"
    "c\\d%eefHggi[k>n\\ooppsstHu>v>wwx.z-{O";

char nearestPicture(std::string_view pairs, char code) {
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == code) return pairs[i + 1];
    return '/';
}

}  // namespace

void drawSymbol(Station& s, std::string_view code, float x, float y, int colour, char table) {
    Framebuffer& fb = s.screen();
    const char c = code.empty() ? ' ' : code[0];
    // The dot is white on the usual screen and red on the tinted one.
    const int dotColour = fb.foreground() == 15 ? 15 : 4;
    const float range = s.st.range;
    const bool alternate = table == '\\' || (table >= 'A' && table <= 'Z') || (table >= '0' && table <= '9');
    // Grid-square positions are circles as large as the square's uncertainty, shown only when zoomed out.
    if (!alternate && c == 'G') {
        if (range > 64) {
            const float r = 8192 / range;
            fb.circle(x + 0.6f * r, y - 0.2f * r, 1.5f * r, dotColour);
        }
        return;
    }
    if (!alternate && c == '?') {
        if (range > 4) {
            const float r = 512 / range;
            fb.circle(x + 0.7f * r, y - 0.05f * r, r, dotColour);
        }
        return;
    }
    Pen p(fb, x, y, colour);
    if (c != ' ' && (alternate || !picture(p, c)))
        picture(p, nearestPicture(alternate ? kNearestAlternate : kNearestPrimary, c));
    fb.circle(x, y, 1, dotColour);
}

void drawJustBanner(Station& s) {
    s.screen().printAt(1, 18, "Displaying Just     Symbols");
    drawSymbol(s, s.st.justSymbol, 276, 8, 15);
    s.screen().box(132, 0, 356, 14 * s.st.rowScale, 14);
}

}  // namespace tavr
