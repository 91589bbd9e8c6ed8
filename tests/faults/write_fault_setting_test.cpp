// The HOARDIX_WRITE_FAULT setting as the whole-file writer reads it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/test_hooks.h"

// Each row sets or clears the environment variable before asking platform_write_fault, so the rows
// don't depend on one another.
TEST(WriteFaultSetting, ModesAndTheFileTheyAreFor) {
    const struct {
        const char *setting; // nullptr: not set
        // Where the setting has a colon, the name after it must equal the whole last path
        // component, ignoring case: full:COINS.ZDB hits sub/dir/coins.zdb, but full:COINS misses
        // COINS.ZDB.
        const char *file;
        WriteFault fault;
    } cases[] = {
        {nullptr, "COINS.ZDB", WriteFault::none},
        {"", "COINS.ZDB", WriteFault::none},
        {"full", "COINS.ZDB", WriteFault::full},
        {"readonly", "mask.dbs", WriteFault::readonly},
        {"kill", "A.MOD", WriteFault::kill},
        {"full:coins.zdb", "COINS.ZDB", WriteFault::full},
        {"full:COINS.ZDB", "sub/dir/coins.zdb", WriteFault::full},
        {"full:COINS.ZDB", "COINS.BAK", WriteFault::none},
        {"full:COINS", "COINS.ZDB", WriteFault::none},
        {"kill:", "COINS.ZDB", WriteFault::none},
        {"Full", "COINS.ZDB", WriteFault::none},
        {"sometimes", "COINS.ZDB", WriteFault::none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        // A null row removes the variable, which keeps unset distinct from the empty string in the
        // next row.
        if (c.setting)
            setenv("HOARDIX_WRITE_FAULT", c.setting, 1);
        else
            unsetenv("HOARDIX_WRITE_FAULT");
        EXPECT_EQ(platform_write_fault(c.file), c.fault) << c.file;
    }
    EXPECT_EQ(platform_write_fault(nullptr), WriteFault::none);
    // The environment belongs to the whole process, so a later test would inherit the last row's
    // value.
    unsetenv("HOARDIX_WRITE_FAULT");
}
