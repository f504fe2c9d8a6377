/*
 * Keeps a mission file's bytes as read and shows its current lines through a slot table: each slot
 * names a source line by index, or, with the changed_text bit set, a text of its own in
 * changed_texts_. Edits change only slots, ends and held texts, and set_line, replace_laid_out and
 * restore_table each record one TableEdit while recording is on. take_back and make_again replay
 * such edits backwards with their before state or forwards with their after state. bytes() joins
 * the current lines and their ends, and mark_saved makes those written bytes the new source. A
 * cached count of differing lines answers has_unsaved_changes.
 */
#include "document/mission_document.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace kestrel {
namespace {

// Appends the text and its end's bytes, plus one layout entry of length and end, so bytes and
// layout stay in step; replace_laid_out walks them back by adding each length and the size of its
// end.
void append_line(std::string& bytes, LinesLayout& layout, std::string_view text, LineEnd end) {
    bytes.append(text).append(bytes_of(end));
    layout.push_back({static_cast<std::uint32_t>(text.size()), end});
}

} // namespace

std::optional<MissionDocument> MissionDocument::from_bytes(std::string bytes) {
    if (bytes.size() > max_mission_bytes)
        return std::nullopt;
    MissionDocument document;
    // line_spans stops after max_mission_lines + 1 lines, so a longer count means the file is too
    // long; ends_ is filled in the same pass.
    std::vector<LineSpan> spans = line_spans(bytes, document.ends_);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return std::nullopt;
    // Kept apart from ends_, so differs_at can still compare against the file's ends after edits.
    document.source_ends_ = document.ends_;
    document.line_feeds_end_lines_ = line_feeds_end_lines(bytes);
    document.slots_.resize(spans.size());
    // Slot i names source line i, so opening a file copies no line text.
    std::iota(document.slots_.begin(), document.slots_.end(), std::uint32_t{0});
    document.source_bytes_ = std::move(bytes);
    document.source_lines_ = std::move(spans);
    return document;
}

// Each line loses its CRs and gets CR LF; {"a","b"} gives "a\r\nb\r\n", which line_spans reads as
// two lines, and an LF left inside a line stays part of it because the bytes now hold CRs.
std::optional<MissionDocument> MissionDocument::from_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (std::string line : lines) {
        std::erase(line, '\r');
        bytes += line + "\r\n";
    }
    return from_bytes(std::move(bytes));
}

// A CR ends a line whenever the bytes hold one, and an LF only when they hold none, so only those
// bytes are taken out of a line's text.
void MissionDocument::drop_line_ends(std::string& text) const {
    std::erase(text, '\r');
    if (line_feeds_end_lines_)
        std::erase(text, '\n');
}

// Also true when there are no lines; replace_laid_out uses it to decide whether LF now ends lines.
bool MissionDocument::ends_hold_no_carriage_return() const {
    return std::none_of(ends_.begin(), ends_.end(),
                        [](LineEnd end) { return end == LineEnd::cr_lf || end == LineEnd::cr; });
}

void MissionDocument::replace_with(MissionDocument other) {
    // Taken before the move, since the move brings in other's revision, so observers still see the
    // revision rise.
    const std::uint64_t next_revision = revision_ + 1;
    *this = std::move(other);
    revision_ = next_revision;
}

std::string_view MissionDocument::source_line(std::size_t at) const {
    const LineSpan& span = source_lines_[at];
    return std::string_view(source_bytes_).substr(span.start, span.length);
}

LineEnd MissionDocument::source_end(std::size_t at) const {
    return source_ends_[at];
}

std::string_view MissionDocument::text_of(std::uint32_t slot) const {
    // The flag bit picks a held text; without it the slot is the index of a source line.
    if (slot & changed_text)
        return changed_texts_[slot & ~changed_text];
    return source_line(slot);
}

// Lines past the source's count always differ; a line holding its own text that equals the source
// line at that place, with the same end, does not.
bool MissionDocument::differs_at(std::size_t at) const {
    if (at >= source_lines_.size())
        return true;
    // A source line keeps its line end wherever it goes.
    if (slots_[at] == at)
        return false;
    return text_of(slots_[at]) != source_line(at) || ends_[at] != source_end(at);
}

bool MissionDocument::has_unsaved_changes() const {
    // A different line count is always a change; otherwise the count is cached until
    // replace_laid_out resets it.
    if (slots_.size() != source_lines_.size())
        return true;
    if (!differing_lines_) {
        std::size_t differing = 0;
        for (std::size_t at = 0; at < slots_.size(); ++at)
            differing += differs_at(at);
        differing_lines_ = differing;
    }
    return *differing_lines_ != 0;
}

