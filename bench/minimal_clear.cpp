// The start-up and memory baseline: the least a program does to show one frame with SDL2 and
// GL ES 3.0 (window, context with the same attributes as the game's window: RGBA8, 24-bit
// depth, double-buffered, no multisampling, since the game smooths its scene in a target of
// its own), one clear, one swap, then exits. bench/startup.sh and bench/memory.sh pair it
// with partyboard.
//   minimal_clear [--samples N] [--hold SECONDS]
//     --samples N    a multisampled window instead (4: what the game's window asked for
//                    before, for comparing with older figures)
//     --hold S       keep the window S seconds after the frame (for memory readings)
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int samples = 0;
  double hold = 0.0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--samples") == 0) {
      samples = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--hold") == 0) {
      hold = std::atof(argv[i + 1]);
    } else {
      std::fprintf(stderr, "minimal_clear: usage: minimal_clear [--samples N] [--hold SECONDS]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "minimal_clear: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
  SDL_Window* window = SDL_CreateWindow("minimal_clear", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "minimal_clear: %s\n", SDL_GetError());
    return 1;
  }
  glClearColor(0.35f, 0.62f, 0.85f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  glFinish();
  std::printf("first frame drawn at %lld ns\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count()));
  std::fflush(stdout);
  if (hold > 0.0) SDL_Delay(static_cast<Uint32>(hold * 1000.0));
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
