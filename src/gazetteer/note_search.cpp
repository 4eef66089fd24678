#include "gazetteer/note_search.h"

#include "model/text_rules.h"

#include <algorithm>
#include <array>

namespace orrelwick {

std::vector<std::string> SplitSearchTerms(std::string_view text)
{
    std::vector<std::string> terms;
    if (text.find('+') == std::string_view::npos)
        return terms;
    std::string_view rest = text;
    for (;;) {
        const std::size_t plus = rest.find('+');
        terms.push_back(ToLower(TrimView(rest.substr(0, plus))));
        rest = TrimView(rest.substr(plus + 1));
        if (rest.find('+') == std::string_view::npos) {
            terms.push_back(ToLower(rest));
            return terms;
        }
    }
}

std::vector<std::string> SearchTermsOf(const NoteFilter& filter)
{
    return filter.onlyContaining ? SplitSearchTerms(filter.searchText) : std::vector<std::string>();
}

namespace {

// Tells which of a set of terms a text holds, in one pass over the text however many terms
// there are, and without regard to letter case: an Aho-Corasick automaton whose table is indexed
// by the lower case of each byte. A search of hundreds of terms over thousands of long notes
// would otherwise read every note once per term.
class TermMatcher {
public:
    // `terms`: lower-cased, none empty, no two alike.
    explicit TermMatcher(const std::vector<std::string>& terms) : termCount_(terms.size())
    {
        // Bytes that no term holds share class 0; a byte of a text takes the class of its lower case.
        std::array<int, 256> classOfLowered{};
        for (const std::string& term : terms)
            for (const char c : term)
                if (classOfLowered[Byte(c)] == 0)
                    classOfLowered[Byte(c)] = classes_++;
        std::string everyByte(256, '\0');
        for (std::size_t b = 0; b < everyByte.size(); ++b)
            everyByte[b] = static_cast<char>(b);
        const std::string lowered = ToLower(everyByte);
        for (std::size_t b = 0; b < lowered.size(); ++b)
            classOf_[b] = classOfLowered[Byte(lowered[b])];

        // The trie of the terms.
        AddState();
        for (std::size_t t = 0; t < terms.size(); ++t) {
            int state = 0;
            for (const char c : terms[t]) {
                const int byteClass = classOfLowered[Byte(c)];
                if (Step(state, byteClass) == NoState) {
                    const int added = AddState();  // grows the table first
                    Step(state, byteClass) = added;
                }
                state = Step(state, byteClass);
            }
            termAt_[At(state)] = static_cast<int>(t);
        }
        LinkFallbacks();
        seen_.assign(terms.size(), 0);
    }

    bool HoldsAll(std::string_view text)
    {
        if (termCount_ == 0)
            return true;
        ++stamp_;
        std::size_t found = 0;
        const int* const rows = rows_.data();
        int row = 0;
        for (const char c : text) {
            row = rows[row + classOf_[Byte(c)]];
            for (int s = rows[row + classes_]; s != NoState; s = nextEnding_[At(s)]) {
                unsigned& seen = seen_[At(termAt_[At(s)])];
                if (seen != stamp_) {
                    seen = stamp_;
                    if (++found == termCount_)
                        return true;
                }
            }
        }
        return false;
    }

    bool HoldsAny(std::string_view text) const
    {
        const int* const rows = rows_.data();
        int row = 0;
        for (const char c : text) {
            row = rows[row + classOf_[Byte(c)]];
            if (rows[row + classes_] != NoState)
                return true;
        }
        return false;
    }

private:
    static constexpr int NoState = -1;
    static constexpr int NoTerm = -1;

    static std::size_t Byte(char c) { return static_cast<unsigned char>(c); }
    static std::size_t At(int index) { return static_cast<std::size_t>(index); }

    int& Step(int state, int byteClass) { return table_[At(state * classes_ + byteClass)]; }
    int Step(int state, int byteClass) const { return table_[At(state * classes_ + byteClass)]; }

    int AddState()
    {
        table_.insert(table_.end(), At(classes_), NoState);
        termAt_.push_back(NoTerm);
        return static_cast<int>(termAt_.size()) - 1;
    }