std::string_view MissionDocument::line(int index) const {
    // Lines are numbered from 1; a number outside the table gives an empty view.
    if (index < 1 || index > line_count())
        return {};
    return text_of(slots_[static_cast<std::size_t>(index - 1)]);
}

// Reuses a place freed by replace_laid_out before growing changed_texts_; the returned slot
// carries the flag.
std::uint32_t MissionDocument::hold_text(std::string text) {
    if (free_texts_.empty()) {
        changed_texts_.push_back(std::move(text));
        return static_cast<std::uint32_t>(changed_texts_.size() - 1) | changed_text;
    }
    const std::uint32_t place = free_texts_.back();
    free_texts_.pop_back();
    changed_texts_[place] = std::move(text);
    return place | changed_text;
}

LineEnd MissionDocument::line_end(int index) const {
    if (index < 1 || index > line_count())
        return LineEnd::none;
    return ends_[static_cast<std::size_t>(index - 1)];
}

LineChange MissionDocument::set_line(int index, std::string text) {
    if (index < 1 || index > line_count())
        return LineChange::outside_table;
    // Done before comparing, so "abc\r" set over "abc" is unchanged and records nothing.
    drop_line_ends(text);
    if (line(index) == text)
        return LineChange::unchanged;
    if (recording_)
        recording_->push_back({.line = index, .before = std::string(line(index)), .after = text});
    const auto at = static_cast<std::size_t>(index - 1);
    // The line's old contribution is taken off and its new one added, keeping the cached count
    // exact without a recount.
    if (differing_lines_)
        *differing_lines_ -= differs_at(at);
    // A line with a text of its own is overwritten in place; a source line gets a new held text.
    if (slots_[at] & changed_text)
        changed_texts_[slots_[at] & ~changed_text] = std::move(text);
    else
        slots_[at] = hold_text(std::move(text));
    if (differing_lines_)
        *differing_lines_ += differs_at(at);
    ++revision_;
    return LineChange::changed;
}

void MissionDocument::append_lines(std::size_t at, std::size_t count, std::string& bytes,
                                   LinesLayout& layout) const {
    for (std::size_t place = at; place < at + count; ++place)
        append_line(bytes, layout, text_of(slots_[place]), ends_[place]);
}

// The lines are split by mission file rules, each end read from the bytes after its span: "a\r\nb"
// gives {1, cr_lf} and {1, none}.
bool MissionDocument::replace_lines(int first, int count, std::string_view lines) {
    if (lines.size() > max_mission_bytes)
        return false;
    const std::vector<LineSpan> spans = line_spans(lines);
    LinesLayout layout;
    layout.reserve(spans.size());
    for (const LineSpan& span : spans)
        layout.push_back({span.length, line_end_after(lines, span)});
    return replace_laid_out(first, count, lines, layout);
}

bool MissionDocument::replace_laid_out(int first, int count, std::string_view lines,
                                       const LinesLayout& layout) {
    // first may be line_count() + 1 with count 0 to append: with 5 lines, first 6 and count 0
    // pass, as 0 > 5 - 5 is false.
    if (first < 1 || count < 0 || count > line_count() - (first - 1) ||
        lines.size() > max_mission_bytes)
        return false;
    // The lines left after removal plus those inserted must stay within max_mission_lines.
    if (layout.size() > static_cast<std::size_t>(max_mission_lines - (line_count() - count)))
        return false;
    const auto at = static_cast<std::size_t>(first - 1);
    const auto replaced = static_cast<std::size_t>(count);
    const bool lines_follow = at + replaced < slots_.size();
    const bool open_end_before = at > 0 && ends_[at - 1] == LineEnd::none;
    const bool open_end_inserted = !layout.empty() && layout.back().end == LineEnd::none;
    // Only the last line may have no end: nothing may be inserted after a line with an open end,
    // nor a line with an open end put before lines that follow.
    if ((open_end_before && (!layout.empty() || lines_follow)) ||
        (open_end_inserted && lines_follow))
        return false;
    if (recording_) {
        TableEdit edit{
            .line = first, .after = std::string(lines), .kind = TableEdit::Kind::lines_replaced};
        append_lines(at, replaced, edit.before, edit.lines_before);
        edit.lines_after = layout;
        recording_->push_back(std::move(edit));
    }
    // Freed before the new texts are held, so hold_text reuses these places first.
    for (std::size_t place = at; place < at + replaced; ++place)
        if (slots_[place] & changed_text)
            free_texts_.push_back(slots_[place] & ~changed_text);
    std::vector<std::uint32_t> slots;
    std::vector<LineEnd> ends;
    slots.reserve(layout.size());
    ends.reserve(layout.size());
    std::size_t start = 0;
    for (const LineLayout& line : layout) {
        slots.push_back(hold_text(std::string(lines.substr(start, line.length))));
        ends.push_back(line.end);
        // Moves past the text and its end, so the layout must match the bytes exactly: {1, cr_lf}
        // moves start by 3.
        start += line.length + bytes_of(line.end).size();
    }
    const auto begin = static_cast<std::ptrdiff_t>(at);
    const auto end = static_cast<std::ptrdiff_t>(at + replaced);
    slots_.erase(slots_.begin() + begin, slots_.begin() + end);
    slots_.insert(slots_.begin() + begin, slots.begin(), slots.end());
    ends_.erase(ends_.begin() + begin, ends_.begin() + end);
    ends_.insert(ends_.begin() + begin, ends.begin(), ends.end());
    // Recomputed because the inserted or removed lines may change whether any CR end remains.
    line_feeds_end_lines_ = ends_hold_no_carriage_return();
    // Slots shift position, so the cache is dropped and has_unsaved_changes recounts.
    differing_lines_.reset();
    ++revision_;
    return true;
}

