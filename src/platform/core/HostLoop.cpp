#include "platform/core/HostLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Suspend the program (asyncify) until the browser's next animation frame or its next task.
EM_ASYNC_JS(void, ff_wait_animation_frame, (), { await new Promise(resolve => requestAnimationFrame(resolve)); });
EM_ASYNC_JS(void, ff_wait_task, (), { await new Promise(resolve => setTimeout(resolve, 0)); });
#endif

namespace ff {

void HostLoop::Yield(bool headless) {
#ifdef __EMSCRIPTEN__
    if (!headless) {
        ff_wait_animation_frame();
        return;
    }
    double now = emscripten_get_now();
    if (now - lastYieldMs_ >= 16.0) {
        ff_wait_task();
        lastYieldMs_ = emscripten_get_now();
    }
#else
    (void)headless;
    (void)lastYieldMs_;
#endif
}

}  // namespace ff
