// The input script: reading it, and the timing rule that makes runs
// repeatable (checked through a probe program run headless).
#include "platform/script.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Kind = plat::ScriptStep::Kind;

TEST(ScriptReader, ReadsEveryStepKind) {
    const std::string text = "# a comment\r\n"
                             "\n"
                             "key a\r\n"
                             "key Enter\n"
                             "key ?\n"
                             "key f10\n"
                             "type A b\n"
                             "keys Up Down x\n"
                             "move 1 2\n"
                             "press 3 4\n"
                             "release\n"
                             "click 5 6\n"
                             "hold 7 8 9\n"
                             "rclick 10 11\n"
                             "snap out/shot 1.png  \n";
    std::vector<plat::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(plat::parse_script(text, steps, error)) << error;
    // Mirrors the step's fields except the file name, which just the snap step has and which is
    // checked on its own at the end.
    struct Want {
        Kind kind;
        std::vector<std::uint16_t> keys;
        int x, y, n, line;
    };
    const std::vector<Want> want = {
        {Kind::Key, {0x1E61}, 0, 0, 0, 3}, {Kind::Key, {0x1C0D}, 0, 0, 0, 4},
        {Kind::Key, {0x353F}, 0, 0, 0, 5}, {Kind::Key, {0x4400}, 0, 0, 0, 6},
        {Kind::Key, {0x1E41}, 0, 0, 0, 7}, {Kind::Key, {0x3920}, 0, 0, 0, 7},
        {Kind::Key, {0x3062}, 0, 0, 0, 7}, {Kind::Keys, {0x4800, 0x5000, 0x2D78}, 0, 0, 0, 8},
        {Kind::Move, {}, 1, 2, 0, 9},      {Kind::Press, {}, 3, 4, 0, 10},
        {Kind::Release, {}, 0, 0, 0, 11},  {Kind::Press, {}, 5, 6, 0, 12},
        {Kind::Release, {}, 5, 6, 0, 12},  {Kind::Hold, {}, 7, 8, 9, 13},
        {Kind::RClick, {}, 10, 11, 0, 14}, {Kind::Snap, {}, 0, 0, 0, 15},
    };
    // Must stop the test on a mismatch, since the loop indexes both lists by the length of want.
    ASSERT_EQ(steps.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].kind, want[i].kind);
        EXPECT_EQ(steps[i].keys, want[i].keys);
        EXPECT_EQ(steps[i].x, want[i].x);
        EXPECT_EQ(steps[i].y, want[i].y);
        EXPECT_EQ(steps[i].n, want[i].n);
        EXPECT_EQ(steps[i].line, want[i].line);
    }
    // The space inside the name is kept and the two spaces after it are dropped.
    EXPECT_EQ(steps.back().file, "out/shot 1.png");
}

TEST(ScriptReader, KeyCodesOfTheOldKeyboard) {
    struct Case {
        const char *word;
        std::uint16_t code;
    };
    // Characters on one physical key share the scan code and differ in the low byte: "a" is 0x1E61
    // and "A" 0x1E41, "1" is 0x0231 and "!" 0x0221. Cursor and function keys have no character, so
    // their low byte is 0.
    const Case cases[] = {
        {"Enter", 0x1C0D}, {"Esc", 0x011B},  {"Backspace", 0x0E08}, {"Tab", 0x0F09},
        {"Space", 0x3920}, {"Up", 0x4800},   {"Down", 0x5000},      {"Left", 0x4B00},
        {"Right", 0x4D00}, {"Home", 0x4700}, {"End", 0x4F00},       {"PgUp", 0x4900},
        {"PgDn", 0x5100},  {"Ins", 0x5200},  {"Del", 0x5300},       {"F1", 0x3B00},
        {"F10", 0x4400},   {"a", 0x1E61},    {"A", 0x1E41},         {"1", 0x0231},
        {"0", 0x0B30},     {"!", 0x0221},    {"/", 0x352F},         {"\\", 0x2B5C},
        {"~", 0x297E},     {"z", 0x2C7A},
    };
    for (const Case &c : cases) {
        std::vector<plat::ScriptStep> steps;
        std::string error;
        // The text has no newline at its end, so this also requires that an unterminated last line
        // is read.
        ASSERT_TRUE(plat::parse_script(std::string("key ") + c.word, steps, error)) << error;
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].keys[0], c.code) << c.word;
    }
}

