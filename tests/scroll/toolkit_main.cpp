// The toolkit tests' program. Started with TOOLKIT_SCENE set (by
// tk::run_scene, as a headless child with an input script) it runs that one
// scene instead of the tests.
#include <gtest/gtest.h>

#include <cstdlib>

int run_toolkit_scene(const char *name);

int main(int argc, char **argv) {
    if (const char *scene = std::getenv("TOOLKIT_SCENE"))
        return run_toolkit_scene(scene);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