// Picks the most common of CR LF, LF and CR; max_element takes the first maximum, so ties and a
// table with no ends give cr_lf, and open ends are not counted.
LineEnd MissionDocument::line_end_style() const {
    constexpr std::array<LineEnd, 3> preferred{LineEnd::cr_lf, LineEnd::lf, LineEnd::cr};
    std::array<std::size_t, 3> counts{};
    for (const LineEnd end : ends_)
        for (std::size_t at = 0; at < preferred.size(); ++at)
            counts[at] += end == preferred[at];
    const auto most = std::max_element(counts.begin(), counts.end());
    return preferred[static_cast<std::size_t>(most - counts.begin())];
}

// Builds, without applying, an edit inserting the texts before line before with the table's
// prevailing end; it replaces lines_before.size() lines, zero unless the old last line has an open
// end. Then "a" (open) plus "b" with LF style gives before "a" and after "a\nb" laid out {1, lf},
// {1, none}.
TableEdit MissionDocument::insertion(int before, const std::vector<std::string>& texts) const {
    const LineEnd end = line_end_style();
    const bool appended_after_open_end =
        !texts.empty() && before == line_count() + 1 && before > 1 && ends_.back() == LineEnd::none;
    TableEdit edit{.line = before, .kind = TableEdit::Kind::lines_replaced};
    if (appended_after_open_end) {
        // The old last line gets the style, and the last line appended keeps the open end.
        edit.line = before - 1;
        append_line(edit.before, edit.lines_before, line(before - 1), LineEnd::none);
        append_line(edit.after, edit.lines_after, line(before - 1), end);
    }
    for (std::string text : texts) {
        drop_line_ends(text);
        append_line(edit.after, edit.lines_after, text, end);
    }
    if (appended_after_open_end) {
        edit.after.resize(edit.after.size() - bytes_of(end).size());
        edit.lines_after.back().end = LineEnd::none;
    }
    return edit;
}

TableEdit MissionDocument::removal(int first, int count) const {
    const auto at = static_cast<std::size_t>(first - 1);
    const auto removed = static_cast<std::size_t>(count);
    const bool removes_open_end =
        count > 0 && at + removed == slots_.size() && at > 0 && ends_.back() == LineEnd::none;
    TableEdit edit{.line = first, .kind = TableEdit::Kind::lines_replaced};
    if (!removes_open_end) {
        append_lines(at, removed, edit.before, edit.lines_before);
        return edit;
    }
    // The line before them takes over the open end.
    edit.line = first - 1;
    append_lines(at - 1, removed + 1, edit.before, edit.lines_before);
    append_line(edit.after, edit.lines_after, text_of(slots_[at - 1]), LineEnd::none);
    return edit;
}

std::string MissionDocument::bytes() const {
    // Reserves two bytes per line for its end, the most any end takes.
    std::size_t size = 0;
    for (int index = 1; index <= line_count(); ++index)
        size += line(index).size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (int index = 1; index <= line_count(); ++index) {
        bytes.append(line(index));
        bytes.append(bytes_of(ends_[static_cast<std::size_t>(index - 1)]));
    }
    return bytes;
}

