/*
 * Merges three tables by lines. Each side is aligned with the base by line_hunks over line ids
 * that ignore line ends, turning hunks into Edits. Both sides' edits are sorted together and
 * grouped into clusters of edits that touch the same base lines. Merger walks the clusters in base
 * order: base lines between clusters are copied as unchanged, a lone edit is taken from its side,
 * two identical edits are taken once, and anything else becomes a conflict holding both versions.
 * MissionMerge::bytes then applies the choices, fills in missing line ends and joins the text.
 */
#include "compare/three_way_merge.hpp"

#include "compare/line_diff.hpp"

#include <algorithm>
#include <tuple>

namespace kestrel {
namespace {

// One side's change of base lines [base_begin, base_end): they become the side's lines
// [side_begin, side_end). An empty base range is an insertion before base_begin.
struct Edit {
    int base_begin = 0;
    int base_end = 0;
    int side_begin = 0;
    int side_end = 0;
    MergeSide side = MergeSide::ours;

    [[nodiscard]] bool inserts() const { return base_begin == base_end; }
    // Only such edits get their line end merged with the other side's line for the same base line.
    [[nodiscard]] bool one_for_one() const {
        return base_end - base_begin == 1 && side_end - side_begin == 1;
    }
};

// A side aligned with the base: its edits in order, and for every base line outside them, the
// side's line it stands as (0-based; -1 for an edited line).
struct Alignment {
    std::vector<Edit> edits;
    // Indexed by base line.
    std::vector<int> side_line;
};

Alignment align(const std::vector<LineId>& base, const std::vector<LineId>& side, MergeSide which) {
    // Every base line starts at -1, so lines inside edits stay unmapped.
    Alignment alignment{{}, std::vector<int>(base.size(), -1)};
    int base_at = 0;
    int side_at = 0;
    // Lines before a hunk are equal on both sides, so base and side advance together; this needs
    // the hunks in base order without overlap.
    const auto match_until = [&](int base_line) {
        for (; base_at < base_line; ++base_at, ++side_at)
            alignment.side_line[static_cast<std::size_t>(base_at)] = side_at;
    };
    for (const LineHunk& hunk : line_hunks(base, side)) {
        match_until(hunk.old_start);
        // Example: a hunk of 3 old and 3 new lines becomes up to three one-line edits, so the
        // other side may edit a neighbouring line without a conflict.
        if (hunk.old_count == hunk.new_count) {
            // Lines replaced one for one are edits of one line each, and a line the diff
            // replaced by its equal is no edit.
            for (int at = 0; at < hunk.old_count; ++at, ++base_at, ++side_at) {
                if (base[static_cast<std::size_t>(base_at)] ==
                    side[static_cast<std::size_t>(side_at)])
                    alignment.side_line[static_cast<std::size_t>(base_at)] = side_at;
                else
                    alignment.edits.push_back({base_at, base_at + 1, side_at, side_at + 1, which});
            }
            continue;
        }
        // With unequal counts the hunk stays one edit, and both positions jump past it.
        alignment.edits.push_back({hunk.old_start, hunk.old_start + hunk.old_count, hunk.new_start,
                                   hunk.new_start + hunk.new_count, which});
        base_at = hunk.old_start + hunk.old_count;
        side_at = hunk.new_start + hunk.new_count;
    }
    // Maps the base lines after the last hunk.
    match_until(static_cast<int>(base.size()));
    return alignment;
}

// Edits of the two sides that touch the same base lines, or insert at the same place.
struct Cluster {
    int base_begin = 0;
    int base_end = 0;
    std::vector<Edit> edits;
};

std::vector<Cluster> clusters_of(const Alignment& ours, const Alignment& theirs) {
    std::vector<Edit> edits = ours.edits;
    edits.insert(edits.end(), theirs.edits.begin(), theirs.edits.end());
    // An insertion before a line comes before an edit of that line.
    std::sort(edits.begin(), edits.end(), [](const Edit& left, const Edit& right) {
        return std::tuple(left.base_begin, !left.inserts(), left.side) <
               std::tuple(right.base_begin, !right.inserts(), right.side);
    });
    std::vector<Cluster> clusters;
    for (const Edit& edit : edits) {
        if (!clusters.empty()) {
            Cluster& last = clusters.back();
            // After the sort no edit starts before the cluster does, so overlap only needs the
            // cluster's end.
            const bool overlaps = edit.base_begin < last.base_end;
            // Insertions join only a cluster that is itself an insertion at that place; an
            // insertion at the end of a non-empty cluster, such as at 4 after an edit of 2..4,
            // starts its own.
            const bool inserts_at_same_place = edit.inserts() && last.base_begin == last.base_end &&
                                               edit.base_begin == last.base_end;
            if (overlaps || inserts_at_same_place) {
                // Widening the end keeps a chain of overlapping edits in one cluster.
                last.base_end = std::max(last.base_end, edit.base_end);
                last.edits.push_back(edit);
                continue;
            }
        }
        clusters.push_back({edit.base_begin, edit.base_end, {edit}});
    }
    return clusters;
}

// The end a line takes: the one a side changed it to, ours where both did.
LineEnd merged_end(std::optional<LineEnd> base, LineEnd ours, LineEnd theirs) {
    // Ours is taken when both agree, when there is no base end, or when ours changed the base's
    // end; otherwise theirs, which is theirs' change or the base's own end. Example: base LF, ours
    // LF, theirs CR LF gives CR LF.
    if (ours == theirs || !base || ours != *base)
        return ours;
    return theirs;
}

// Scans from the top; nullopt when no line has an end.
std::optional<LineEnd> first_end(const MissionDocument& table) {
    for (int index = 1; index <= table.line_count(); ++index)
        if (table.line_end(index) != LineEnd::none)
            return table.line_end(index);
    return std::nullopt;
}

class Merger {
  public:
    Merger(const MissionDocument& base, const MissionDocument& ours, const MissionDocument& theirs)
        : base_(base), ours_(ours), theirs_(theirs) {
        // Ignoring ends makes lines that differ only in their end equal, so an end change alone is
        // no edit; ids_ holds base, ours and theirs in that order.
        ids_ = line_ids({&base, &ours, &theirs}, LineEnds::ignored);
        ours_alignment_ = align(ids_[0], ids_[1], MergeSide::ours);
        theirs_alignment_ = align(ids_[0], ids_[2], MergeSide::theirs);
    }