// UTF-8 in a script is typed as a keyboard layout types it: each letter
// beyond ASCII as its code page 850 character, with scan code 0.
TEST(ScriptReader, LettersBeyondAsciiArriveAsCodePage850) {
    std::vector<plat::ScriptStep> steps;
    std::string error;
    // The literal is split after \xA7 because a hex escape takes in as many hex digits as follow,
    // and the 'a' of "aise" would be one of them.
    ASSERT_TRUE(plat::parse_script("type M\xC3\xBCnze Fran\xC3\xA7"
                                   "aise\n"
                                   "key \xC3\x89\n"
                                   "keys \xC3\x9F \xC2\xA3 Enter\n",
                                   steps, error))
        << error;
    std::vector<std::uint16_t> typed;
    // Takes the steps of the type line and leaves the last two, which come from the key and keys
    // lines. Adding 2 to i, instead of subtracting it from the unsigned size, avoids a wrap to a
    // huge bound if fewer than two steps were read.
    for (std::size_t i = 0; i + 2 < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, Kind::Key);
        typed.push_back(steps[i].keys.at(0));
    }
    EXPECT_EQ(typed, (std::vector<std::uint16_t>{0x324D, 0x0081, 0x316E, 0x2C7A, 0x1265, 0x3920,
                                                 0x2146, 0x1372, 0x1E61, 0x316E, 0x0087, 0x1E61,
                                                 0x1769, 0x1F73, 0x1265}));
    // The 15 characters of the type line, space included, must give 15 steps, with two more for
    // the lines after it. This also guards the index from the end below.
    ASSERT_EQ(steps.size(), typed.size() + 2);
    EXPECT_EQ(steps[steps.size() - 2].keys, (std::vector<std::uint16_t>{0x0090}));
    EXPECT_EQ(steps.back().kind, Kind::Keys);
    // Characters beyond ASCII and a named key can stand together in one keys step; just the first
    // two have scan code 0.
    EXPECT_EQ(steps.back().keys, (std::vector<std::uint16_t>{0x00E1, 0x009C, 0x1C0D}));
}

TEST(ScriptReader, BadLinesAreNamed) {
    struct Case {
        const char *text;
        const char *message;
    };
    // Each message names the first bad line and quotes the offending word, with unprintable bytes
    // written as \x escapes so that the error stays readable. Limits shown here: a coordinate may
    // be neither negative nor as large as 99999, a hold needs a count above 0, and F11 is not a
    // known key. A character missing from the code page is refused whole, as the three bytes E2 82
    // AC, while a byte that is no valid UTF-8 is named alone.
    const Case cases[] = {
        {"key a\nbogus 1\n", "input script line 2: unknown step \"bogus\""},
        {"key\n", "input script line 1: expected \"key K\""},
        {"key a b\n", "line 1: expected \"key K\""},
        {"key F11\n", "line 1: unknown key \"F11\""},
        {"keys\n", "line 1: expected \"keys K K ...\""},
        {"keys a Nope\n", "line 1: unknown key \"Nope\""},
        {"\n\nmove 1\n", "line 3: expected \"move X Y\""},
        {"click -1 5\n", "line 1: bad coordinates"},
        {"press 1 99999\n", "line 1: bad coordinates"},
        {"hold 1 2 0\n", "line 1: bad count"},
        {"release now\n", "line 1: expected \"release\""},
        {"snap   \n", "line 1: expected \"snap FILE\""},
        {"type caf\x01\n", "line 1: cannot type the byte \"\\x01\""},
        // UTF-8 beyond what the code page holds, and bytes that are not
        // UTF-8 at all.
        {"type 5 \xE2\x82\xAC\n",
         "line 1: cannot type \"\\xE2\\x82\\xAC\": no character of code page 850"},
        {"type caf\xC3\n", "line 1: cannot type \"\\xC3\": no character of code page 850"},
        {"type \xE9t\xE9\n", "line 1: cannot type \"\\xE9\": no character"},
        {"key \xE2\x82\xAC\n", "line 1: unknown key \"\\xE2\\x82\\xAC\""},
        {"keys a \xC3\n", "line 1: unknown key \"\\xC3\""},
        {"\x01\x02\n", "line 1: unknown step \"\\x01\\x02\""},
    };
    for (const Case &c : cases) {
        std::vector<plat::ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(plat::parse_script(c.text, steps, error)) << c.text;
        // Looks for a part of the error, so a case may leave out the "input script" prefix or the
        // tail of a long message.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A failed read hands back no steps at all, even when good lines came before the bad one,
        // as "key a" does in the first case.
        EXPECT_TRUE(steps.empty());
    }
}

