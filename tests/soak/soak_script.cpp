/*
 * Turns a seed into a random input script for one of two programs. Tables written by hand give,
 * for each screen, the rectangles and keys that act on it and the screen each one leads to.
 * make_script keeps a stack of the screens it believes open, picks most steps by weight from the
 * top screen's table or from free random input, and gets no answer from the program, so the stack
 * is only an estimate. A closing sequence that does not depend on the stack ends the script. The
 * choices share one generator, so an added or removed draw changes the steps after it.
 */
#include "soak/soak_script.h"

#include "platform/cp850.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace soak {

namespace {

// splitmix64: the same numbers for a seed on every machine and library.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        // The state moves only by adding this constant, wrapping at 64 bits as unsigned arithmetic
        // allows. The mixing below works on the copy in z.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be above 0, since the remainder by zero is undefined; callers check
    // a list for being empty first.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Both ends can come up: between(1, 4) is 1 + below(4). hi must not be less than lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // chance(70) is true for the draws 0 to 69, so 0 is never true and 100 always is.
    bool chance(int percent) { return below(100) < percent; }
};

// A clickable rectangle (inclusive pixels inside the hit area) and the screen
// it opens: a group name, "^" for closing the screen, "" for staying.
struct Hot {
    // Left, top, right, bottom. Right must not be less than left nor bottom less than top, because
    // both pairs go to Random::between.
    int l, t, r, b;
    // A group name must be a key of the same table: go() pushes it unchecked, and table.at()
    // throws on the next step if it is unknown.
    const char *opens;
};
// A key that opens or closes a screen.
struct HotKey {
    const char *key;
    const char *opens;
};
// Either list may be empty; make_script tests for that before it draws from one. The rectangles
// may overlap, as a group can stand for several windows.
struct Group {
    std::vector<Hot> hots;
    std::vector<HotKey> keys;
};

using Table = std::map<std::string, Group>;

// The dialogs that many actions open: the file chooser with its list box,
// the message box, the yes/no question, the about box, the help viewer.
const Group kDialogs{{{231, 106, 249, 124, "^"},
                      {336, 141, 354, 159, ""},
                      {451, 141, 489, 159, "^"},
                      {251, 201, 279, 219, ""},
                      {301, 201, 329, 219, ""},
                      {351, 201, 479, 219, ""},
                      {281, 171, 444, 291, ""},
                      {471, 161, 489, 184, ""},
                      {471, 281, 489, 299, ""},
                      {353, 321, 401, 339, "^"},
                      {301, 191, 339, 209, "^"},
                      {341, 241, 379, 259, "^"},
                      {421, 241, 459, 259, "^"},
                      {431, 291, 469, 309, "^"},
                      {516, 106, 534, 124, ""},
                      {516, 176, 534, 194, ""},
                      {56, 106, 74, 124, "^"}},
                     {{"Enter", "^"}, {"y", "^"}, {"n", "^"}, {"Up", ""}, {"Down", ""}}};

