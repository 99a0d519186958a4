#pragma once
/// Makes a finished write durable where the platform keeps files in memory: a browser page's
/// files live in memory and are copied to IndexedDB only when asked, so every store calls this
/// after each write that succeeded. Elsewhere the file system is already durable: nothing to do.
namespace ff {

void SyncStorage();

}  // namespace ff