TEST(ScriptReader, AnyBytesAreReadOrRefusedWithoutHarm) {
    // The fixed seed gives the same 2000 texts on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::string words[] = {"key ", "type ", "keys ", "move ", "click ", "hold ", "snap ",
                                 "\n",   " ",     "1",     "99999", "Enter",  "#",     "\r"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int parts = static_cast<int>(rng() % 12);
        for (int i = 0; i < parts; ++i) {
            // About half the parts are script words, so that some texts get past the step name and
            // reach the parsing of arguments; the rest are single bytes of any value, NUL
            // included.
            if (rng() % 2)
                text += words[rng() % std::size(words)];
            else
                text += static_cast<char>(rng() % 256);
        }
        std::vector<plat::ScriptStep> steps;
        std::string error;
        bool ok = plat::parse_script(text, steps, error);
        // Success and an empty error must go together, so a caller can test either one.
        EXPECT_EQ(ok, error.empty());
        if (!ok) {
            // Finding the prefix at position 0 is a starts-with test: whatever the bytes were, the
            // error must name a line.
            EXPECT_EQ(error.rfind("input script line ", 0), 0u) << error;
        }
    }
}

// The probe prints one line per poll: "k CODE" for a key read, "m X Y B" for
// a mouse query, "w CODE" for a wait for a key, "f" for a flush.
std::vector<std::string> polls(const std::string &out) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < out.size()) {
        std::size_t end = out.find('\n', pos);
        // A last line without a newline is still kept; pos then moves past the end and the loop
        // stops.
        if (end == std::string::npos)
            end = out.size();
        std::string line = out.substr(pos, end - pos);
        // Drops the lines the probes print while setting up, so that the expected lists hold just
        // what came after.
        if (line.rfind("drawn", 0) != 0 && line.rfind("reset", 0) != 0)
            lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TimingRule, EndOfScriptEndsTheRunWithStatus3) {
    std::string dir = th::scratch_dir();
    // The probe polls in an endless loop, so the end of the script is what stops it. With the
    // default pattern "km" the key read takes the only step; the mouse query after it finds none
    // left and ends the run before it can print.
    th::RunResult r = probe::run("poll", dir, "key a\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "input script ended\n");
    EXPECT_EQ(polls(r.out), (Lines{"k 1E61"}));
    // With no script at all the first poll ends it.
    r = probe::run("poll", dir, "");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(polls(r.out), Lines{});
}

TEST(TimingRule, BadLineEndsTheRunBeforeAnythingIsDrawn) {
    std::string dir = th::scratch_dir();
    th::RunResult r = probe::run("poll", dir, "key a\n\nclick 10\nkey b\n");
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // A script file that cannot be read gives the same status as a bad line, here with the file's
    // name in the message.
    r = probe::run("poll", dir, "", {{"HOARDIX_INPUT", dir + "/missing.txt"}});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
}

TEST(TimingRule, OneStepAtEachPoll) {
    // The pattern sets the order of the probe's polls and starts over when used up, so "m" alone
    // means mouse queries without end.
    struct Case {
        const char *name;
        const char *pattern;
        const char *script;
        Lines want;
    };
    // In the first case the key read finds a move next and answers 0000, the mouse query applies
    // the move, the next read takes 'a', the next query finds a key waiting and repeats 10 20, and
    // the last read takes 'b'. In the flush case the first read takes 'a' from the keys step, the
    // flush throws away the queued 'b' and leaves the script alone, so the next read gets 'c'. The
    // pointer starts at 320 240, and 900 700 is held to 639 479 on the 640x480 screen.
    const Case cases[] = {
        {"move, then keys",
         "km",
         "move 10 20\nkey a\nkey b\n",
         {"k 0000", "m 10 20 0", "k 1E61", "m 10 20 0", "k 3062"}},
        {"a press is seen before the next step",
         "kkkmk",
         "press 30 40\nkey a\n",
         {"k 0000", "k 0000", "k 0000", "m 30 40 1", "k 1E61"}},
        {"a press at a mouse query is seen by it",
         "m",
         "press 30 40\nrelease\nmove 1 1\n",
         {"m 30 40 1", "m 30 40 0", "m 1 1 0"}},
        {"hold waits for N queries",
         "mk",
         "hold 5 6 3\nkey x\n",
         {"m 5 6 1", "k 0000", "m 5 6 1", "k 0000", "m 5 6 1", "k 2D78"}},
        {"a right click is seen once", "m", "rclick 7 8\nmove 9 9\n", {"m 7 8 2", "m 9 9 0"}},
        {"a click is a press and a release",
         "mm",
         "click 3 3\nmove 4 4\n",
         {"m 3 3 1", "m 3 3 0", "m 4 4 0"}},
        {"keys typed ahead wait in the queue",
         "k",
         "keys a b Enter\n",
         {"k 1E61", "k 3062", "k 1C0D"}},
        {"a flush applies no step", "kfk", "keys a b\nkey c\n", {"k 1E61", "f", "k 2E63"}},
        {"a wait for a key applies steps until one comes",
         "w",
         "move 1 2\nmove 3 4\nkey d\n",
         {"w 2064"}},
        {"type makes one step per character", "kk", "type ab\n", {"k 1E61", "k 3062"}},
        {"the pointer stays on the screen", "m", "move 900 700\n", {"m 639 479 0"}},
        {"a key waits for a key read", "mmk", "key a\n", {"m 320 240 0", "m 320 240 0", "k 1E61"}},
        {"a move waits for a mouse query", "kkm", "move 5 5\n", {"k 0000", "k 0000", "m 5 5 0"}},
        {"a snapshot waits for a key read",
         "mk",
         "snap s.png\nmove 2 2\n",
         {"m 320 240 0", "k 0000", "m 2 2 0"}},
        {"a wait for a key takes key steps only", "wm", "key a\nmove 6 6\n", {"w 1E61", "m 6 6 0"}},
    };
    std::string dir = th::scratch_dir();
    for (const Case &c : cases) {
        // Each case gets a process of its own, so no queued key, button or pointer position
        // carries over to the next.
        th::RunResult r = probe::run("poll", dir, c.script, {{"PROBE_PATTERN", c.pattern}});
        EXPECT_EQ(r.status, 3) << c.name << "\n" << r.err;
        EXPECT_EQ(polls(r.out), c.want) << c.name;
    }
}

TEST(TimingRule, AStepWhoseKindDoesNotComeIsAppliedAfter1000Polls) {
    // A key while only the mouse is read waits in the queue for the next
    // key read; a pointer step while only keys are read goes to the next
    // mouse query.
    std::string dir = th::scratch_dir();
    // One query more than the limit. The pattern is 1002 polls long: 1001 queries leave the
    // pointer where it was, the key read gets 'a', and the pattern then wraps round to a query,
    // which takes the move.
    const std::string mice(1001, 'm');
    th::RunResult r = probe::run("poll", dir, "key a\nmove 2 2\n", {{"PROBE_PATTERN", mice + "k"}});
    EXPECT_EQ(r.status, 3) << r.err;
    Lines want(1001, "m 320 240 0");
    want.push_back("k 1E61");
    want.push_back("m 2 2 0");
    EXPECT_EQ(polls(r.out), want);

    // The same with the kinds swapped: 1001 key reads answer 0000, the one mouse query sees 3 3,
    // and the wrapped pattern reads 'b'.
    const std::string keys(1001, 'k');
    r = probe::run("poll", dir, "move 3 3\nkey b\n", {{"PROBE_PATTERN", keys + "m"}});
    EXPECT_EQ(r.status, 3) << r.err;
    want.assign(1001, "k 0000");
    want.push_back("m 3 3 0");
    want.push_back("k 3062");
    EXPECT_EQ(polls(r.out), want);
}

TEST(TimingRule, AWaitForAKeyNeverHangsOnAHeldButton) {
    // A wait for a key cannot see the mouse, so it lets the script go on.
    std::string dir = th::scratch_dir();
    // Normally a press holds back the next step until a mouse query has seen it. This pattern has
    // no query, so the wait itself must pass over the press to reach the key.
    th::RunResult r = probe::run("poll", dir, "press 1 1\nkey q\n", {{"PROBE_PATTERN", "w"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(polls(r.out), (Lines{"w 1071"}));
}

TEST(TimingRule, SnapshotsAndScreenSize) {
    std::string dir = th::scratch_dir();
    // The folder sub is never made here, so the second snapshot fails while the first succeeds.
    // Status 3 shows that the run still reached the end of the script.
    th::RunResult r = probe::run("poll", dir, "snap a.png\nmove 1 1\nsnap sub/b.png\n",
                                 {{"HOARDIX_SCREEN", "320x200"}});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("drawn 320x200"), std::string::npos);
    th::Snapshot snap;
    // Snapshot names are relative to the folder the probe runs in. The read must succeed before
    // the size means anything, hence the assert.
    ASSERT_TRUE(th::read_snapshot(dir + "/a.png", snap));
    EXPECT_EQ(snap.width, 320);
    EXPECT_EQ(snap.height, 200);
    // A snapshot that cannot be written is reported and the run goes on.
    EXPECT_NE(r.err.find("line 3: cannot write snapshot sub/b.png"), std::string::npos) << r.err;
    r = probe::run("poll", dir, "", {{"HOARDIX_SCREEN", "big"}});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("HOARDIX_SCREEN"), std::string::npos);
}

TEST(MouseDriver, ResetAnswersWhetherADriverIsThere) {
    std::string dir = th::scratch_dir();
    // This probe prints one line and returns without polling, so an empty script does not end it
    // early and the output can be compared whole.
    EXPECT_EQ(probe::run("mouse", dir, "").out, "reset FFFF\n");
    EXPECT_EQ(probe::run("mouse", dir, "", {{"HOARDIX_MOUSE", "none"}}).out, "reset 0000\n");
}

} // namespace

// A close of the window (HOARDIX_CLOSE_AT makes one headless) runs the
// program's handler at the next input poll, inside the wait that was
// running: with the pointer shown, on the keys as they come; afterwards the
// wait has its hidden pointer and its colour back. A close while the
// handler runs raises the flag instead; without a handler the flag is all.
TEST(CloseOfTheWindow, RunsTheHandlerAtTheNextPoll) {
    // Which reader gets b, n and c tells the cases apart: the handler takes keys from the same
    // script as the wait it interrupts.
    const std::string script = "key a\nkey b\nkey n\nkey c\n";
    const struct {
        const char *what;
        bool handler;
        const char *close_at;
        // With a handler, the second wait does not return for the close: the handler reads b, then
        // n, which ends it, and the same wait goes on to c, again with colour 3 though the handler
        // had set 12. With a second close the handler leaves after b, so n and c go to the waits.
        // Without a handler the second wait returns 0000 and the flag reads 1, and the later waits
        // get b, n and c.
        Lines want;
    } cases[] = {
        {"handler",
         true,
         "2",
         {"w 1E61 shown 0 colour 3", "handler: shown 1", "handler: k 3062", "handler: k 316E",
          "w 2E63 shown 0 colour 3"}},
        {"a second close meanwhile",
         true,
         "2,3",
         {"w 1E61 shown 0 colour 3", "handler: shown 1", "handler: k 3062", "handler: closed again",
          "w 316E shown 0 colour 3", "w 2E63 shown 0 colour 3"}},
        {"no handler",
         false,
         "2",
         {"w 1E61 shown 0 colour 3", "w 0000 shown 0 colour 3", "close 1",
          "w 3062 shown 0 colour 3", "w 316E shown 0 colour 3", "w 2E63 shown 0 colour 3"}},
    };
    const std::string dir = th::scratch_dir();
    for (const auto &c : cases) {
        std::map<std::string, std::string> env{{"HOARDIX_CLOSE_AT", c.close_at}};
        // The variable is set for handler cases alone, because the probe tests whether it exists
        // and not its value; "0" would switch the handler on too.
        if (c.handler)
            env["PROBE_HANDLER"] = "1";
        const th::RunResult r = probe::run("close", dir, script, env);
        // Status 3 means that the close did not end the program: it ran on until the script was
        // used up.
        EXPECT_EQ(r.status, 3) << c.what << "\n" << r.err;
        EXPECT_EQ(polls(r.out), c.want) << c.what;
    }
}
