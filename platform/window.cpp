// The window backend (SDL2).
#include "platform/internal.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

class WindowBackend final : public Backend {
  public:
    bool open(int, int, const char *) override {
        std::fprintf(stderr, "the window is not available yet; use HOARDIX_VIDEO=headless\n");
        std::exit(5);
    }
    void close() override {}
    void present() override {}
    void pump(bool) override {}
    void delay_ms(unsigned) override {}
    void sleep_s(unsigned) override {}
};

} // namespace

std::unique_ptr<Backend> make_window_backend() {
    return std::make_unique<WindowBackend>();
}

} // namespace plat
