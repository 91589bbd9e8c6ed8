// The SDL routines the window backend calls, looked up in the SDL library
// when the first of them is called. The programs are not linked with the
// library: a headless run (every test, every script) then starts without
// loading it and the fifty libraries it pulls in, which would take most of
// its start-up time and memory.
#include <SDL.h>

#include <dlfcn.h>

namespace {

const char *const kLibrary = "libSDL2-2.0.so.0";
const char *load_error = nullptr;

void *library() {
    static void *handle = [] {
        void *h = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (h == nullptr)
            load_error = dlerror();
        return h;
    }();
    return handle;
}

template <class F> F *lookup(const char *name) {
    void *h = library();
    return h == nullptr ? nullptr : reinterpret_cast<F *>(dlsym(h, name));
}

} // namespace

// Each routine calls the library's routine of the same name; without the
// library it does nothing and gives a zero, except where noted.
#define SDL_FORWARD(ret, name, params, args)                                                       \
    ret name params {                                                                              \
        static auto *const fn = lookup<ret params>(#name);                                         \
        if (fn == nullptr)                                                                         \
            return static_cast<ret>(0);                                                            \
        return fn args;                                                                            \
    }

extern "C" {

// Without the library the window cannot open: the start fails with the
// loader's message, as a failed start of the video system would.
int SDL_InitSubSystem(Uint32 flags) {
    static auto *const fn = lookup<int(Uint32)>("SDL_InitSubSystem");
    return fn == nullptr ? -1 : fn(flags);
}
const char *SDL_GetError(void) {
    static auto *const fn = lookup<const char *()>("SDL_GetError");
    if (fn == nullptr)
        return load_error != nullptr ? load_error : "the SDL library cannot be loaded";
    return fn();
}

SDL_FORWARD(SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
            (window, index, flags))
SDL_FORWARD(SDL_Texture *, SDL_CreateTexture,
            (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
            (renderer, format, access, w, h))
SDL_FORWARD(SDL_Window *, SDL_CreateWindow,
            (const char *title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags))
SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_FORWARD(const char *, SDL_GetCurrentVideoDriver, (void), ())
SDL_FORWARD(SDL_Window *, SDL_GetMouseFocus, (void), ())
SDL_FORWARD(Uint32, SDL_GetMouseState, (int *x, int *y), (x, y))
SDL_FORWARD(int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode *mode),
            (displayIndex, mode))
SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect *rect),
            (displayIndex, rect))
SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h),
            (renderer, w, h))
SDL_FORWARD(Uint32, SDL_GetTicks, (void), ())
SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
SDL_FORWARD(int, SDL_LockTexture,
            (SDL_Texture * texture, const SDL_Rect *rect, void **pixels, int *pitch),
            (texture, rect, pixels, pitch))
SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(int, SDL_RenderCopy,
            (SDL_Renderer * renderer, SDL_Texture *texture, const SDL_Rect *srcrect,
             const SDL_Rect *dstrect),
            (renderer, texture, srcrect, dstrect))
SDL_FORWARD(int, SDL_RenderFillRects, (SDL_Renderer * renderer, const SDL_Rect *rects, int count),
            (renderer, rects, count))
SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect *rect),
            (renderer, rect))
SDL_FORWARD(SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
SDL_FORWARD(int, SDL_SetRenderDrawColor,
            (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
SDL_FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode),
            (texture, blendMode))
SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
SDL_FORWARD(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h),
            (window, min_w, min_h))
SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle))
SDL_FORWARD(void, SDL_StartTextInput, (void), ())
SDL_FORWARD(void, SDL_StopTextInput, (void), ())
SDL_FORWARD(int, SDL_UpdateTexture,
            (SDL_Texture * texture, const SDL_Rect *rect, const void *pixels, int pitch),
            (texture, rect, pixels, pitch))
SDL_FORWARD(void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))

} // extern "C"
