// Files behind links, as users keep them: a collection in a synced folder
// with a symbolic link to it in the data directory, a type file that a
// dotfile manager links, a file with a second hard link. Every whole-file
// write of the three programs writes through a symbolic link (a chain of
// them, relative or absolute, into another folder) to the file it points to,
// with the all-or-nothing writer beside that file, and the link stays a
// link. A file with another hard link is written in place behind a whole
// copy of its old bytes, so both names keep showing the same file; a write
// killed half-way is put right by the next read or write. A link that points
// at nothing gets its file made only inside the folder the name was given
// in; a typed name never makes a file elsewhere.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "faults/writers.h"

namespace fs = std::filesystem;

namespace {

enum class Shape { beside, other_folder, absolute, chain, hard_link };

struct LinkShape {
    const char *what;
    Shape shape;
};

const LinkShape kShapes[] = {
    {"a link to a file beside it", Shape::beside},
    {"a relative link into another folder", Shape::other_folder},
    {"an absolute link into another folder", Shape::absolute},
    {"a chain of three links, relative and absolute", Shape::chain},
    {"a second hard link in another folder", Shape::hard_link},
};

std::string link_text(const std::string &path) {
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    return ec ? std::string() : to.string();
}

bool is_link(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct stat stat_of(const std::string &path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

// Puts the file name of dir behind the shape; returns the links made (their
// paths and texts) and the file they lead to.
struct Made {
    std::vector<std::pair<std::string, std::string>> links;
    std::string target;      // the file the name leads to
    std::string second_name; // the hard link
    ino_t inode = 0;
};

Made make_shape(Shape shape, const std::string &dir, const std::string &far,
                const std::string &file) {
    Made m;
    const std::string name = dir + "/" + file;
    const auto link = [&](const std::string &text, const std::string &at) {
        fs::create_symlink(text, at);
        m.links.emplace_back(at, text);
    };
    switch (shape) {
    case Shape::beside:
        m.target = name + ".real";
        fs::rename(name, m.target);
        link(file + ".real", name);
        break;
    case Shape::other_folder:
        m.target = far + "/" + file;
        fs::rename(name, m.target);
        link("../" + fs::path(far).filename().string() + "/" + file, name);
        break;
    case Shape::absolute:
        m.target = far + "/" + file;
        fs::rename(name, m.target);
        link(m.target, name);
        break;
    case Shape::chain:
        m.target = far + "/" + file;
        fs::rename(name, m.target);
        link(file + ".hop", name);
        link(far + "/hop", name + ".hop");
        link(file, far + "/hop");
        break;
    case Shape::hard_link:
        m.target = name;
        m.second_name = far + "/second name";
        fs::create_hard_link(name, m.second_name);
        m.inode = stat_of(name).st_ino;
        break;
    }
    return m;
}

// The snapshot of a message after the steps.
th::Snapshot snap_after(const std::string &dir, const std::string &steps,
                        const std::map<std::string, std::string> &env, th::RunResult &r) {
    const std::string snap = ut::snap_file(dir, "told.png");
    r = th::run_headless(th::hoardix_bin(), dir, steps + "snap " + snap + "\n", env, 60);
    th::Snapshot s;
    th::read_snapshot(snap, s);
    return s;
}

} // namespace

TEST(Links, EveryWriteGoesThroughTheLinkAndKeepsIt) {
    for (const wr::Writer &w : wr::writers()) {
        const std::string expected = wr::written_bytes(w, wr::tag_of(w.what));
        for (const LinkShape &shape : kShapes) {
            SCOPED_TRACE(std::string(w.what) + ", " + shape.what);
            const std::string tag = wr::tag_of(std::string(w.what) + " " + shape.what);
            const std::string dir = th::scratch_dir(tag);
            const std::string far = th::scratch_dir(tag + "-far");
            wr::prepare(w, dir);
            const std::string old = th::read_file(dir + "/" + w.file);
            const Made m = make_shape(shape.shape, dir, far, w.file);

            const auto r = wr::run(w, dir);
            EXPECT_EQ(r.status, wr::done_status(w)) << r.err;
            for (const auto &[at, text] : m.links) {
                EXPECT_TRUE(is_link(at)) << at << " is no longer a link";
                EXPECT_EQ(link_text(at), text) << at;
            }
            EXPECT_EQ(th::read_file(m.target), expected) << "the file the link leads to";
            const struct stat st = stat_of(m.target);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            if (shape.shape == Shape::hard_link) {
                EXPECT_FALSE(is_link(m.target));
                EXPECT_EQ(st.st_ino, m.inode) << "the file was split from its other name";
                EXPECT_EQ(st.st_nlink, 2u);
                EXPECT_EQ(th::read_file(m.second_name), expected) << "the other name";
            } else {
                EXPECT_EQ(st.st_nlink, 1u);
            }
            EXPECT_EQ(wr::hidden_names({dir, far}), std::vector<std::string>{});
            EXPECT_NE(old, expected);
        }
    }
}

// A link to a file that is not there: Save As makes the file where the link
// points when that is inside the data directory, and refuses (saying so,
// making nothing) when it points elsewhere.
TEST(Links, ALinkToNothingMakesItsFileOnlyInsideTheFolder) {
    const std::string save_as = wr::kOpen + "key F\nkey V\ntype new\nkey Enter\n";
    const struct {
        const char *what;
        // Makes NEW.ZDB a link in dir; far is a folder outside it. Returns
        // the file the link leads to.
        std::string (*make)(const std::string &dir, const std::string &far);
        bool made; // the file is made there
    } cases[] = {
        {"to a file beside it",
         [](const std::string &dir, const std::string &) {
             fs::create_symlink("new.real", dir + "/NEW.ZDB");
             return dir + "/new.real";
         },
         true},
        {"into a folder inside",
         [](const std::string &dir, const std::string &) {
             fs::create_directory(dir + "/kept");
             fs::create_symlink("kept/NEW.ZDB", dir + "/NEW.ZDB");
             return dir + "/kept/NEW.ZDB";
         },
         true},
        {"a chain ending inside",
         [](const std::string &dir, const std::string &) {
             fs::create_directory(dir + "/kept");
             fs::create_symlink(dir + "/hop", dir + "/NEW.ZDB");
             fs::create_symlink("kept/NEW.ZDB", dir + "/hop");
             return dir + "/kept/NEW.ZDB";
         },
         true},
        {"into another folder, relative",
         [](const std::string &dir, const std::string &far) {
             fs::create_symlink("../" + fs::path(far).filename().string() + "/NEW.ZDB",
                                dir + "/NEW.ZDB");
             return far + "/NEW.ZDB";
         },
         false},
        {"into another folder, absolute",
         [](const std::string &dir, const std::string &far) {
             fs::create_symlink(far + "/NEW.ZDB", dir + "/NEW.ZDB");
             return far + "/NEW.ZDB";
         },
         false},
        {"out through ..",
         [](const std::string &dir, const std::string &far) {
             fs::create_directory(dir + "/kept");
             fs::create_symlink("kept/../../" + fs::path(far).filename().string() + "/NEW.ZDB",
                                dir + "/NEW.ZDB");
             return far + "/NEW.ZDB";
         },
         false},
        {"through a folder that is a link to another",
         [](const std::string &dir, const std::string &far) {
             fs::create_directory_symlink(far, dir + "/kept");
             fs::create_symlink("kept/NEW.ZDB", dir + "/NEW.ZDB");
             return far + "/NEW.ZDB";
         },
         false},
        {"a chain ending outside",
         [](const std::string &dir, const std::string &far) {
             fs::create_symlink("hop", dir + "/NEW.ZDB");
             fs::create_symlink(far + "/NEW.ZDB", dir + "/hop");
             return far + "/NEW.ZDB";
         },
         false},
    };
    const std::string expected = [&] {
        const std::string dir = th::scratch_dir("plain");
        wr::prepare(wr::writers()[0], dir);
        const auto r = th::run_headless(th::hoardix_bin(), dir, save_as, {}, 60);
        EXPECT_EQ(r.status, 3) << r.err;
        return th::read_file(dir + "/NEW.ZDB");
    }();
    ASSERT_FALSE(expected.empty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir(wr::tag_of(c.what));
        const std::string far = th::scratch_dir(wr::tag_of(c.what) + "-far");
        wr::prepare(wr::writers()[0], dir);
        const std::string target = c.make(dir, far);
        const std::string made_link = link_text(dir + "/NEW.ZDB");
        th::RunResult r;
        const th::Snapshot s = snap_after(dir, save_as, {}, r);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_TRUE(is_link(dir + "/NEW.ZDB")) << "the link was replaced";
        EXPECT_EQ(link_text(dir + "/NEW.ZDB"), made_link);
        if (c.made) {
            EXPECT_EQ(th::read_file(target), expected);
            EXPECT_TRUE(ut::message_shown(s, "File NEW.ZDB Saved to Disk"));
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a file was made outside the data directory";
            EXPECT_TRUE(ut::message_shown(s, "File NEW.ZDB could not be written"));
        }
        EXPECT_EQ(wr::hidden_names({dir, far}), std::vector<std::string>{});
    }
    // hoardix-csv keeps to the same rule.
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "hoardix-csv, inside" : "hoardix-csv, outside");
        const std::string dir = th::scratch_dir(inside ? "csv-inside" : "csv-outside");
        const std::string far = th::scratch_dir(inside ? "csv-inside-far" : "csv-outside-far");
        wr::prepare(wr::writers()[0], dir);
        const std::string target = inside ? dir + "/new.real" : far + "/NEW.ZDB";
        fs::create_symlink(target, dir + "/NEW.ZDB");
        const auto r = csvt::csv(
            dir, {"import", "table.csv", "NEW.ZDB", "--type", "A", "--no-header", "--replace"});
        EXPECT_EQ(r.status, inside ? 0 : 1) << r.err;
        EXPECT_EQ(fs::exists(target), inside);
        EXPECT_TRUE(is_link(dir + "/NEW.ZDB"));
        EXPECT_EQ(wr::hidden_names({dir, far}), std::vector<std::string>{});
    }
}

