#include "platform/persistence/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ff {

void SyncStorage() {
#ifdef __EMSCRIPTEN__
    // The page (web/shell.html) copies the data folder to IndexedDB, one copy at a time.
    EM_ASM({ if (Module.ffSync) Module.ffSync(); });
#endif
}

}  // namespace ff
