// The screen beneath a window, kept to be put back when the window closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

// The memory that saved screens may take together, in bytes (the old
// machine's free memory; by default no limit beyond what the system gives).
// A buffer that would go beyond it is refused as an allocation failure.
extern std::size_t window_memory_limit;
// Bytes and buffers held by the saved screens at this moment.
extern std::size_t window_memory_used;
extern int window_buffers_open;

// The pixels of a rectangle as getimage copies them, in a buffer of
// imagesize bytes that the value owns and counts in window_memory_used and
// window_buffers_open while it holds it. It can be moved, never copied, so
// one buffer is put back once.
//
// Once taken, the screen is put back when the value goes out of scope,
// whatever path leaves it; put_back does it earlier, at a precise point.
// Putting back hides the pointer, puts the pixels back where they were taken
// with the copy operation, releases the buffer and shows the pointer: a hide
// and a show of its own.
class SavedScreen {
  public:
    // Holds nothing.
    SavedScreen() = default;
    // Copies the rectangle into a new buffer. Holds nothing when no buffer
    // can be had: a rectangle of no bytes, one beyond window_memory_limit, or
    // none from the system. Draws nothing.
    static SavedScreen take(const Rect &area);

    SavedScreen(SavedScreen &&other) noexcept;
    // Puts back what this one holds, then takes over the other's buffer.
    SavedScreen &operator=(SavedScreen &&other) noexcept;
    SavedScreen(const SavedScreen &) = delete;
    SavedScreen &operator=(const SavedScreen &) = delete;
    ~SavedScreen();

    // True while a buffer is held.
    explicit operator bool() const { return bytes_ != nullptr; }
    // The image as getimage wrote it (null when nothing is held).
    const void *image() const { return bytes_.get(); }
    // Where the rectangle's top-left corner was.
    std::int16_t left() const { return left_; }
    std::int16_t top() const { return top_; }

    // Puts the screen back now, as described above; holds nothing after it.
    // With nothing held, only the hide and the show are made.
    void put_back();

  private:
    void release();

    std::int16_t left_ = 0;
    std::int16_t top_ = 0;
    std::size_t size_ = 0;
    std::unique_ptr<unsigned char[]> bytes_;
};