    // Moves merge_ out, so a Merger serves a single merge.
    MissionMerge merge() && {
        int base_at = 0;
        for (const Cluster& cluster : clusters_of(ours_alignment_, theirs_alignment_)) {
            // Base lines between clusters are edited by neither side, so both side_line lookups
            // give real lines.
            add_unchanged(base_at, cluster.base_begin);
            add_cluster(cluster);
            base_at = cluster.base_end;
        }
        add_unchanged(base_at, base_.line_count());
        // Theirs' first end wins, then ours', then CR LF.
        merge_.usual_end = first_end(theirs_).value_or(first_end(ours_).value_or(LineEnd::cr_lf));
        return std::move(merge_);
    }

  private:
    [[nodiscard]] const MissionDocument& table_of(MergeSide side) const {
        return side == MergeSide::ours ? ours_ : theirs_;
    }
    [[nodiscard]] const Alignment& alignment_of(MergeSide side) const {
        return side == MergeSide::ours ? ours_alignment_ : theirs_alignment_;
    }
    // The side's line that a base line outside the side's edits stands as (both 0-based).
    [[nodiscard]] int side_line(MergeSide side, int base_line) const {
        // -1 for a base line inside one of the side's edits.
        return alignment_of(side).side_line[static_cast<std::size_t>(base_line)];
    }

    static MergedLine line_of(const MissionDocument& table, int at) {
        // at is 0-based; the table's lines are 1-based.
        return {std::string(table.line(at + 1)), table.line_end(at + 1)};
    }

    // The end of a line that both sides have as the base line's: base and sides as they end it.
    [[nodiscard]] LineEnd end_across(int base_line, int ours_line, int theirs_line) const {
        return merged_end(base_.line_end(base_line + 1), ours_.line_end(ours_line + 1),
                          theirs_.line_end(theirs_line + 1));
    }

