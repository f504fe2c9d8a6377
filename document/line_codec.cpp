#include "document/line_codec.hpp"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kestrel {

namespace {

constexpr std::size_t block_size = 64;

struct LineBreakCounts {
    std::size_t carriage_returns = 0;
    std::size_t line_feeds = 0;
};

// How many carriage returns and line feeds the bytes hold, in one pass.
LineBreakCounts count_line_breaks(std::string_view bytes) {
    LineBreakCounts counts;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Each byte lane counts its matches (a match compares as -1) for up to 255 rounds; the lanes
    // are then summed.
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i line_feed = _mm_set1_epi8('\n');
    const auto sum_of = [](__m128i lanes) {
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    };
    while (at + 16 <= bytes.size()) {
        __m128i returns = _mm_setzero_si128();
        __m128i feeds = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + 16 <= bytes.size(); ++round, at += 16) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
            returns = _mm_sub_epi8(returns, _mm_cmpeq_epi8(chunk, carriage_return));
            feeds = _mm_sub_epi8(feeds, _mm_cmpeq_epi8(chunk, line_feed));
        }
        counts.carriage_returns += sum_of(returns);
        counts.line_feeds += sum_of(feeds);
    }
#endif
    for (; at < bytes.size(); ++at) {
        counts.carriage_returns += bytes[at] == '\r';
        counts.line_feeds += bytes[at] == '\n';
    }
    return counts;
}

// One bit for each byte of the 64 at block that equals line_break, the first byte's lowest.
// Sixteen bytes are compared at once where the processor can: a mission's lines are short, so
// looking for each line end on its own would cost more than reading the file.
std::uint64_t line_breaks_in(const char* block, char line_break) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(line_break);
    std::uint64_t found = 0;
    for (std::size_t part = 0; part < block_size / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
        const auto matches =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
        found |= static_cast<std::uint64_t>(matches) << (part * 16);
    }
    return found;
#else
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < block_size; ++at)
        found |= static_cast<std::uint64_t>(block[at] == line_break) << at;
    return found;
#endif
}

// The same for the bytes after the last whole block.
std::uint64_t line_breaks_in_tail(std::string_view tail, char line_break) {
    std::uint64_t found = 0;
    for (std::size_t at = 0; at < tail.size(); ++at)
        found |= static_cast<std::uint64_t>(tail[at] == line_break) << at;
    return found;
}

} // namespace

namespace {

// The lines of the bytes as line_spans reads them, and, when ends is given, each line's line end,
// found in the same pass.
std::vector<LineSpan> split_lines(std::string_view bytes, int max_lines,
                                  std::vector<LineEnd>* ends) {
    const auto limit = static_cast<std::size_t>(max_lines) + 1;
    const LineBreakCounts counts = count_line_breaks(bytes);
    const bool ends_at_carriage_return = counts.carriage_returns != 0;
    const char line_break = ends_at_carriage_return ? '\r' : '\n';
    // Counted first, so that the table takes only the memory it needs, in one piece.
    std::vector<LineSpan> spans(std::min(
        (ends_at_carriage_return ? counts.carriage_returns : counts.line_feeds) + 1, limit));
    if (ends)
        ends->resize(spans.size());
    LineSpan* next = spans.data();
    LineSpan* const last = spans.data() + spans.size();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t start = 0;
    const auto end_line_at = [&](std::uint32_t end) {
        // An LF right after a CR belongs to its line end.
        const bool line_feed_follows =
            ends_at_carriage_return && end + 1 < size && bytes[end + 1] == '\n';
        if (ends)
            (*ends)[static_cast<std::size_t>(next - spans.data())] =
                !ends_at_carriage_return ? LineEnd::lf
                : line_feed_follows      ? LineEnd::cr_lf
                                         : LineEnd::cr;
        *next++ = {start, end - start};
        start = end + 1 + static_cast<std::uint32_t>(line_feed_follows);
    };
    const std::size_t whole = bytes.size() - bytes.size() % block_size;
    for (std::size_t at = 0; at <= whole && next != last; at += block_size) {
        std::uint64_t found = at < whole ? line_breaks_in(bytes.data() + at, line_break)
                                         : line_breaks_in_tail(bytes.substr(whole), line_break);
        for (; found != 0 && next != last; found &= found - 1)
            end_line_at(static_cast<std::uint32_t>(at) +
                        static_cast<std::uint32_t>(std::countr_zero(found)));
    }
    if (start < size && next != last) {
        if (ends)
            (*ends)[static_cast<std::size_t>(next - spans.data())] = LineEnd::none;
        *next++ = {start, size - start};
    }
    spans.resize(static_cast<std::size_t>(next - spans.data()));
    if (ends)
        ends->resize(spans.size());
    return spans;
}

} // namespace

std::vector<LineSpan> line_spans(std::string_view bytes, int max_lines) {
    return split_lines(bytes, max_lines, nullptr);
}

std::vector<LineSpan> line_spans(std::string_view bytes, std::vector<LineEnd>& ends,
                                 int max_lines) {
    return split_lines(bytes, max_lines, &ends);
}

std::vector<LineSpan> text_line_spans(std::string_view text, int max_lines) {
    const auto limit = static_cast<std::size_t>(max_lines) + 1;
    std::vector<LineSpan> spans;
    const auto size = static_cast<std::uint32_t>(text.size());
    std::uint32_t start = 0;
    for (std::uint32_t at = 0; at < size && spans.size() < limit; ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        spans.push_back({start, at - start});
        if (text[at] == '\r' && at + 1 < size && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < size && spans.size() < limit)
        spans.push_back({start, size - start});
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
