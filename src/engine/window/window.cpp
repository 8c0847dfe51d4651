/*
 * Opens the engine's one SDL window with an OpenGL ES 3.0 context and ties it to the frame. Window
 * subscribes Poll, which drains SDL's queue into window handling and Input, and Draw, which
 * renders and presents. Both share the ScreenState that Measure fills with the size in pixels. SDL
 * counts in window units, which differ from pixels on dense displays, and _pixelsPerUnit converts
 * between them. Failures to get a display, window or context end in NoDisplayError.
 */
#include "engine/window/window.h"

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/driver_time.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/scene/engine.h"
#include "engine/window/sdl_input.h"

#include <SDL2/SDL.h>

namespace kovar {
namespace {

constexpr glm::ivec2 SmallestWindow{320, 240};

// SDL_GetError holds the latest failure, so this must come before any other SDL call that could
// fail.
[[noreturn]] void Refuse(const std::string& what) {
    throw NoDisplayError(what + " (" + SDL_GetError() + ")");
}

/// SDL's video subsystem, on a driver that shows something or was asked for by name.
class Video {
public:
    Video() {
        // The hints come before the subsystem starts, so that they hold from its first moment.
        // Without SDL's signal handlers an interrupt keeps its usual effect instead of becoming an
        // SDL_QUIT event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Touch and mouse must not imitate each other, or one press would reach TranslateInput
        // twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The click that gives the window focus is delivered as input too.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Refuse("There is no display");
        }
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        // SDL can fall back to a driver that shows nothing; that is accepted only if the
        // environment variable names a driver.
        if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
            // The destructor does not run for a constructor that throws, so the subsystem is given
            // back by hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw NoDisplayError("There is no display");
        }
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

using WindowPtr = std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)>;
using ContextPtr = std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)>;

// The GL attributes must be set before the window is created, because SDL picks the pixel format
// then. The sizes are minimums.
WindowPtr CreateWindow(const std::string& title) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                                      Screen::Height(),
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                     SDL_DestroyWindow);
    if (!window) {
        Refuse("The display offers no window with OpenGL ES 3.0");
    }
    SDL_SetWindowMinimumSize(window.get(), SmallestWindow.x, SmallestWindow.y);
    return window;
}

ContextPtr CreateContext(SDL_Window* window) {
    ContextPtr context(SDL_GL_CreateContext(window), SDL_GL_DeleteContext);
    if (!context) {
        Refuse("The display has no OpenGL ES 3.0");
    }
    // Wait for the screen, but not with a frame that is already late: that would halve the rate.
    if (SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    return context;
}

bool IsFullScreenKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    return event.type == SDL_KEYDOWN && (key.mod & KMOD_ALT) != 0 &&
           (key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER);
}

// The members depend on their order: video, window, context and renderer are built in turn and
// destroyed in reverse, so the renderer goes while its context still exists.
class Window final : public Tracked, public IDisplay {
public:
    explicit Window(const std::string& title) : _window(CreateWindow(title)), _context(CreateContext(_window.get())) {
        _screen.Display = this;
        Measure();
        // SDL may begin with text input switched on; this brings it in line with _enteringText,
        // which starts false.
        SDL_StopTextInput();
        Input::SetClipboardReader([] {
            // SDL allocates the text, so it must be released with SDL_free. A null result becomes
            // an empty string.
            const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
            return std::string(text ? text.get() : "");
        });
        Input::Polling().Subscribe(this, &Window::Poll);
        Engine::Current().On(FramePhase::Draw).Subscribe(this, &Window::Draw);
    }

    ~Window() override { _screen.Display = nullptr; }

    void Resize(int width, int height) override {
        // The size is asked for in pixels but SDL takes units: 1600 at 2 pixels per unit requests
        // 800.
        SDL_SetWindowSize(_window.get(), RoundToInt(width / _pixelsPerUnit.x), RoundToInt(height / _pixelsPerUnit.y));
    }

