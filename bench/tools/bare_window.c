/* The baseline of the window figures: a bare SDL program that opens a window
 * of the programs' size the way the window backend does, presents one grey
 * frame and then either ends or waits for events.
 *   bare_window once    ends after the frame
 *   bare_window idle    waits on events until the window is closed
 * With HOARDIX_FIRST_FRAME=1 in the environment it prints the moment of its
 * first frame on standard error, in the programs' format, for startup_timer.
 * SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 give it the
 * programs' own way of drawing (they set these as hints). */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

int main(int argc, char **argv) {
    const int idle = argc > 1 && strcmp(argv[1], "idle") == 0;
    const int w = 640, h = 480;
    static Uint32 pixels[640 * 480];
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 5;
    }
    SDL_Window *window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_RESIZABLE);
    SDL_Renderer *renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    SDL_Texture *texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, w, h)
                                    : NULL;
    if (texture == NULL) {
        fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 5;
    }
    for (int i = 0; i < w * h; ++i)
        pixels[i] = 0xFFAAAAAAu;
    SDL_UpdateTexture(texture, NULL, pixels, w * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, NULL, NULL);
    SDL_RenderPresent(renderer);
    const char *probe = getenv("HOARDIX_FIRST_FRAME");
    if (probe != NULL && strcmp(probe, "1") == 0) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        fprintf(stderr, "first frame at %lld.%09ld\n", (long long)t.tv_sec, t.tv_nsec);
    }
    while (idle) {
        SDL_Event e;
        if (SDL_WaitEvent(&e) && e.type == SDL_QUIT)
            break;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
