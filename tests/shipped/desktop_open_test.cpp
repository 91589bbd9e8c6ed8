// A double click in the file manager: with the installed desktop entry and
// shared MIME type (a staging install of this build, found through
// XDG_DATA_DIRS, so the machine's own databases stay as they are), gio open
// and xdg-open of a collection file start hoardix through its launcher with
// that collection open, judged on a picture of the file information of the
// main screen in the real window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/fonts.h"
#include "support/desktop.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

std::string shell_quoted(const std::string &text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int run_quietly(const std::string &command, const std::string &log) {
    const int status = std::system((command + " >>" + shell_quoted(log) + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using dt::near;
using dt::shown_at;

// True when the text stands at (x, y) of the screen in light blue, the
// colour of the main screen's file information: every pixel of its glyphs
// light blue, every other pixel of its cells not.
bool blue_text_at(const dt::Picture &pic, const dt::Geometry &g, int x, int y,
                  const std::string &text) {
    for (std::size_t k = 0; k < text.size(); ++k)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const bool ink =
                    (plat::font8x8[static_cast<unsigned char>(text[k])][row] & (0x80 >> col)) != 0;
                const std::uint32_t c =
                    shown_at(pic, g, x + 8 * static_cast<int>(k) + col + 0.5, y + row + 0.5);
                if (near(c, 0x5555FF) != ink)
                    return false;
            }
    return true;
}

bool alive(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) == 0 &&
           th::read_file("/proc/" + std::to_string(pid) + "/stat").find(") Z") == std::string::npos;
}

class RealWindow : public dt::DesktopTest {};

} // namespace

TEST_F(RealWindow, OpeningACollectionFileStartsHoardixWithItOpen) {
    for (const char *tool :
         {"gio", "xdg-open", "update-mime-database", "update-desktop-database", "cmake"})
        ASSERT_TRUE(dt::on_path(tool)) << tool << " is missing: bash scripts/deps.sh installs it";
    const std::string scratch = th::scratch_dir("desktop");
    const std::string log = scratch + "/log.txt";
    const std::string stage = scratch + "/stage";
    // The build installed as a package installs it; the package's triggers
    // run these two.
    ASSERT_EQ(run_quietly("cmake --install " + shell_quoted(HOARDIX_BUILD_DIR) + " --prefix " +
                              shell_quoted(stage),
                          log),
              0)
        << th::read_file(log);
    ASSERT_EQ(run_quietly("update-mime-database " + shell_quoted(stage + "/share/mime"), log), 0)
        << th::read_file(log);
    ASSERT_EQ(
        run_quietly("update-desktop-database " + shell_quoted(stage + "/share/applications"), log),
        0)
        << th::read_file(log);
    for (const char *dir : {"home", "data", "config", "etc", "docs"})
        fs::create_directories(scratch + "/" + dir);
    fs::copy_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir/COINS.ZDB",
                  scratch + "/docs/MINE.ZDB");
    fs::copy_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir/COINS.ZDB",
                  scratch + "/docs/theirs.zdb");

    // A session of the user's own: its data and settings folders empty, the
    // staging install before the system's folders.
    const std::map<std::string, std::string> env = {
        {"DISPLAY", desktop.name},
        {"HOME", scratch + "/home"},
        {"XDG_DATA_HOME", scratch + "/data"},
        {"XDG_CONFIG_HOME", scratch + "/config"},
        {"XDG_CONFIG_DIRS", scratch + "/etc"},
        {"XDG_DATA_DIRS", stage + "/share:/usr/share"},
        {"XDG_CURRENT_DESKTOP", "X-Generic"},
        {"PATH", stage + "/bin:/usr/local/bin:/usr/bin:/bin"},
        {"HOARDIX_HOME", scratch + "/progdir"},
        {"HOARDIX_VIDEO", "window"},
    };
    std::string settings = "env -i";
    for (const auto &[k, v] : env)
        settings += " " + k + "=" + shell_quoted(v);
    if (const char *test = std::getenv("HOARDIX_TEST"))
        settings += std::string(" HOARDIX_TEST=") + test;

    struct Case {
        const char *tool;
        std::string file;
        std::string shown;
    };
    for (const Case &c :
         {Case{"gio open", "MINE.ZDB", "MINE"}, Case{"xdg-open", "theirs.zdb", "theirs"}}) {
        SCOPED_TRACE(c.tool);
        // The type of the file as the desktop sees it.
        const std::string type_log = scratch + "/type.txt";
        fs::remove(type_log);
        run_quietly("cd " + shell_quoted(scratch) + " && " + settings +
                        " xdg-mime query filetype " + shell_quoted("docs/" + c.file),
                    type_log);
        EXPECT_NE(th::read_file(type_log).find("application/x-hoardix-collection"),
                  std::string::npos)
            << th::read_file(type_log);

        // The tool may wait for the program it started (xdg-open does):
        // it runs beside the test, its status kept in a file.
        const std::string status = scratch + "/status.txt";
        fs::remove(status);
        ASSERT_EQ(run_quietly("(cd " + shell_quoted(scratch + "/docs") + " && " + settings + " " +
                                  c.tool + " " + shell_quoted(c.file) + "; echo $? >" +
                                  shell_quoted(status) + ") </dev/null &",
                              log),
                  0);
        // The window of the program the desktop started.
        dt::Program p;
        p.display = desktop.name;
        p.dir = scratch + "/progdir";
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (p.window.empty() && std::chrono::steady_clock::now() < give_up) {
            std::string id = dt::xdotool(desktop.name, "search --onlyvisible --name Hoardix");
            if (const auto nl = id.find('\n'); nl != std::string::npos)
                id.resize(nl);
            if (!id.empty()) {
                const std::string pid = dt::xdotool(desktop.name, "getwindowpid " + id);
                p.pid = std::atoi(pid.c_str());
                p.window = id;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        ASSERT_FALSE(p.window.empty()) << "no window of hoardix\n" << th::read_file(log);
        ASSERT_GT(p.pid, 0);
        dt::pace(p);
        dt::xdotool(desktop.name, "windowactivate " + p.window);
        dt::xdotool(desktop.name, "windowfocus " + p.window);
        dt::pace(p);
        dt::press(p, "Return"); // the logo

        // The main screen with the collection open: its name and its 36
        // records in the file information.
        const std::string picture = scratch + "/" + c.file + ".png";
        dt::Picture pic;
        bool shown = false;
        for (int i = 0; i < 60 && !shown; ++i) {
            pic = dt::grab(desktop.name, picture);
            const dt::Geometry g = dt::geometry(p);
            shown = !pic.empty() && blue_text_at(pic, g, 410, 89, c.shown) &&
                    blue_text_at(pic, g, 433, 103, "36");
            if (!shown)
                dt::pace(p);
        }
        EXPECT_TRUE(shown) << "the file information does not show " << c.shown << " (" << picture
                           << ")";
        // The program directory is the launcher's, and the collection stays
        // where it is.
        EXPECT_TRUE(fs::exists(scratch + "/progdir/SUPPORT.000"));
        EXPECT_FALSE(fs::exists(scratch + "/progdir/" + c.file));

        ASSERT_TRUE(dt::send_close(desktop.name, p.window));
        for (int i = 0; i < 300 && alive(p.pid); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (alive(p.pid)) {
            ADD_FAILURE() << "hoardix did not end when its window was closed";
            ::kill(p.pid, SIGKILL);
        }
        for (int i = 0; i < 300 && th::read_file(status).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(th::read_file(status), "0\n") << th::read_file(log);
    }
}
