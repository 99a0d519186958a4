/*
 * Writes a 44-byte header followed by the samples, putting each number out byte by byte, low byte
 * first, so the file does not depend on the machine's byte order.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"

namespace ff {

namespace {
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const PcmBuffer& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        Log::Error("cannot write " + path);
        return false;
    }
    const uint32_t dataBytes = uint32_t(pcm.bytes());
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kOutputChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kOutputChannels * 2);
    Put16(out, kOutputChannels * 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    std::vector<char> bytes(pcm.bytes());
    for (size_t i = 0; i < pcm.samples.size(); ++i) {  // little-endian whatever the machine
        uint16_t v = uint16_t(pcm.samples[i]);
        bytes[2 * i] = char(v);
        bytes[2 * i + 1] = char(v >> 8);
    }
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    // Stream errors stick, so one check after the flush covers every write above. A failed write
    // can leave a partial file behind.
    if (!out) {
        Log::Error("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace ff