void MissionDocument::mark_saved(std::string written_bytes) {
    // The lines are laid out from the table's own, not read again from the bytes, which would lose
    // an empty last line without a line end.
    std::vector<LineSpan> spans(slots_.size());
    // Offsets match written_bytes when those are what bytes() gave.
    std::uint32_t start = 0;
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const auto length = static_cast<std::uint32_t>(text_of(slots_[at]).size());
        spans[at] = {start, length};
        start += length + static_cast<std::uint32_t>(bytes_of(ends_[at]).size());
    }
    source_bytes_ = std::move(written_bytes);
    source_lines_ = std::move(spans);
    source_ends_ = ends_;
    slots_.resize(source_lines_.size());
    std::iota(slots_.begin(), slots_.end(), std::uint32_t{0});
    // Every line is now a view of the new source, so no held text is needed and nothing differs.
    changed_texts_.clear();
    free_texts_.clear();
    differing_lines_ = 0;
}

bool MissionDocument::restore_lines(std::string_view table_bytes) {
    // With lines_held 0 no empty last line is ever added.
    return restore_table(table_bytes, 0);
}

// lines_held is the count the table had: bytes ending in a line end read one line short when the
// last line was empty with no end, so "a\r\n" with lines_held 2 gets an empty span at offset 3.
bool MissionDocument::restore_table(std::string_view table_bytes, int lines_held) {
    if (table_bytes.size() > max_mission_bytes)
        return false;
    std::vector<LineSpan> spans = line_spans(table_bytes);
    if (spans.size() > static_cast<std::size_t>(max_mission_lines))
        return false;
    const bool ends_with_line_end =
        spans.empty() || line_end_after(table_bytes, spans.back()) != LineEnd::none;
    if (ends_with_line_end && lines_held == static_cast<int>(spans.size()) + 1 &&
        lines_held <= max_mission_lines)
        spans.push_back({static_cast<std::uint32_t>(table_bytes.size()), 0});
    // The whole table before and after is recorded, with both line counts, for take_back and
    // make_again.
    if (recording_)
        recording_->push_back({.before = bytes(),
                               .after = std::string(table_bytes),
                               .kind = TableEdit::Kind::table_replaced,
                               .line_count_before = line_count(),
                               .line_count_after = static_cast<int>(spans.size())});
    std::vector<std::uint32_t> slots;
    std::deque<std::string> texts;
    std::vector<LineEnd> ends;
    slots.reserve(spans.size());
    ends.reserve(spans.size());
    for (std::size_t at = 0; at < spans.size(); ++at) {
        const std::string_view text = table_bytes.substr(spans[at].start, spans[at].length);
        const LineEnd end = line_end_after(table_bytes, spans[at]);
        ends.push_back(end);
        // A line as it stands in the source stays a view of it.
        if (at < source_lines_.size() && text == source_line(at) && end == source_end(at)) {
            slots.push_back(static_cast<std::uint32_t>(at));
            continue;
        }
        // changed_texts_ is replaced whole, so places count from zero and no freed places carry
        // over.
        slots.push_back(static_cast<std::uint32_t>(texts.size()) | changed_text);
        texts.emplace_back(text);
    }
    slots_ = std::move(slots);
    changed_texts_ = std::move(texts);
    free_texts_.clear();
    ends_ = std::move(ends);
    line_feeds_end_lines_ = line_feeds_end_lines(table_bytes);
    // A line has a text of its own exactly when it differs from the source.
    differing_lines_ = changed_texts_.size();
    ++revision_;
    return true;
}

void MissionDocument::start_recording() {
    // emplace replaces any earlier recording with an empty one.
    recording_.emplace();
}

TableEdits MissionDocument::stop_recording() {
    // Gives an empty list when not recording.
    TableEdits edits = recording_ ? std::move(*recording_) : TableEdits{};
    recording_.reset();
    return edits;
}

void MissionDocument::take_back(const TableEdits& edits) {
    // Undone from last to first; a lines_replaced edit removes the lines it inserted,
    // lines_after.size() of them, and puts back its before bytes and layout.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        switch (edit->kind) {
        case TableEdit::Kind::line_set:
            set_line(edit->line, edit->before);
            break;
        case TableEdit::Kind::lines_replaced:
            replace_laid_out(edit->line, static_cast<int>(edit->lines_after.size()), edit->before,
                             edit->lines_before);
            break;
        case TableEdit::Kind::table_replaced:
            restore_table(edit->before, edit->line_count_before);
            break;
        }
    }
}

void MissionDocument::make_again(const TableEdits& edits) {
    // Redone in recorded order, each edit applied with its after state.
    for (const TableEdit& edit : edits) {
        switch (edit.kind) {
        case TableEdit::Kind::line_set:
            set_line(edit.line, edit.after);
            break;
        case TableEdit::Kind::lines_replaced:
            replace_laid_out(edit.line, static_cast<int>(edit.lines_before.size()), edit.after,
                             edit.lines_after);
            break;
        case TableEdit::Kind::table_replaced:
            restore_table(edit.after, edit.line_count_after);
            break;
        }
    }
}

} // namespace kestrel