// The names used as keys here are the ones the opens fields refer to, so a renamed screen must be
// changed in both places. "main" must exist, as the stack starts with it.
Table hoardix_table() {
    Table t;
    const Hot help{541, 81, 609, 99, "dialog"};
    t["main"] = {{{31, 26, 129, 59, "file"},
                  {151, 26, 249, 59, "browser"},
                  {271, 26, 369, 59, "search"},
                  {391, 26, 489, 59, "print"},
                  {511, 26, 609, 59, "utils"},
                  help},
                 {{"f", "file"},
                  {"v", "browser"},
                  {"s", "search"},
                  {"p", "print"},
                  {"u", "utils"},
                  {"?", "dialog"}}};
    // The Quit row is left out: a run should rarely end before its script.
    t["file"] = {{{36, 76, 54, 94, "^"},
                  {37, 108, 199, 120, "dialog"},
                  {37, 128, 199, 140, "dialog"},
                  {37, 148, 199, 160, ""},
                  {37, 168, 199, 180, "dialog"},
                  {37, 208, 199, 220, "dialog"},
                  help},
                 {{"o", "dialog"}, {"n", "dialog"}, {"s", ""}, {"v", "dialog"}, {"a", "dialog"}}};
    // Most entries stay on this screen, so a run can take many steps here before "^" or another
    // group is drawn.
    t["browser"] = {{{620, 21, 638, 39, ""},
                     {620, 441, 638, 459, ""},
                     {501, 201, 609, 369, "dialog"},
                     {501, 421, 559, 439, "^"},
                     {621, 41, 638, 437, ""},
                     {56, 408, 79, 444, "clipboard"},
                     {101, 421, 159, 439, ""},
                     {181, 421, 239, 439, ""},
                     {341, 421, 399, 439, "dialog"},
                     {421, 421, 479, 439, "editor"},
                     help},
                    {{"f", ""},
                     {"l", ""},
                     {"d", "dialog"},
                     {"e", "editor"},
                     {"c", "clipboard"},
                     {"x", "^"},
                     {"Up", ""},
                     {"Down", ""},
                     {"PgUp", ""},
                     {"PgDn", ""}}};
    // None of the listed keys closes this screen. The stack leaves it through the first rectangle
    // or through an Esc among the random keys.
    t["editor"] = {{{501, 421, 559, 439, "^"},
                    {40, 130, 340, 400, ""},
                    {301, 151, 444, 291, ""},
                    {151, 201, 294, 341, ""}},
                   {{"Enter", ""}, {"Tab", ""}, {"Up", ""}, {"Down", ""}, {"F1", "dialog"}}};
    // Every entry closes, so any step drawn from this group takes the stack back to the screen
    // below.
    t["clipboard"] = {
        {{306, 106, 324, 124, "^"}, {421, 291, 459, 309, "^"}, {421, 341, 459, 359, "^"}},
        {{"c", "^"}, {"p", "^"}}};
    // The last rectangle lies inside the second. The stack follows the entry that was drawn, not
    // the pixel: a click at (310, 110) counts as opening "criteria" or as closing, depending on
    // the entry it came from.
    t["search"] = {{{231, 76, 249, 94, "^"},
                    {226, 100, 369, 339, "criteria"},
                    {301, 431, 339, 451, ""},
                    {306, 106, 324, 124, "^"}},
                   {{"Enter", "criteria"}, {"Up", ""}, {"Down", ""}}};
    t["criteria"] = {{{306, 106, 324, 124, "^"}, {301, 120, 499, 229, ""}},
                     {{"Enter", "^"}, {"Up", ""}, {"Down", ""}}};
    t["print"] = {{{206, 76, 224, 94, "^"},
                   {201, 98, 369, 110, "dialog"},
                   {201, 118, 369, 130, "dialog"},
                   {201, 138, 369, 150, "dialog"},
                   {201, 158, 369, 170, "format"},
                   {201, 178, 369, 190, "mask"},
                   {201, 198, 369, 210, "^"}},
                  {{"Enter", "dialog"}, {"f", "format"}, {"m", "mask"}, {"Up", ""}, {"Down", ""}}};
    // There are no keys in this group, so the rolls 34 to 43 in make_script fall through to a
    // click anywhere on the screen. The same holds for "mask".
    t["format"] = {{{156, 156, 174, 174, "^"},
                    {176, 241, 194, 255, ""},
                    {236, 241, 254, 255, ""},
                    {296, 241, 314, 255, ""},
                    {301, 266, 319, 280, "dialog"},
                    {271, 291, 289, 309, ""},
                    {271, 311, 289, 329, ""}},
                   {}};
    t["mask"] = {{{156, 106, 174, 124, "^"}, {301, 131, 324, 317, ""}}, {}};
    t["utils"] = {{{326, 76, 344, 94, "^"},
                   {326, 111, 469, 124, "copy"},
                   {326, 131, 469, 144, "stats"},
                   {326, 151, 469, 164, ""},
                   {326, 171, 469, 184, "dialog"}},
                  {{"c", "copy"}, {"s", "stats"}, {"a", ""}, {"Up", ""}, {"Down", ""}}};
    t["copy"] = {{{226, 156, 244, 174, "^"},
                  {226, 181, 379, 194, "dialog"},
                  {226, 201, 379, 214, "dialog"},
                  {226, 221, 379, 234, "dialog"},
                  {226, 241, 379, 254, "dialog"}},
                 {{"Up", ""}, {"Down", ""}, {"Enter", "dialog"}}};
    t["stats"] = {{{226, 156, 244, 174, "^"},
                   {226, 181, 379, 194, "dialog"},
                   {226, 201, 379, 214, "dialog"},
                   {226, 221, 379, 234, "dialog"},
                   {411, 291, 449, 309, "^"},
                   {231, 371, 269, 389, "^"}},
                  {{"Up", ""}, {"Down", ""}, {"Enter", "dialog"}}};
    t["dialog"] = kDialogs;
    // kDialogs is constant and shared, so the extra closing rectangle goes onto the copy in this
    // table.
    t["dialog"].hots.push_back({26, 206, 44, 224, "^"});
    return t;
}