    void add_lines(MergeOrigin origin, MergedLines lines) {
        if (lines.empty())
            return;
        // Runs of one origin grow into a single piece; a conflict always gets a piece of its own,
        // because each one holds its own index.
        if (!merge_.pieces.empty() && merge_.pieces.back().origin == origin &&
            origin != MergeOrigin::conflict) {
            MergedLines& last = merge_.pieces.back().lines;
            last.insert(last.end(), std::make_move_iterator(lines.begin()),
                        std::make_move_iterator(lines.end()));
            return;
        }
        merge_.pieces.push_back({origin, std::move(lines), -1});
    }

    void add_unchanged(int begin, int end) {
        MergedLines lines;
        lines.reserve(static_cast<std::size_t>(std::max(end - begin, 0)));
        for (int at = begin; at < end; ++at) {
            const int ours_line = side_line(MergeSide::ours, at);
            lines.push_back({std::string(base_.line(at + 1)),
                             end_across(at, ours_line, side_line(MergeSide::theirs, at))});
        }
        add_lines(MergeOrigin::unchanged, std::move(lines));
    }

    // The side's lines for one of its edits; a line it changed one for one takes the end merged
    // with the other side's line for the same base line.
    [[nodiscard]] MergedLines edited_lines(const Edit& edit) const {
        const MissionDocument& table = table_of(edit.side);
        MergedLines lines;
        for (int at = edit.side_begin; at < edit.side_end; ++at)
            lines.push_back(line_of(table, at));
        if (edit.one_for_one()) {
            const int ours_line = edit.side == MergeSide::ours
                                      ? edit.side_begin
                                      : side_line(MergeSide::ours, edit.base_begin);
            const int theirs_line = edit.side == MergeSide::theirs
                                        ? edit.side_begin
                                        : side_line(MergeSide::theirs, edit.base_begin);
            // -1 when the other side edited this base line too; the line then keeps its own end.
            if (ours_line >= 0 && theirs_line >= 0)
                lines.front().end = end_across(edit.base_begin, ours_line, theirs_line);
        }
        return lines;
    }

    // The side's version of the cluster's base lines: its edits among them, and its own lines
    // for the base lines it left.
    [[nodiscard]] MergedLines version_of(MergeSide side, const Cluster& cluster) const {
        // Edits of one side come in base order after the sort; base lines the side left come
        // through side_line.
        MergedLines lines;
        int base_at = cluster.base_begin;
        const auto add_kept = [&](int until) {
            for (; base_at < until; ++base_at)
                lines.push_back(line_of(table_of(side), side_line(side, base_at)));
        };
        for (const Edit& edit : cluster.edits) {
            if (edit.side != side)
                continue;
            add_kept(edit.base_begin);
            for (int at = edit.side_begin; at < edit.side_end; ++at)
                lines.push_back(line_of(table_of(side), at));
            base_at = edit.base_end;
        }
        add_kept(cluster.base_end);
        return lines;
    }

    [[nodiscard]] bool same_edit(const Edit& left, const Edit& right) const {
        // Same base range and line count, then equal ids; ids ignore ends, so lines that differ
        // only in their end count as the same edit.
        if (left.base_begin != right.base_begin || left.base_end != right.base_end ||
            left.side_end - left.side_begin != right.side_end - right.side_begin)
            return false;
        const std::vector<LineId>& left_ids = ids_[left.side == MergeSide::ours ? 1 : 2];
        const std::vector<LineId>& right_ids = ids_[right.side == MergeSide::ours ? 1 : 2];
        return std::equal(left_ids.begin() + left.side_begin, left_ids.begin() + left.side_end,
                          right_ids.begin() + right.side_begin);
    }

