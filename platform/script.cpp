/*
 * Turns the text of an input script into a flat list of steps. parse_script cuts the text into
 * lines, skips blank lines and lines starting with '#', and hands the others to parse_line, which
 * chooses the step by the first word and appends to the shared list. The small readers report
 * failure by false or by key code 0, and parse_line turns that into a message. A failed line
 * empties the list, so a caller gets the whole script or nothing.
 */
#include "platform/script.h"

#include "platform/cp850.h"
#include "platform/file_names.h"
#include "platform/keycodes.h"

namespace plat {

namespace {

// Largest coordinate or count a step may give; the pointer is clamped to
// the screen when the step is applied.
constexpr int kMaxNumber = 32767;

bool is_space(char c) {
    return c == ' ' || c == '\t';
}

// The words are views into s, so they are valid only as long as its text is. Runs of blanks count
// as one separator and produce no empty words.
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i]))
            ++i;
        std::size_t start = i;
        while (i < s.size() && !is_space(s[i]))
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Takes decimal digits only, so a sign is refused. The limit of five digits keeps v at 99999 or
// less, so it cannot overflow before the range check: "00012" gives 12, "40000" fails. On failure
// value is left as it was.
bool parse_number(std::string_view w, int &value) {
    if (w.empty() || w.size() > 5)
        return false;
    int v = 0;
    for (char c : w) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > kMaxNumber)
        return false;
    value = v;
    return true;
}

// A key word: a single printable character (UTF-8: a letter beyond ASCII
// is its code page 850 character) or a key name.
std::uint16_t parse_key(std::string_view w) {
    std::size_t length = 0;
    const int c = cp850::from_utf8(w, length);
    // A character that takes up the whole word is the key itself; a longer word is looked up as a
    // name. Blanks, control characters and failed conversions (c below 0) give 0, which callers
    // report as an unknown key.
    if (length == w.size())
        return c > 32 && cp850::is_text(c) ? keycode::from_char(static_cast<unsigned char>(c)) : 0;
    return keycode::from_name(w);
}

// The line as it may appear in a message: control and non-ASCII bytes as
// \xNN, long lines cut.
std::string printable(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The limit counts characters written, not bytes read, and is tested before each byte, so an
    // escape is never cut in half: 59 characters plus one escape make 63.
    for (std::size_t i = 0; i < s.size() && out.size() < 60; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() >= 60)
        out += "...";
    return out;
}

// The text after the step word and one separating blank, unchanged.
std::string_view rest_after_word(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && is_space(line[i]))
        ++i;
    while (i < line.size() && !is_space(line[i]))
        ++i;
    // Only one blank is dropped, so "type", two blanks and "hi" leave " hi". With nothing after
    // the word, i equals the size and the result is empty.
    if (i < line.size())
        ++i;
    return line.substr(i);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads one line into steps; "" on success, else what is wrong.