// A write in place of a file with a second hard link that is cut short: by
// a kill half-way (the copy of the old bytes stays behind) or by a full
// disk (the old bytes are put back at once). The next read, by any of the
// programs, or the next save finds the file as it was before.
TEST(Links, AHardLinkedFileCutShortIsPutRight) {
    const wr::Writer save = wr::writers()[0];
    const std::string expected = wr::written_bytes(save, "save");
    const std::string old_export = [&] {
        const std::string dir = th::scratch_dir("export");
        wr::prepare(save, dir);
        EXPECT_EQ(csvt::csv(dir, {"export", "COINS.ZDB", "out.csv"}).status, 0);
        return th::read_file(dir + "/out.csv");
    }();
    // The next run, after the write cut short.
    enum class Next { hoardix_save, hoardix_open, csv_export, csv_export_by_a_reader };
    const struct {
        const char *what;
        const char *fault;
        Next next;
    } cases[] = {
        {"killed, then saved again", "kill:COINS.ZDB", Next::hoardix_save},
        {"killed, then opened", "kill:COINS.ZDB", Next::hoardix_open},
        {"killed, then exported", "kill:COINS.ZDB", Next::csv_export},
        {"killed, exported by a user who may not write it, then saved", "kill:COINS.ZDB",
         Next::csv_export_by_a_reader},
        {"disk full, then saved again", "full:COINS.ZDB", Next::hoardix_save},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.next == Next::csv_export_by_a_reader && ::geteuid() != 0)
            continue; // a user who may not write the file needs root to make
        const std::string dir = th::scratch_dir(wr::tag_of(c.what));
        const std::string far = th::scratch_dir(wr::tag_of(c.what) + "-far");
        wr::prepare(save, dir);
        const std::string old = th::read_file(dir + "/COINS.ZDB");
        const Made m = make_shape(Shape::hard_link, dir, far, "COINS.ZDB");
        const bool killed = std::string(c.fault).starts_with("kill");

        th::RunResult r;
        const th::Snapshot s = snap_after(dir, save.script, {{"HOARDIX_WRITE_FAULT", c.fault}}, r);
        if (killed) {
            EXPECT_EQ(r.status, 128 + 9) << r.err;
            EXPECT_NE(th::read_file(m.second_name), old) << "the kill came before the write";
            EXPECT_EQ(wr::hidden_names({dir}).size(), 1u) << "the copy of the old bytes";
        } else {
            EXPECT_EQ(r.status, 3) << r.err;
            EXPECT_TRUE(ut::message_shown(s, "File COINS.ZDB could not be written"));
            EXPECT_EQ(th::read_file(m.second_name), old);
            EXPECT_EQ(wr::hidden_names({dir}), std::vector<std::string>{});
        }

        switch (c.next) {
        case Next::hoardix_save:
            EXPECT_EQ(wr::run(save, dir).status, 3);
            EXPECT_EQ(th::read_file(m.second_name), expected);
            break;
        case Next::hoardix_open:
            EXPECT_EQ(th::run_headless(th::hoardix_bin(), dir, wr::kOpen, {}, 60).status, 3);
            EXPECT_EQ(th::read_file(m.second_name), old);
            break;
        case Next::csv_export:
            EXPECT_EQ(csvt::csv(dir, {"export", "COINS.ZDB", "out.csv"}).status, 0);
            EXPECT_EQ(th::read_file(dir + "/out.csv"), old_export);
            EXPECT_EQ(th::read_file(m.second_name), old);
            break;
        case Next::csv_export_by_a_reader: {
            // Reads the whole copy of the old bytes: the file itself it may
            // not put right.
            const wr::User reader{4331, 4331, "4331"};
            const auto e = csvt::run_in(
                dir, wr::as_user(reader, csvt::csv_bin(), {"export", "COINS.ZDB"}, dir), {});
            EXPECT_EQ(e.status, 0) << e.err;
            EXPECT_EQ(e.out, old_export);
            EXPECT_NE(th::read_file(m.second_name), old);
            EXPECT_EQ(wr::hidden_names({dir}).size(), 1u) << "the copy stays";
            EXPECT_EQ(wr::run(save, dir).status, 3);
            EXPECT_EQ(th::read_file(m.second_name), expected);
            break;
        }
        }
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), th::read_file(m.second_name));
        EXPECT_EQ(stat_of(dir + "/COINS.ZDB").st_ino, m.inode);
        EXPECT_EQ(stat_of(dir + "/COINS.ZDB").st_nlink, 2u);
        EXPECT_EQ(wr::hidden_names({dir, far}), std::vector<std::string>{});
    }
}

