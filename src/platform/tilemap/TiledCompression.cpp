// Decompression of Tiled's compressed base64 layer data, bounded by what the layer can hold.
#include <string>

#ifndef FF_NO_TILED_COMPRESSION
#include <zlib.h>
#include <zstd.h>
#endif

#include "platform/tilemap/TiledFormat.h"

namespace ff::tiled_format {

#ifdef FF_NO_TILED_COMPRESSION

// Used when FF_NO_TILED_COMPRESSION is defined, with the same signature, so callers need no switch
// of their own. Fail is noreturn, hence no return statement.
std::vector<uint8_t> Decompress(const std::vector<uint8_t>&, std::string_view compression, size_t,
                                std::string_view where) {
    Fail(std::string(where) + ": compression \"" + std::string(compression) +
         "\" is not supported by this build; save the map with CSV or uncompressed base64 layer data");
}

#else

namespace {

std::string TooLong(std::string_view where, size_t limit) {
    return std::string(where) + ": compressed data unpacks to more than the layer's " + std::to_string(limit) +
           " bytes";
}

// Unpacks in a single inflate call, which works because the output buffer already has its greatest
// permitted size.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& packed, int windowBits, size_t limit, std::string_view where,
                             std::string_view name) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) Fail(std::string(where) + ": cannot start " + std::string(name));
    // One byte of room past the limit tells a stream that is too long from one that fits exactly.
    std::vector<uint8_t> out(limit + 1);
    zs.next_in = const_cast<Bytef*>(packed.data());
    zs.avail_in = uInt(packed.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    int rc = inflate(&zs, Z_FINISH);
    size_t produced = out.size() - zs.avail_out;
    // Released before the checks below, because Fail throws and would skip it.
    inflateEnd(&zs);
    // Tested before the return code: a stream that is too long fills the buffer without reaching
    // its end, and would otherwise be reported as damaged.
    if (produced > limit) Fail(TooLong(where, limit));
    if (rc != Z_STREAM_END)
        Fail(std::string(where) + ": " + std::string(name) + " data is damaged or cut short" +
             (zs.msg ? std::string(" (") + zs.msg + ")" : std::string()));
    out.resize(produced);
    return out;
}

// Unpacks step by step into one buffer of limit + 1 bytes. With a limit of 1024, output reaching
// byte 1025 is refused.
std::vector<uint8_t> Unzstd(const std::vector<uint8_t>& packed, size_t limit, std::string_view where) {
    ZSTD_DCtx* dctx = ZSTD_createDCtx();
    if (!dctx) Fail(std::string(where) + ": cannot start zstd");
    // A frame may ask for a window far larger than any layer; 8 MiB is twice the largest room.
    ZSTD_DCtx_setParameter(dctx, ZSTD_d_windowLogMax, 23);
    std::vector<uint8_t> out(limit + 1);
    ZSTD_inBuffer in{packed.data(), packed.size(), 0};
    ZSTD_outBuffer to{out.data(), out.size(), 0};
    // Starts non-zero so that empty input still enters the loop, makes no progress and is reported
    // as cut short.
    size_t rc = 1;
    std::string fault;
    // Zero from zstd means a frame is complete and flushed. Input left after that is decoded as a
    // further frame, appended to the same output.
    while (in.pos < in.size || rc != 0) {
        size_t before = to.pos + in.pos;
        rc = ZSTD_decompressStream(dctx, &to, &in);
        if (ZSTD_isError(rc)) {
            // Faults are kept in a string and thrown after the loop, so the context is freed
            // first.
            fault = std::string(where) + ": zstd data is damaged (" + ZSTD_getErrorName(rc) + ")";
            break;
        }
        if (to.pos > limit) {
            fault = TooLong(where, limit);
            break;
        }
        if (to.pos + in.pos == before) {  // no progress: the input ends inside a frame
            fault = std::string(where) + ": zstd data is cut short";
            break;
        }
    }
    ZSTD_freeDCtx(dctx);
    if (!fault.empty()) Fail(fault);
    out.resize(to.pos);
    return out;
}

}  // namespace

// Only too much data is refused here; a shorter result is returned at its real size.
std::vector<uint8_t> Decompress(const std::vector<uint8_t>& packed, std::string_view compression, size_t limit,
                                std::string_view where) {
    // The second argument is zlib's window size, 15 being the largest; adding 16 makes it expect a
    // gzip header instead of a zlib one.
    if (compression == "zlib") return Inflate(packed, 15, limit, where, "zlib");
    if (compression == "gzip") return Inflate(packed, 15 + 16, limit, where, "gzip");
    if (compression == "zstd") return Unzstd(packed, limit, where);
    Fail(std::string(where) + ": compression \"" + std::string(compression) +
         "\" is not supported (only zlib, gzip and zstd)");
}

#endif

}  // namespace ff::tiled_format
