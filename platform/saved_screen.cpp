/*
 * Saves screen pixels in an owned buffer and draws them back once, through put_back. The shared
 * totals rise in take and fall in release; a move leaves them alone, since the buffer only changes
 * hands.
 */
#include "platform/saved_screen.h"

#include <limits>
#include <new>
#include <utility>

#include "platform/graphics.h"
#include "platform/input.h"

std::size_t window_memory_limit = std::numeric_limits<std::size_t>::max();
std::size_t window_memory_used = 0;
int window_buffers_open = 0;

SavedScreen SavedScreen::take(const Rect &area) {
    SavedScreen saved;
    const std::size_t bytes = imagesize(area.left, area.top, area.right, area.bottom);
    // Compares with the room left, as a sum could overflow: with limit 1000 and 700 used, 300
    // bytes pass and 301 are refused.
    if (bytes == 0 || bytes > window_memory_limit - window_memory_used)
        return saved;
    saved.bytes_.reset(new (std::nothrow) unsigned char[bytes]);
    if (!saved.bytes_)
        return saved;
    saved.left_ = area.left;
    saved.top_ = area.top;
    saved.size_ = bytes;
    window_memory_used += bytes;
    ++window_buffers_open;
    getimage(area.left, area.top, area.right, area.bottom, saved.bytes_.get());
    return saved;
}

SavedScreen::SavedScreen(SavedScreen &&other) noexcept
    : left_(other.left_), top_(other.top_), size_(std::exchange(other.size_, 0)),
      bytes_(std::move(other.bytes_)) {}

SavedScreen &SavedScreen::operator=(SavedScreen &&other) noexcept {
    if (this != &other) {
        // Must come before the members are overwritten: put_back draws at the old left_ and top_.
        if (bytes_)
            put_back();
        left_ = other.left_;
        top_ = other.top_;
        size_ = std::exchange(other.size_, 0);
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

SavedScreen::~SavedScreen() {
    if (bytes_)
        put_back();
}

void SavedScreen::put_back() {
    mouse_hide();
    if (bytes_) {
        putimage(left_, top_, bytes_.get(), COPY_PUT);
        release();
    }
    mouse_show();
}

// Call only with a buffer held, or window_buffers_open drops once too often.
void SavedScreen::release() {
    window_memory_used -= size_;
    --window_buffers_open;
    size_ = 0;
    bytes_.reset();
}
