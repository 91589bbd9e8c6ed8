// The owner and group of a file are kept when it is written again, with its
// mode, where the system lets the user keep them: every whole-file write of
// the three programs run as root over files of other owners and groups
// (real chown), and a member of a group saving a collection of a shared
// group folder as a user without privileges. A user who may not give a file
// away keeps its group (when the user belongs to it) and its mode, so the
// rest of the group keeps its access.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "faults/writers.h"

namespace fs = std::filesystem;

namespace {

// Ids no account of the machine needs to have.
constexpr int kOwner = 4321, kGroup = 4322, kMember = 4331, kOtherGroup = 4323;

struct stat stat_of(const std::string &path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

std::string ids(const struct stat &st) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d %04o", static_cast<int>(st.st_uid),
                  static_cast<int>(st.st_gid), static_cast<unsigned>(st.st_mode & 07777));
    return text;
}

std::string ids(int uid, int gid, unsigned mode) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d %04o", uid, gid, mode);
    return text;
}

// Record 1's first field typed over in the editor.
const std::string kEdit = "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey X\n";

bool root() {
    return ::geteuid() == 0;
}

} // namespace

TEST(Owners, RootKeepsTheOwnerGroupAndModeOfEveryFileItWrites) {
    if (!root())
        GTEST_SKIP() << "giving files to other owners needs root";
    const struct {
        const char *what;
        int uid, gid;
        unsigned mode;
        bool through_link; // the name is a link to the file
    } owners[] = {
        {"another owner and group", kOwner, kGroup, 0640, false},
        {"a group-writable file of another owner", kOwner, kGroup, 0664, false},
        {"root's own file of another group", 0, kGroup, 0660, false},
        {"another owner's file behind a link", kOwner, kGroup, 0604, true},
    };
    for (const wr::Writer &w : wr::writers()) {
        const std::string expected = wr::written_bytes(w, wr::tag_of(w.what));
        for (const auto &o : owners) {
            SCOPED_TRACE(std::string(w.what) + ", " + o.what);
            const std::string dir = th::scratch_dir(wr::tag_of(std::string(w.what) + o.what));
            wr::prepare(w, dir);
            std::string file = dir + "/" + w.file;
            if (o.through_link) {
                fs::rename(file, file + ".real");
                fs::create_symlink(std::string(w.file) + ".real", file);
                file += ".real";
            }
            ASSERT_EQ(::chown(file.c_str(), o.uid, o.gid), 0);
            ASSERT_EQ(::chmod(file.c_str(), o.mode), 0);
            const auto r = wr::run(w, dir);
            EXPECT_EQ(r.status, wr::done_status(w)) << r.err;
            EXPECT_EQ(th::read_file(file), expected);
            EXPECT_EQ(ids(stat_of(file)), ids(o.uid, o.gid, o.mode));
            EXPECT_EQ(wr::hidden_names({dir}), std::vector<std::string>{});
        }
    }
}

// A member of the group saves a collection in a folder the group shares,
// as a user without privileges (setpriv to other ids). The owner cannot be
// kept by such a user: the file becomes the saver's, its group and mode stay.
TEST(Owners, AGroupMemberKeepsTheGroupOfASharedCollection) {
    if (!root())
        GTEST_SKIP() << "making the shared folder and the user needs root";
    const wr::User member{kMember, kMember, std::to_string(kMember) + "," + std::to_string(kGroup)};
    const struct {
        const char *what;
        int dir_uid, dir_gid;
        unsigned dir_mode;
        int uid, gid; // the collection's owner and group
        unsigned mode;
        std::string after; // owner, group and mode after the save
    } cases[] = {
        {"a folder of the group that gives new files its group", 0, kGroup, 02775, kOwner, kGroup,
         0664, ids(kMember, kGroup, 0664)},
        {"a folder of the group", 0, kGroup, 0775, kOwner, kGroup, 0664,
         ids(kMember, kGroup, 0664)},
        {"the member's own file of the group, in the member's folder", kMember, kMember, 0755,
         kMember, kGroup, 0640, ids(kMember, kGroup, 0640)},
        {"a folder anyone may write, a group the member is not in", 0, 0, 0777, kOwner, kOtherGroup,
         0666, ids(kMember, kMember, 0666)},
    };
    for (const wr::Writer &w : wr::writers()) {
        // The writers of a collection: hoardix's Save and Delete, arrange's
        // sort, hoardix-csv's import.
        if (std::string(w.file) != "COINS.ZDB")
            continue;
        const std::string expected = wr::written_bytes(w, wr::tag_of(w.what));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.what);
            const std::string dir = th::scratch_dir(wr::tag_of(std::string(w.what) + c.what));
            wr::prepare(w, dir);
            const std::string file = dir + "/COINS.ZDB";
            ASSERT_EQ(::chown(dir.c_str(), c.dir_uid, c.dir_gid), 0);
            ASSERT_EQ(::chmod(dir.c_str(), c.dir_mode), 0);
            ASSERT_EQ(::chown(file.c_str(), c.uid, c.gid), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            const auto r = wr::run(w, dir, {}, member);
            EXPECT_EQ(r.status, wr::done_status(w)) << r.err;
            EXPECT_EQ(th::read_file(file), expected);
            EXPECT_EQ(ids(stat_of(file)), c.after);
            EXPECT_EQ(wr::hidden_names({dir}), std::vector<std::string>{});
        }
    }
}

// The member's Save and the Save after it: the second asks nothing, though
// the group was put back after the first was written.
TEST(Owners, AGroupMembersNextSaveAsksNothing) {
    if (!root())
        GTEST_SKIP() << "making the shared folder and the user needs root";
    const wr::User member{kMember, kMember, std::to_string(kMember) + "," + std::to_string(kGroup)};
    const wr::Writer save = wr::writers()[0];
    const std::string dir = th::scratch_dir();
    wr::prepare(save, dir);
    const std::string file = dir + "/COINS.ZDB";
    ASSERT_EQ(::chown(dir.c_str(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
    ASSERT_EQ(::chown(file.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    // The snapshot is written by the member: beside the folder, in one of its own.
    const std::string snaps = th::scratch_dir("snaps");
    ASSERT_EQ(::chown(snaps.c_str(), kMember, kMember), 0);
    const std::string shot = snaps + "/second.png";
    const auto r = wr::run(save, dir,
                           wr::kOpen + "key F\nkey S\nkey Esc\n" + kEdit + "key F\nkey S\nsnap " +
                               shot + "\nkey n\n",
                           {}, member);
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(shot, s));
    const std::string question = "COINS.ZDB was changed since it was opened.";
    EXPECT_FALSE(
        ut::text_shown(s, 320 - 4 * static_cast<int>(question.size()), 145, question, ut::kBlack));
    EXPECT_NE(th::read_file(file).find("\r\nCent\r\n"), std::string::npos)
        << "the second Save wrote nothing";
    EXPECT_EQ(ids(stat_of(file)), ids(kMember, kGroup, 0664));
}