// Uses some of the same group names as hoardix_table with other contents. A run takes one table or
// the other, so the two never mix.
Table arrange_table() {
    Table t;
    // EXIT is rare: the run should go on.
    t["main"] = {{{61, 61, 99, 79, "dialog"}, {141, 61, 239, 79, "types"}},
                 {{"s", "dialog"}, {"t", "types"}}};
    // Three rectangles and Enter all lead to the same group, because the stack does not record
    // which type was chosen.
    t["types"] = {{{141, 101, 239, 119, "window"},
                   {141, 141, 239, 159, "window"},
                   {141, 181, 239, 199, "window"},
                   {106, 156, 124, 174, "^"}},
                  {{"Enter", "window"}, {"Up", ""}, {"Down", ""}}};
    t["window"] = {{{106, 156, 124, 174, "^"},
                    {251, 181, 269, 369, ""},
                    {126, 156, 269, 173, "dialog"},
                    {218, 401, 256, 419, "^"},
                    {131, 181, 329, 199, "dialog"},
                    {131, 221, 329, 239, "dialog"},
                    {131, 261, 329, 279, "dialog"},
                    {131, 301, 329, 319, "^"},
                    {131, 341, 329, 359, "dialog"}},
                   {{"F1", "dialog"}, {"Enter", ""}, {"Tab", ""}, {"Up", ""}, {"Down", ""}}};
    // The second rectangle opens "dialog" from "dialog", which puts a second copy on the stack;
    // two closing steps then lead back.
    t["dialog"] = {{{231, 306, 249, 324, "^"},
                    {441, 401, 499, 419, "dialog"},
                    {451, 341, 489, 359, "^"},
                    {161, 161, 374, 281, ""},
                    {211, 211, 424, 331, ""},
                    {351, 151, 369, 174, ""},
                    {351, 271, 369, 289, ""},
                    {233, 311, 281, 329, "^"},
                    {301, 191, 339, 209, "^"},
                    {26, 206, 44, 224, "^"}},
                   {{"Enter", "^"}, {"y", "^"}, {"n", "^"}, {"Up", ""}, {"Down", ""}}};
    return t;
}

// any_key draws these with equal chance. The names hold no spaces, since a "keys" line separates
// its keys with them. Esc is the one make_script also treats as closing a screen.
const char *const kNamedKeys[] = {"Enter", "Esc",   "Backspace", "Tab", "Space", "Up",   "Down",
                                  "Left",  "Right", "Home",      "End", "PgUp",  "PgDn", "Ins",
                                  "Del",   "F1",    "F2",        "F3",  "F4",    "F5",   "F6",
                                  "F7",    "F8",    "F9",        "F10"};

std::string printable(Random &rng) {
    // Letters and digits most often, any other printable character too, and
    // now and then a character of a keyboard layout beyond ASCII (in UTF-8,
    // as the script takes it).
    if (rng.chance(70)) {
        // x, X and Q are not in this set, though q is. They can still come from the full range in
        // the last line of the function.
        const char *common = "abcdefghijklmnopqrstuvwyzABCDEFGHIJKLMNOPRSTUVWYZ0123456789";
        return std::string(1, common[rng.below(static_cast<int>(std::strlen(common)))]);
    }
    // A quarter of the remaining 30 percent, so 7.5 percent of all draws; 22.5 percent are left
    // for the line below.
    if (rng.chance(25))
        return cp850::to_utf8(std::string(1, static_cast<char>(rng.between(128, 255))));
    // Starts at 33, so the space is not drawn here. Typed text adds its own spaces.
    return std::string(1, static_cast<char>(rng.between(33, 126)));
}

