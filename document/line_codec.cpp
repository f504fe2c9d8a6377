#include "document/line_codec.hpp"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrel {

namespace {

constexpr std::size_t block_size = 64;

// One bit for each byte of the 64 at block that is a carriage return, the first byte's lowest.
// Sixteen bytes are compared at once where the processor can: a mission's lines are short, so
// looking for each line end on its own would cost more than reading the file.
std::uint64_t carriage_returns_in(const char* block) {
#if defined(__SSE2__)
    const __m128i carriage_return = _mm_set1_epi8('\r');
    std::uint64_t found = 0;
    for (std::size_t part = 0; part < block_size / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        const auto matches =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriage_return)));
        found |= static_cast<std::uint64_t>(matches) << (part * 16);
    }
    return found;
#else
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < block_size; ++at)
        found |= static_cast<std::uint64_t>(block[at] == '\r') << at;
    return found;
#endif
}

// The same for the bytes after the last whole block.
std::uint64_t carriage_returns_in_tail(std::string_view tail) {
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < tail.size(); ++at)
        found |= static_cast<std::uint64_t>(tail[at] == '\r') << at;
    return found;
}

std::size_t count_carriage_returns(std::string_view bytes) {
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Each byte lane counts its matches (a match compares as -1) for up to 255 rounds; the lanes
    // are then summed.
    const __m128i carriage_return = _mm_set1_epi8('\r');
    while (at + 16 <= bytes.size()) {
        __m128i lanes = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + 16 <= bytes.size(); ++round, at += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, carriage_return));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    return count + static_cast<std::size_t>(std::count(
                       bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\r'));
}

} // namespace

std::vector<LineSpan> line_spans(std::string_view bytes, int max_lines) {
    const auto limit = static_cast<std::size_t>(max_lines) + 1;
    // Counted first, so that the table takes only the memory it needs, in one piece.
    std::vector<LineSpan> spans(std::min(count_carriage_returns(bytes) + 1, limit));
    LineSpan* next = spans.data();
    LineSpan* const last = spans.data() + spans.size();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t start = 0;
    const auto end_line_at = [&](std::uint32_t end) {
        *next++ = {start, end - start};
        start = end + 1;
        // An LF right after the CR belongs to the line end.
        start += static_cast<std::uint32_t>(start < size && bytes[start] == '\n');
    };
    const std::size_t whole = bytes.size() - bytes.size() % block_size;
    for (std::size_t at = 0; at <= whole && next != last; at += block_size) {
        std::uint64_t found = at < whole ? carriage_returns_in(bytes.data() + at)
                                         : carriage_returns_in_tail(bytes.substr(whole));
        for (; found != 0 && next != last; found &= found - 1)
            end_line_at(static_cast<std::uint32_t>(at) +
                        static_cast<std::uint32_t>(std::countr_zero(found)));
    }
    if (start < size && next != last)
        *next++ = {start, size - start};
    spans.resize(static_cast<std::size_t>(next - spans.data()));
    return spans;
}

} // namespace kestrel