    void SetNeverSleeps(bool neverSleeps) override { neverSleeps ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

    Image CaptureFrame(int width, int height) override { return _renderer.CaptureFrame(width, height); }

    Image CaptureCamera(const Camera& camera, int width, int height, std::span<Renderer* const> only) override {
        return _renderer.CaptureCamera(camera, width, height, only);
    }

private:
    bool Has(Uint32 flag) const { return (SDL_GetWindowFlags(_window.get()) & flag) != 0; }

    void Measure() {
        glm::ivec2 units;
        glm::ivec2 pixels;
        SDL_GetWindowSize(_window.get(), &units.x, &units.y);
        SDL_GL_GetDrawableSize(_window.get(), &pixels.x, &pixels.y);
        // Drawable 2400 by 1600 in a window of 1200 by 800 gives 2 on both axes. The lower bound
        // of 1 prevents a division by zero when a size is reported as 0.
        _pixelsPerUnit = Vec2(glm::max(pixels, 1)) / Vec2(glm::max(units, 1));
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window.get()), &_screen.Dpi, nullptr, nullptr) != 0) {
            // Zero stands for an unknown density.
            _screen.Dpi = 0;
        }
        _screen.TakeSize(pixels.x, pixels.y);
    }

    void Poll() {
        // Modes go first, so that the events gathered below already arrive under them.
        ApplyInputModes();
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                Engine::Current().Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                // Handled in queue order, so a change of size updates the scale before later mouse
                // events are translated with it.
                OnWindowEvent(event.window);
            } else if (IsFullScreenKey(event)) {
                // Repeats are swallowed as well; otherwise holding the keys would flip the mode
                // again and again, or leak into the input.
                if (!event.key.repeat) {
                    SDL_SetWindowFullscreen(_window.get(),
                                            Has(SDL_WINDOW_FULLSCREEN) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
            } else if (std::optional<InputEvent> input = TranslateInput(event, Screen::Size(), _pixelsPerUnit)) {
                Input::Post(std::move(*input));
            }
        }
    }

    void ApplyInputModes() {
        // The exchange stores the new wish and returns the old one, so SDL is called only when it
        // changes. Text input below works the same way.
        if (const bool locked = Input::IsCursorLocked(); std::exchange(_cursorLocked, locked) != locked) {
            SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        }
        SDL_ShowCursor(Input::IsCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
        if (const bool entering = Input::IsEnteringText(); std::exchange(_enteringText, entering) != entering) {
            entering ? SDL_StartTextInput() : SDL_StopTextInput();
        }
    }

    void OnWindowEvent(const SDL_WindowEvent& event) {
        Engine& engine = Engine::Current();
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Moving to another display can change the density while the size in units stays equal, so
        // it measures again too.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: Measure(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetPaused(true); break;
        // A minimized window can come back maximized, so this resumes the engine as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: engine.SetPaused(false); break;
        default: break;
        }
    }

    void Draw() {
        // Nothing is rendered or presented while minimized.
        if (_screen.IsDrawing && !Has(SDL_WINDOW_MINIMIZED)) {
            _renderer.DrawToWindow(_screen.Width, _screen.Height);
            // Swapping an off-screen window does nothing, and unfinished frames would pile up in the driver.
            const DriverTime::Scope inDriver;
            _isOffScreen ? _renderer.Finish() : SDL_GL_SwapWindow(_window.get());
        }
    }

    // Fetched first, since the constructor and Measure write to it.
    ScreenState& _screen = EngineService<ScreenState>();
    Video _video;
    WindowPtr _window;
    ContextPtr _context;
    FrameRenderer _renderer;
    Vec2 _pixelsPerUnit{1};
    // Must stay below _video, as the driver has a name only once the subsystem runs.
    bool _isOffScreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    bool _cursorLocked = false;
    bool _enteringText = false;
};

// Owns the window, one slot for each engine.
PerEngine<std::unique_ptr<Window>> openWindow;

} // namespace

// Does nothing if the screen already has a window. If construction throws, the slot keeps what it
// held.
void OpenWindow(const std::string& title) {
    if (!Screen::HasWindow()) {
        // Made before its slot, so that all that it uses is older and outlives it.
        auto window = std::make_unique<Window>(title);
        *openWindow = std::move(window);
    }
}

} // namespace kovar
