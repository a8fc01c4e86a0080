// The floor the game is measured against: the least an SDL program with a GL ES 3 window does.
//   bench_floor_frames                 four blended full-screen layers a frame, then the swap:
//                                      what a changed frame of the game is compared with
//   bench_floor_frames --clear-and-wait [SECONDS]
//                                      opens a window, clears it once and waits for events:
//                                      the floor of start-up, memory and a still screen's CPU;
//                                      prints its first frame's seconds since exec and, at the
//                                      end, its peak resident memory
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window and the layers' texture both take this size, so one frame at it blends 1280 * 720 * 4
// = 3,686,400 pixels.
constexpr int Width = 1280;
constexpr int Height = 720;

// Owns SDL's video start-up as well as one window and its GL context. GL calls need the context,
// so this object has to be opened before, and outlive, whatever draws with it.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // On false the members may still be null, and the caller reads SDL_GetError before the
    // destructor runs.
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        // Attributes count only for a window and context made after them, so they come before
        // SDL_CreateWindow. The shaders below are written for "#version 300 es" and need this ES
        // 3.0 context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width,
                                  Height, SDL_WINDOW_OPENGL);
        // A window that failed gives a null context too, so the one test below answers for both.
        context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        return context != nullptr;
    }
    // Undoes Open in reverse: the context before the window it was made for, and SDL last.
    ~Window() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One textured quad over the whole window, drawn four times with blending.
struct Layers {
    GLuint program = 0;
    GLuint texture = 0;
    GLuint buffer = 0;
    GLuint array = 0;

    // Needs a current GL context. The program, texture, vertex array and blending set here stay in
    // force, and Draw relies on that: it binds nothing itself.
    Layers() {
        program = glCreateProgram();
        glAttachShader(program, Compile(GL_VERTEX_SHADER, R"(#version 300 es
            layout(location = 0) in vec2 position;
            out vec2 uv;
            void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0.0, 1.0); })"));
        glAttachShader(program, Compile(GL_FRAGMENT_SHADER, R"(#version 300 es
            precision highp float;
            uniform sampler2D picture;
            uniform float alpha;
            in vec2 uv;
            out vec4 colour;
            void main() { colour = vec4(texture(picture, uv).rgb, alpha); })"));
        glLinkProgram(program);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(Width) * Height * 4);
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            // Fills the texture with varied bytes that repeat on each run: bits 24 to 31 of the
            // product are kept. Index 1 gives 158; index 2 gives 316, which the cast cuts to 60.
            pixels[index] = static_cast<unsigned char>(index * 2654435761U >> 24U);
        }
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter reads mipmaps. Only level 0 is uploaded, so without this
        // line the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        // In strip order these four corners make two triangles that fill clip space; the vertex
        // shader maps -1..1 to texture coordinates 0..1.
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &array);
        glBindVertexArray(array);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The null pointer means offset 0 in the buffer bound at this moment, so the buffer must
        // be bound first.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glUseProgram(program);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void Draw() const {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // At 1.0 the first layer hides the clear colour but still goes through blending; the
        // others let the layers beneath show through.
        for (const float alpha : {1.0f, 0.5f, 0.4f, 0.3f}) {
            glUniform1f(glGetUniformLocation(program, "alpha"), alpha);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }
};

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // The fraction is cut off, so the result is a measured value and not an interpolated one: for
    // 200 values and a share of 0.99, 0.99 * 199 = 197.01 picks index 197.
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

void FourBlendedLayers(benchmark::State& state) {
    Window window;
    if (!window.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const Layers layers;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        layers.Draw();
        SDL_GL_SwapWindow(window.window);
        // The swap can return while the GPU is still working; waiting here brings that work into
        // the measured time.
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // UseManualTime makes the library count this figure instead of its own clock, which leaves
        // the event pumping below out of the result.
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
        SDL_PumpEvents();
    }
    state.counters["p50_ms"] = Percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
}
BENCHMARK(FourBlendedLayers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Seconds since exec, from the start time the kernel keeps in clock ticks since boot, as the
// game's --stats measures its first frame.
double SecondsSinceExec() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat;
    std::getline(statFile, stat);
    // The process name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted from after the last ')'.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // The first field read here is the third of the line, so the twentieth is field 22, the start
    // time in ticks.
    for (int index = 0; index < 20 && fields >> field; ++index) {
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    // Ticks become seconds through the system's tick rate: 12345 ticks at 100 a second are 123.45
    // s after boot. CLOCK_BOOTTIME also counts time spent suspended.
    return static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 -
           std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ClearAndWait(int seconds) {
    Window window;
    if (!window.Open()) {
        return 1;
    }
    glClearColor(0.3f, 0.2f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window.window);
    std::printf("first_frame_seconds %.4f\n", SecondsSinceExec());
    // Into a pipe the line would otherwise sit in the buffer until exit, long after the first
    // frame.
    std::fflush(stdout);
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds) * 1000U;
    SDL_Event event;
    while (SDL_GetTicks() < end) {
        // Each wait lasts only for the time left, so other events do not push the end back. The
        // event is looked at only when the call returned one; after a timeout it holds nothing
        // new.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(end - SDL_GetTicks())) != 0 &&
            event.type == SDL_QUIT) {
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, hence the division by 1024 for MiB.
    std::printf("peak_rss_mib %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--clear-and-wait") == 0) {
        // Without a number the wait is an hour. Text that atoi reads as 0 ends the run right after
        // the first frame.
        return ClearAndWait(argc >= 3 ? std::atoi(argv[2]) : 3600);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