    // Breadth first: each state's fallback is the state of the longest proper suffix of its
    // text; a missing step goes where the fallback's step goes, and each state links to the
    // nearest state on its fallback chain at which a term ends.
    void LinkFallbacks()
    {
        const std::size_t states = termAt_.size();
        std::vector<int> fallback(states, 0);
        nextEnding_.assign(states, NoState);
        std::vector<int> queue;
        queue.reserve(states);
        for (int c = 0; c < classes_; ++c) {
            int& next = Step(0, c);
            if (next == NoState)
                next = 0;
            else
                queue.push_back(next);
        }
        for (std::size_t k = 0; k < queue.size(); ++k) {
            const int state = queue[k];
            const int back = fallback[At(state)];
            nextEnding_[At(state)] = termAt_[At(back)] != NoTerm ? back : nextEnding_[At(back)];
            for (int c = 0; c < classes_; ++c) {
                int& next = Step(state, c);
                if (next == NoState) {
                    next = Step(back, c);
                } else {
                    fallback[At(next)] = Step(back, c);
                    queue.push_back(next);
                }
            }
        }
        // The search reads one row per byte: the steps as the offsets of the rows they go to,
        // then the nearest state at which a term ends (itself or on its fallback chain).
        const int width = classes_ + 1;
        rows_.resize(states * At(width));
        for (std::size_t s = 0; s < states; ++s) {
            for (int c = 0; c < classes_; ++c)
                rows_[s * At(width) + At(c)] = Step(static_cast<int>(s), c) * width;
            rows_[s * At(width) + At(classes_)] = termAt_[s] != NoTerm ? static_cast<int>(s) : nextEnding_[s];
        }
        table_.clear();
    }

    std::size_t termCount_;
    int classes_ = 1;
    std::array<int, 256> classOf_{};
    std::vector<int> table_;       // while building: state * classes_ + class -> the next state
    std::vector<int> rows_;        // the table the search reads (LinkFallbacks)
    std::vector<int> termAt_;      // the term that ends at a state
    std::vector<int> nextEnding_;  // the next state on the fallback chain at which a term ends
    std::vector<unsigned> seen_;   // per term: the stamp of the last text that held it
    unsigned stamp_ = 0;
};

// Which candidate notes a filter lists, set up once per search.
class NoteMatch {
public:
    explicit NoteMatch(const NoteFilter& filter)
    {
        if (!filter.onlyContaining) {
            everyNote_ = true;
            return;
        }
        std::vector<std::string> terms = SplitSearchTerms(filter.searchText);
        if (terms.empty()) {
            terms.push_back(ToLower(filter.searchText));  // one substring, blanks and all
        } else if (filter.anyTerm) {
            anyTerm_ = true;
            // Every note holds the empty term.
            everyNote_ = std::find(terms.begin(), terms.end(), std::string()) != terms.end();
        }
        // A term that is given twice, or that is empty, decides nothing more.
        std::sort(terms.begin(), terms.end());
        terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
        terms.erase(std::remove(terms.begin(), terms.end(), std::string()), terms.end());
        matcher_.emplace(terms);
    }

    bool Lists(std::string_view note)
    {
        if (everyNote_)
            return true;
        return anyTerm_ ? matcher_->HoldsAny(note) : matcher_->HoldsAll(note);
    }

private:
    bool everyNote_ = false;
    bool anyTerm_ = false;
    std::optional<TermMatcher> matcher_;
};

} // namespace

std::vector<ListRow> NoteRows(const MapData& map, const NoteFilter& filter)
{
    NoteMatch match(filter);
    std::vector<ListRow> rows;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            const std::string& note = map.SectorNote(x, y);
            if (note.empty() || (filter.skipSettlements && !map.SettlementName(x, y).empty()))
                continue;
            if (!match.Lists(note))
                continue;
            ListRow& row = rows.emplace_back();
            row[0] = note;
            row[1] = WithLeadingBlank(x);
            row[2] = WithLeadingBlank(y);
        }
    }
    return rows;
}

std::optional<Sector> NoteRowSector(const ListRow& row)
{
    const double x = RoundHalfEven(LeadingNumber(row[1]));
    const double y = RoundHalfEven(LeadingNumber(row[2]));
    if (!IsMapSector(x, y))
        return std::nullopt;
    return Sector{static_cast<int>(x), static_cast<int>(y)};
}

} // namespace orrelwick