std::string any_key(Random &rng) {
    if (rng.chance(45))
        return kNamedKeys[rng.below(static_cast<int>(std::size(kNamedKeys)))];
    return printable(rng);
}

// Keys that would end the program on the screen believed open: left out of
// the random keys, so that most runs play their whole script.
bool ends_program(Program program, const std::string &screen, const std::string &k) {
    // Only the screen on top of the stack is looked at, so q passes on every screen but "file".
    // When the stack is out of step with the program, an ending key can still get through.
    if (program == Program::hoardix)
        return screen == "file" && (k == "q" || k == "Q");
    return screen == "main" && (k == "Esc" || k == "x" || k == "X");
}

// One call of step is one line and one event: a "keys" line with six keys counts once, as does a
// whole "type" line.
struct Writer {
    std::string text;
    int events = 0;
    void step(const std::string &line) {
        text += line;
        text += '\n';
        ++events;
    }
    void point(const char *verb, int x, int y) {
        step(std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y));
    }
};

} // namespace

// With steps at 0 or below the script still holds the opening key and the closing sequence.
std::string make_script(Program program, std::uint64_t seed, int steps, ScriptFigures &figures) {
    // The multiplier is odd, so different seeds give different starting states. Seed 0 starts at
    // 1.
    Random rng{seed * 0x2545F4914F6CDD1Dull + 1};
    const Table table = program == Program::hoardix ? hoardix_table() : arrange_table();
    // Never empty: it starts with "main" and go() does not remove the last entry, so open.back()
    // is valid throughout.
    std::vector<std::string> open{"main"};
    Writer w;
    w.step("key Enter"); // the start-up logo waits for a key

    // Records what a step is believed to have done. "^" removes the top screen but never "main",
    // "" changes nothing, and a name is added while fewer than eight are open. Beyond that depth
    // the name is dropped, and the stack stays on the screen it had.
    auto go = [&](const char *opens) {
        if (std::strcmp(opens, "^") == 0) {
            if (open.size() > 1)
                open.pop_back();
        } else if (*opens != '\0' && open.size() < 8) {
            open.push_back(opens);
        }
    };
    auto inside = [&](const Hot &h, int &x, int &y) {
        x = rng.between(h.l, h.r);
        y = rng.between(h.t, h.b);
    };

    for (int i = 0; i < steps; ++i) {
        // A reference into the constant table, so it stays valid when go() changes the stack later
        // in the step.
        const Group &g = table.at(open.back());
        // The branches below compare against rising limits, so a weight is the difference between
        // neighbours. In percent: hot spot 34, listed key 10, click anywhere 6, drag 5, hold 3,
        // right click 2, move 2, one key 22, several keys 6, typed text 10.
        const int roll = rng.below(100);
        int x = 0, y = 0;
        if (roll < 34 && !g.hots.empty()) {
            const Hot &h =
                g.hots[static_cast<std::size_t>(rng.below(static_cast<int>(g.hots.size())))];
            inside(h, x, y);
            w.point("click", x, y);
            go(h.opens);
        } else if (roll < 44 && !g.keys.empty()) {
            const HotKey &k =
                g.keys[static_cast<std::size_t>(rng.below(static_cast<int>(g.keys.size())))];
            w.step(std::string("key ") + k.key);
            go(k.opens);
        } else if (roll < 50) {
            // The stack stays as it is, though the click may happen to land on something that
            // opens or closes a screen.
            w.point("click", rng.below(640), rng.below(480));
        } else if (roll < 55) {
            // A drag: down on a hot spot or anywhere, a few moves, up.
            if (!g.hots.empty() && rng.chance(60))
                inside(g.hots[static_cast<std::size_t>(rng.below(static_cast<int>(g.hots.size())))],
                       x, y);
            else
                x = rng.below(640), y = rng.below(480);
            w.point("press", x, y);
            // Each move is measured from the press point, not from the move before. The limits lie
            // a little past the 0 to 639 and 0 to 479 used for clicks, so a drag can leave that
            // area: 600 + 200 becomes 645.
            for (int m = rng.between(1, 4); m > 0; --m)
                w.point("move", std::clamp(x + rng.between(-200, 200), 0, 645),
                        std::clamp(y + rng.between(-200, 200), 0, 485));
            w.step("release");
        } else if (roll < 58) {
            // Without hot spots x and y keep their 0, and the hold is made in the corner.
            if (!g.hots.empty())
                inside(g.hots[static_cast<std::size_t>(rng.below(static_cast<int>(g.hots.size())))],
                       x, y);
            w.step("hold " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(rng.between(1, 40)));
        } else if (roll < 60) {
            w.point("rclick", rng.below(640), rng.below(480));
        } else if (roll < 62) {
            w.point("move", rng.below(640), rng.below(480));
        } else if (roll < 84) {
            std::string k = any_key(rng);
            // The key is replaced, not dropped, so the step still writes its one event.
            if (ends_program(program, open.back(), k))
                k = "Down";
            w.step("key " + k);
            // Other keys leave the stack alone here, even those the screen's own table lists as
            // opening something.
            if (k == "Esc")
                go("^");
        } else if (roll < 90) {
            std::string line = "keys";
            for (int n = rng.between(2, 6); n > 0; --n) {
                // Each key is checked against the screen believed open when the line starts, as
                // nothing in the line changes the stack.
                const std::string k = any_key(rng);
                line += " " + (ends_program(program, open.back(), k) ? std::string("Down") : k);
            }
            w.step(line);
        } else {
            // Typed text: printable characters with a few spaces between.
            std::string text;
            const int n = rng.between(1, 30);
            // n counts characters, not bytes: one beyond ASCII takes several bytes in UTF-8.
            for (int c = 0; c < n; ++c)
                text += rng.chance(80) ? printable(rng) : " ";
            // The text never begins with a space: " ab" becomes "Nab". n is at least 1, so there
            // is a first character to look at.
            if (text.front() == ' ')
                text.front() = 'N';
            w.step("type " + text);
        }
    }

    // Close whatever is open: Escape closes most screens; a list box only
    // closes on its OK button (at (x + 107, y + 170) for a box at (x, y));
    // the close boxes and OK buttons close the rest. Escape is sent again
    // and again in case a keyboard flush dropped one.
    const int list_boxes[][2] = {{150, 150}, {200, 200}, {200, 150},
                                 {270, 160}, {300, 150}, {150, 200}};
    // Which box is open is not known, so the OK position of each is clicked: the box at (150, 150)
    // gets a click at (257, 320).
    auto close_list_boxes = [&] {
        for (const auto &xy : list_boxes)
            w.point("click", xy[0] + 107, xy[1] + 170);
    };
    // The stack is not consulted from here on. Each round tries Escape, the list boxes and every
    // closing rectangle in turn, and repeating it lets a screen uncovered in one round be closed
    // in the next.
    for (int round = 0; round < 6; ++round) {
        for (int e = 0; e < 4; ++e)
            w.step("key Esc");
        close_list_boxes();
        for (int e = 0; e < 2; ++e)
            w.step("key Esc");
        // The map is walked in order of name, so these clicks come in a fixed order. Each goes to
        // the middle of its rectangle: 36 to 54 and 76 to 94 give (45, 85).
        for (const auto &[name, g] : table)
            for (const Hot &h : g.hots)
                if (std::strcmp(h.opens, "^") == 0 && name != "main")
                    w.point("click", (h.l + h.r) / 2, (h.t + h.b) / 2);
        close_list_boxes();
    }
    for (int e = 0; e < 4; ++e)
        w.step("key Esc");
    close_list_boxes();
    // ends_program is not asked in the closing part, so Esc can now reach the main screen of
    // arrange, where the random keys leave it out.
    for (int e = 0; e < 12; ++e)
        w.step("key Esc");
    // Counts the opening and closing lines too, so it is always larger than steps. A drag alone
    // adds three to six events.
    figures.events = w.events;
    return w.text;
}

} // namespace soak