// What Save compares follows the link too: the link turned to another file
// meanwhile (with the very same bytes) is a change, and No writes nothing.
TEST(Links, ALinkTurnedToAnotherFileIsAChange) {
    const std::string question = "COINS.ZDB was changed since it was opened.";
    const std::string dir = th::scratch_dir();
    wr::prepare(wr::writers()[0], dir);
    fs::rename(dir + "/COINS.ZDB", dir + "/a.real");
    fs::copy_file(dir + "/a.real", dir + "/b.real");
    fs::create_symlink("a.real", dir + "/COINS.ZDB");
    const std::string old = th::read_file(dir + "/a.real");
    th::RunResult r;
    // Save through the link, then the link turned (the printer command runs
    // as Print All ends), then Save again.
    const th::Snapshot s =
        snap_after(dir, wr::kOpen + "key F\nkey S\nkey Esc\nkey P\nkey A\nkey Esc\nkey F\nkey S\n",
                   {{"HOARDIX_PRINTER", "|ln -sfn b.real COINS.ZDB; cat >/dev/null"}}, r);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(
        ut::text_shown(s, 320 - 4 * static_cast<int>(question.size()), 145, question, ut::kBlack))
        << ut::read_text(s, 124, 145, 49, ut::kBlack);
    const std::string saved = th::read_file(dir + "/a.real");
    EXPECT_NE(saved, old) << "the first Save went through the link";
    th::run_headless(th::hoardix_bin(), dir,
                     wr::kOpen + "key P\nkey A\nkey Esc\nkey F\nkey S\nkey n\n",
                     {{"HOARDIX_PRINTER", "|ln -sfn a.real COINS.ZDB; cat >/dev/null"}}, 60);
    EXPECT_EQ(th::read_file(dir + "/b.real"), old) << "No wrote nothing";
    EXPECT_EQ(th::read_file(dir + "/a.real"), saved);
    EXPECT_TRUE(is_link(dir + "/COINS.ZDB"));
}
