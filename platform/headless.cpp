// The headless backend: the screen stays in memory, input comes from the
// script alone, and pauses take no time.
#include "platform/internal.h"

namespace plat {

namespace {

class HeadlessBackend final : public Backend {
  public:
    bool open(int, int, const char *) override { return true; }
    void close() override {}
    void present() override {}
    void pump(bool) override {}
    void delay_ms(unsigned) override {}
};

} // namespace

std::unique_ptr<Backend> make_headless_backend() {
    return std::make_unique<HeadlessBackend>();
}

} // namespace plat