    void add_cluster(const Cluster& cluster) {
        const std::vector<Edit>& edits = cluster.edits;
        if (edits.size() == 1) {
            add_lines(edits.front().side == MergeSide::ours ? MergeOrigin::ours
                                                            : MergeOrigin::theirs,
                      edited_lines(edits.front()));
            return;
        }
        if (edits.size() == 2 && same_edit(edits[0], edits[1])) {
            const Edit& ours = edits[0].side == MergeSide::ours ? edits[0] : edits[1];
            MergedLines lines = edited_lines(ours);
            if (ours.one_for_one()) {
                // The other edit of the pair is theirs; its first line stands for the same base
                // line.
                const int theirs_line = (&ours == &edits[0] ? edits[1] : edits[0]).side_begin;
                lines.front().end = end_across(ours.base_begin, ours.side_begin, theirs_line);
            }
            add_lines(MergeOrigin::both, std::move(lines));
            return;
        }
        MergeConflict conflict;
        // 1-based; for a cluster of insertions base_count is 0 and base_line the line they go
        // before.
        conflict.base_line = cluster.base_begin + 1;
        conflict.base_count = cluster.base_end - cluster.base_begin;
        conflict.ours = version_of(MergeSide::ours, cluster);
        conflict.theirs = version_of(MergeSide::theirs, cluster);
        for (int at = cluster.base_begin; at < cluster.base_end; ++at)
            conflict.base.push_back(line_of(base_, at));
        // The piece holds no lines, only the conflict's index.
        merge_.pieces.push_back(
            {MergeOrigin::conflict, {}, static_cast<int>(merge_.conflicts.size())});
        merge_.conflicts.push_back(std::move(conflict));
    }

    const MissionDocument& base_;
    const MissionDocument& ours_;
    const MissionDocument& theirs_;
    std::vector<std::vector<LineId>> ids_;
    Alignment ours_alignment_;
    Alignment theirs_alignment_;
    MissionMerge merge_;
};

// Every line but the last needs a line end, or it would join the next one in the file.
void end_every_line_but_the_last(MergedLines& lines, LineEnd usual_end) {
    // With fewer than two lines nothing precedes another line, and the last line keeps its end,
    // none included.
    if (lines.size() < 2)
        return;
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (lines[at].end != LineEnd::none)
            continue;
        LineEnd end = usual_end;
        // Searches backward from lines[at - 1]. Since each earlier line has an end by the time at
        // is reached, any at past 0 takes its previous line's end; after and usual_end matter only
        // for the first line.
        const auto before =
            std::find_if(lines.rend() - static_cast<std::ptrdiff_t>(at), lines.rend(),
                         [](const MergedLine& line) { return line.end != LineEnd::none; });
        const auto after =
            std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.end(),
                         [](const MergedLine& line) { return line.end != LineEnd::none; });
        if (before != lines.rend())
            end = before->end;
        else if (after != lines.end())
            end = after->end;
        lines[at].end = end;
    }
}

} // namespace

std::optional<std::string> MissionMerge::bytes(const std::vector<MergeSide>& choices) const {
    // Wrong count of choices gives no bytes.
    if (choices.size() != conflicts.size())
        return std::nullopt;
    MergedLines lines;
    for (const MergePiece& piece : pieces) {
        if (piece.origin != MergeOrigin::conflict) {
            lines.insert(lines.end(), piece.lines.begin(), piece.lines.end());
            continue;
        }
        const auto at = static_cast<std::size_t>(piece.conflict);
        const MergeConflict& conflict = conflicts[at];
        const MergedLines& chosen =
            choices[at] == MergeSide::ours ? conflict.ours : conflict.theirs;
        lines.insert(lines.end(), chosen.begin(), chosen.end());
    }
    // Ends are filled only after the conflicts are resolved, since a chosen version can put an
    // unended line before others.
    end_every_line_but_the_last(lines, usual_end);
    std::string merged;
    for (const MergedLine& line : lines) {
        merged += line.text;
        merged += bytes_of(line.end);
    }
    return merged;
}

std::string MissionMerge::bytes_taking_all(MergeSide side) const {
    // The vector holds one choice per conflict, so bytes returns a value.
    return *bytes(std::vector<MergeSide>(conflicts.size(), side));
}

MissionMerge merge_missions(const MissionDocument& base, const MissionDocument& ours,
                            const MissionDocument& theirs) {
    // merge() is called on the temporary, as its && qualifier requires.
    return Merger(base, ours, theirs).merge();
}

} // namespace kestrel
