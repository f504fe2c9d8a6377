#include "document/line_codec.hpp"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrel {

namespace {

constexpr std::size_t block_size = 64;

bool ends_a_line(char c) {
    return c == '\r' || c == '\n';
}

// One bit for each byte of the 64 at block that is a carriage return or a line feed, the first
// byte's lowest. Sixteen bytes are compared at once where the processor can: a mission's lines are
// short, so looking for each line end on its own would cost more than reading the file.
std::uint64_t line_end_bytes_in(const char* block) {
#if defined(__SSE2__)
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i line_feed = _mm_set1_epi8('\n');
    std::uint64_t found = 0;
    for (std::size_t part = 0; part < block_size / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriage_return), _mm_cmpeq_epi8(bytes, line_feed));
        const auto matches = static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
        found |= static_cast<std::uint64_t>(matches) << (part * 16);
    }
    return found;
#else
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < block_size; ++at)
        found |= static_cast<std::uint64_t>(ends_a_line(block[at])) << at;
    return found;
#endif
}

// The same for the bytes after the last whole block.
std::uint64_t line_end_bytes_in_tail(std::string_view tail) {
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < tail.size(); ++at)
        found |= static_cast<std::uint64_t>(ends_a_line(tail[at])) << at;
    return found;
}

// How many line ends the bytes hold: CR LF, CR alone and LF alone each count once.
std::size_t count_line_ends(std::string_view bytes) {
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Each byte lane counts its CRs and LFs less the CRs that an LF follows (a match compares as
    // -1), at most one a round, for up to 255 rounds; the lanes are then summed.
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i line_feed = _mm_set1_epi8('\n');
    while (at + 17 <= bytes.size()) {
        __m128i lanes = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + 17 <= bytes.size(); ++round, at += 16) {
            const char* here = bytes.data() + at;
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + 1));
            const __m128i is_cr = _mm_cmpeq_epi8(chunk, carriage_return);
            const __m128i cr_before_lf = _mm_and_si128(is_cr, _mm_cmpeq_epi8(after, line_feed));
            lanes = _mm_sub_epi8(lanes, is_cr);
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, line_feed));
            lanes = _mm_add_epi8(lanes, cr_before_lf);
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; at < bytes.size(); ++at)
        count += bytes[at] == '\n' ||
                 (bytes[at] == '\r' && !(at + 1 < bytes.size() && bytes[at + 1] == '\n'));
    return count;
}

} // namespace

std::vector<LineSpan> line_spans(std::string_view bytes, int max_lines) {
    const auto limit = static_cast<std::size_t>(max_lines) + 1;
    // Counted first, so that the table takes only the memory it needs, in one piece.
    std::vector<LineSpan> spans(std::min(count_line_ends(bytes) + 1, limit));
    LineSpan* next = spans.data();
    LineSpan* const last = spans.data() + spans.size();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t start = 0;
    const auto end_line_at = [&](std::uint32_t end) {
        // The LF of a CR LF, which ended its line already.
        if (end < start)
            return;
        *next++ = {start, end - start};
        start = end + 1;
        // An LF right after a CR belongs to its line end.
        start +=
            static_cast<std::uint32_t>(bytes[end] == '\r' && start < size && bytes[start] == '\n');
    };
    const std::size_t whole = bytes.size() - bytes.size() % block_size;
    for (std::size_t at = 0; at <= whole && next != last; at += block_size) {
        std::uint64_t found = at < whole ? line_end_bytes_in(bytes.data() + at)
                                         : line_end_bytes_in_tail(bytes.substr(whole));
        for (; found != 0 && next != last; found &= found - 1)
            end_line_at(static_cast<std::uint32_t>(at) +
                        static_cast<std::uint32_t>(std::countr_zero(found)));
    }
    if (start < size && next != last)
        *next++ = {start, size - start};
    spans.resize(static_cast<std::size_t>(next - spans.data()));
    return spans;
}

LineEnd line_end_after(std::string_view bytes, const LineSpan& span) {
    const std::size_t end = std::size_t{span.start} + span.length;
    if (end >= bytes.size())
        return LineEnd::none;
    if (bytes[end] == '\n')
        return LineEnd::lf;
    return end + 1 < bytes.size() && bytes[end + 1] == '\n' ? LineEnd::cr_lf : LineEnd::cr;
}

} // namespace kestrel
