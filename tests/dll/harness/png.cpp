/*
 * Writes a picture as an uncompressed PNG with nothing but the standard library. WritePng lays out
 * the rows, Stored wraps them in a zlib stream, and Chunk adds the length and checksum that PNG
 * asks for around each part.
 */
#include "dll/harness/png.h"

#include <fstream>
#include <string>

namespace harness {
namespace {

// PNG and zlib put the highest byte of their lengths and checksums first.
std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = ~0u;
    // Reading the bytes as unsigned keeps values from 0x80 up from being sign-extended into the
    // sum.
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320 : 0);
    }
    return ~crc;
}

uint32_t Adler32(const std::string& bytes) {
    constexpr uint32_t kModulus = 65521;
    uint32_t low = 1;
    uint32_t high = 0;
    for (const uint8_t byte : bytes) {
        // Reducing after every byte keeps both sums below 65521, so they fit the two 16-bit
        // halves. The single byte 97 gives 98 in both, or 0x00620062.
        low = (low + byte) % kModulus;
        high = (high + low) % kModulus;
    }
    return high << 16 | low;
}

// A zlib stream of stored blocks.
std::string Stored(const std::string& bytes) {
    // The length field of a stored block has 16 bits.
    constexpr size_t kMaxBlock = 0xFFFF;
    std::string stream = "\x78\x01";
    for (size_t start = 0; start < bytes.size(); start += kMaxBlock) {
        const std::string block = bytes.substr(start, kMaxBlock);
        const bool last = start + block.size() == bytes.size();
        const auto low = static_cast<char>(block.size());
        const auto high = static_cast<char>(block.size() >> 8);
        // The header is the last-block flag, the length with its low byte first, and the
        // complement of that length. For 300 bytes the last four are 2C 01 D3 FE.
        stream += {last, low, high, static_cast<char>(~low), static_cast<char>(~high)};
        stream += block;
    }
    return stream + BigEndian(Adler32(bytes));
}

// The length counts the data alone, but the CRC covers the type as well.
std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

}  // namespace

void WritePng(const Picture& picture, const std::filesystem::path& file) {
    const Size size = picture.Extent();
    std::string rows;
    for (int y = 0; y < size.height; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < size.width; ++x) {
            const Color color = picture.At({x, y});
            // Color keeps blue first, while PNG wants red first.
            for (const uint8_t channel : {color.red, color.green, color.blue})
                rows += static_cast<char>(channel);
        }
    }
    const std::string eightBitRgb = {8, 2, 0, 0, 0};
    std::ofstream(file, std::ios::binary)
        << "\x89PNG\r\n\x1A\n"
        << Chunk("IHDR", BigEndian(size.width) + BigEndian(size.height) + eightBitRgb)
        << Chunk("IDAT", Stored(rows)) << Chunk("IEND", "");
}

}  // namespace harness