std::string parse_line(std::string_view line, int number, std::vector<ScriptStep> &steps) {
    std::vector<std::string_view> w = split_words(line);
    // Needs at least one word in the line; parse_script ensures this by skipping lines that are
    // blank after trimming.
    std::string_view word = w[0];
    ScriptStep step;
    step.line = number;
    // count leaves out the step word itself, hence the + 1.
    auto need = [&](std::size_t count, const char *usage) -> std::string {
        if (w.size() != count + 1)
            return std::string("expected \"") + usage + "\"";
        return "";
    };
    auto point = [&](std::size_t from) -> bool {
        return parse_number(w[from], step.x) && parse_number(w[from + 1], step.y);
    };

    if (dos_same_name(word, "key")) {
        if (std::string e = need(1, "key K"); !e.empty())
            return e;
        std::uint16_t code = parse_key(w[1]);
        if (code == 0)
            return "unknown key \"" + printable(w[1]) + "\"";
        step.kind = ScriptStep::Kind::Key;
        step.keys.push_back(code);
        steps.push_back(std::move(step));
    } else if (dos_same_name(word, "type")) {
        // UTF-8: a letter beyond ASCII is typed as its code page 850
        // character. One the code page does not hold, or bytes that are not
        // UTF-8, make the line one that cannot be read.
        std::string_view text = rest_after_word(line);
        // Each pass takes one character off the front, which may be several bytes. Steps added
        // before a bad character stay in the list until parse_script clears it.
        while (!text.empty()) {
            std::size_t length = 0;
            const int c = cp850::from_utf8(text, length);
            // Code 0 marks a character that cannot be typed. A carriage return inside the line is
            // refused here although it converts, and so gets the second message below.
            const std::uint16_t code =
                c >= 0 && c != '\r' ? keycode::from_char(static_cast<unsigned char>(c)) : 0;
            if (code == 0 && c < 0)
                return "cannot type \"" + printable(text.substr(0, length)) +
                       "\": no character of code page 850";
            if (code == 0)
                return "cannot type the byte \"" + printable(text.substr(0, length)) + "\"";
            text.remove_prefix(length);
            ScriptStep k;
            k.kind = ScriptStep::Kind::Key;
            k.line = number;
            k.keys.push_back(code);
            steps.push_back(std::move(k));
        }
    } else if (dos_same_name(word, "keys")) {
        if (w.size() < 2)
            return "expected \"keys K K ...\"";
        step.kind = ScriptStep::Kind::Keys;
        // The codes gather in one step, in the order written, unlike "type", which makes a step
        // for each character.
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::uint16_t code = parse_key(w[i]);
            if (code == 0)
                return "unknown key \"" + printable(w[i]) + "\"";
            step.keys.push_back(code);
        }
        steps.push_back(std::move(step));
    } else if (dos_same_name(word, "move") || dos_same_name(word, "press") ||
               dos_same_name(word, "click") || dos_same_name(word, "rclick")) {
        std::string usage = std::string(dos_same_name(word, "move")    ? "move"
                                        : dos_same_name(word, "press") ? "press"
                                        : dos_same_name(word, "click") ? "click"
                                                                       : "rclick") +
                            " X Y";
        if (std::string e = need(2, usage.c_str()); !e.empty())
            return e;
        if (!point(1))
            return "bad coordinates in \"" + usage + "\"";
        if (dos_same_name(word, "move")) {
            step.kind = ScriptStep::Kind::Move;
        } else if (dos_same_name(word, "rclick")) {
            step.kind = ScriptStep::Kind::RClick;
        } else {
            step.kind = ScriptStep::Kind::Press;
        }
        // Copied, not moved, because a click uses the step again: "click 10 20" gives a Press and
        // then a Release, both with x 10, y 20 and the same line number.
        steps.push_back(step);
        if (dos_same_name(word, "click")) {
            step.kind = ScriptStep::Kind::Release;
            steps.push_back(step);
        }
    } else if (dos_same_name(word, "release")) {
        if (std::string e = need(0, "release"); !e.empty())
            return e;
        step.kind = ScriptStep::Kind::Release;
        steps.push_back(std::move(step));
    } else if (dos_same_name(word, "hold")) {
        if (std::string e = need(3, "hold X Y N"); !e.empty())
            return e;
        if (!point(1))
            return "bad coordinates in \"hold X Y N\"";
        // parse_number accepts 0, so the lower bound needs its own test.
        if (!parse_number(w[3], step.n) || step.n < 1)
            return "bad count in \"hold X Y N\"";
        step.kind = ScriptStep::Kind::Hold;
        steps.push_back(std::move(step));
    } else if (dos_same_name(word, "snap")) {
        // Taken from the line instead of the split words, so blanks inside a file name survive
        // while those around it go.
        std::string_view file = trim(rest_after_word(line));
        if (file.empty())
            return "expected \"snap FILE\"";
        // The cast matters where char is signed: bytes from 128 up would be negative and be
        // refused as control characters.
        for (char ch : file)
            if (static_cast<unsigned char>(ch) < 32 || ch == 127)
                return "bad file name in \"snap FILE\"";
        step.kind = ScriptStep::Kind::Snap;
        step.file = std::string(file);
        steps.push_back(std::move(step));
    } else {
        return "unknown step \"" + printable(word) + "\"";
    }
    return "";
}

} // namespace

bool parse_script(std::string_view text, std::vector<ScriptStep> &steps, std::string &error) {
    steps.clear();
    error.clear();
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Steps past the line feed. For a last line without one, pos ends beyond the size and the
        // loop stops.
        pos = end + 1;
        // Counted before any line is skipped, so numbers in messages match the script as an editor
        // shows it.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view content = trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Gets line, not the trimmed content, because blanks at the end of a "type" step are typed
        // too.
        std::string problem = parse_line(line, number, steps);
        if (!problem.empty()) {
            error = "input script line " + std::to_string(number) + ": " + problem + ": " +
                    printable(content);
            steps.clear();
            return false;
        }
    }
    return true;
}

} // namespace plat
