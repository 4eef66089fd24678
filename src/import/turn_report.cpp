#include "import/turn_report.h"

#include "import/turn_report_parser.h"
#include "model/text_rules.h"
#include "model/whole_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orrelwick {

namespace turn_report {

namespace {

constexpr std::string_view Banner = "</PRE><H2 ALIGN=center>* * * VORNE - EMBERWARDEN * * *</H2><PRE>";
constexpr std::string_view StandingOrdersHeading = "</PRE><H2 ALIGN=center>STANDING ORDERS</H2><PRE>";
constexpr std::string_view OurPartyHeading = "</PRE><H2 ALIGN=center>OUR PARTY</H2><PRE>";
constexpr std::string_view SettlementHeading = "</PRE><H2 ALIGN=center>THE";

long CountLineEnds(std::string_view text)
{
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++count;
    }
    return count;
}

} // namespace

void ReportReader::SkipLineEnd()
{
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n')
        ++pos_;
    ++pos_;
    ++line_;
}

namespace {

// Where the text from `from` on first holds a CR, an LF or (with `comma`) a comma; the end of
// the text when it holds none. Every item of a report is cut by this search, so it looks at
// 16 bytes at a time where the processor can, and finishes byte by byte.
std::size_t FindItemEnd(std::string_view bytes, std::size_t from, bool comma)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i third = _mm_set1_epi8(comma ? ',' : '\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                                          _mm_cmpeq_epi8(chunk, third));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n' || (comma && c == ','))
            return i;
    }
    return size;
}

} // namespace

std::size_t ReportReader::LineLength() const { return FindItemEnd(bytes_, pos_, false) - pos_; }

std::size_t ReportReader::FieldLength() const { return FindItemEnd(bytes_, pos_, true) - pos_; }

std::string_view ReportReader::ReadLine()
{
    if (AtEnd())
        throw EndOfReport{};
    itemLine_ = line_;
    const std::string_view line = bytes_.substr(pos_, LineLength());
    pos_ += line.size();
    if (!AtEnd())
        SkipLineEnd();
    return line;
}

std::string_view ReportReader::ReadField()
{
    if (AtEnd())
        throw EndOfReport{};
    // Leading blanks go, and so do empty lines: a field never starts at a line end.
    while (!AtEnd() && (bytes_[pos_] == ' ' || AtLineEnd())) {
        if (bytes_[pos_] == ' ')
            ++pos_;
        else
            SkipLineEnd();
    }
    itemLine_ = line_;
    if (AtEnd())
        return std::string_view();

    std::string_view field;
    if (bytes_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        std::size_t close = bytes_.find('"', start);
        if (close == std::string_view::npos)
            close = bytes_.size();
        field = bytes_.substr(start, close - start);
        line_ += CountLineEnds(field);
        pos_ = std::min(close + 1, bytes_.size());
        while (!AtEnd() && bytes_[pos_] == ' ')
            ++pos_;
    } else {
        field = bytes_.substr(pos_, FieldLength());
        pos_ += field.size();
    }
    if (!AtEnd()) {
        if (bytes_[pos_] == ',')
            ++pos_;
        else if (AtLineEnd())
            SkipLineEnd();
    }
    return field;
}

void GrowingText::Assign(std::string_view text)
{
    // Copied into the buffer it has, which the narrative will need again.
    text_.assign(text);
    ForgetProbes();
}

void GrowingText::Clear()
{
    // Keeps the buffer: the narrative is emptied often and grows again at once.
    text_.clear();
    ForgetProbes();
}

void GrowingText::ForgetProbes()
{
    for (Probe& probe : probes_) {
        probe.searchedUpTo = 0;
        probe.found = false;
    }
}

namespace {

// Where a marker is best looked for: at the character that is rarest in English text, so that
// memchr passes over most of the text (capitals and punctuation are rarer than any letter).
std::size_t RarestCharacter(std::string_view marker)
{
    static constexpr std::string_view Common = "zqxjkvbpygfwmucldrhsnioate ";
    std::size_t best = 0;
    std::size_t bestRank = Common.size() + 1;
    for (std::size_t i = 0; i < marker.size(); ++i) {
        const std::size_t found = Common.find(marker[i]);
        const std::size_t rank = found == std::string_view::npos ? 0 : found + 1;
        if (rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace

bool GrowingText::Contains(std::string_view marker)
{
    auto probe = std::find_if(probes_.begin(), probes_.end(), [&](const Probe& p) { return p.marker == marker; });
    if (probe == probes_.end()) {
        probes_.push_back({marker, RarestCharacter(marker), 0, false});
        probe = probes_.end() - 1;
    }
    if (!probe->found && !marker.empty() && probe->searchedUpTo != text_.size()) {
        // Only what was appended since the last look is new, but a marker may straddle its start.
        const std::size_t overlap = marker.size() - 1;
        const std::size_t from = probe->searchedUpTo > overlap ? probe->searchedUpTo - overlap : 0;
        const char* const begin = text_.data();
        const char* const end = begin + text_.size();
        const char anchor = marker[probe->anchor];
        for (const char* at = begin + from + probe->anchor; at < end;) {
            at = static_cast<const char*>(std::memchr(at, anchor, static_cast<std::size_t>(end - at)));
            if (!at)
                break;
            const char* const start = at - probe->anchor;
            if (static_cast<std::size_t>(end - start) >= marker.size()
                && std::memcmp(start, marker.data(), marker.size()) == 0) {
                probe->found = true;
                break;
            }
            ++at;
        }
        probe->searchedUpTo = text_.size();
    }
    return probe->found;
}

std::string& TurnParser::NoteToWrite(int x, int y)
{
    st.SectorTextsWritten.emplace_back(x, y);
    return map.SectorNote(x, y);
}

std::string& TurnParser::SettlementNameToWrite(int x, int y)
{
    st.SectorTextsWritten.emplace_back(x, y);
    return map.SettlementName(x, y);
}

int TurnParser::ToInt(double value, const char* what) const
{
    const std::optional<std::int16_t> fitted = ToInt16(value);
    if (!fitted)
        throw ValueError{std::string(what) + " " + PlainNumber(value) + " does not fit"};
    return *fitted;
}

std::string PlainNumber(double value)
{
    // Prices are whole numbers: those come first, without a floor() call.
    if (std::fabs(value) < 1e18) {
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value) {  // also "0" for -0
            char digits[24];
            const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, whole);
            return std::string(digits, end.ptr);
        }
    }
    if (std::isnan(value))
        return "0";
    char buffer[400];
    if (value == std::floor(value) && std::fabs(value) < 1e300) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.10f", value);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

namespace {

// On the first item of the party section: a price list for hides in the narrative read so far
// waits to become the note of the settlement the party stands in; without one, the party
// section has nothing more to give.
void TakeHideText(TurnParseState& st)
{
    st.PartyPhase = 3;
    GrowingText& narrative = st.NarrativeText;
    if (narrative.Contains(":") && narrative.Contains(")") && narrative.Contains("@")) {
        const std::string& text = narrative.Text();
        std::string hides = Cut(text, Position(text, ":") + 2);
        hides = First(hides, Position(hides, "."));
        st.HideText = hides;
        narrative.Assign(hides);
        st.PartyPhase = 2;
    }
}

// The party line names the report's game: an empty map takes it over, and a report of another
// game than the map's stops the import.
void CheckGameNumber(TurnParser& p, std::string_view item)
{
    const std::string_view trimmed = TrimView(item);
    if (!BeginsWith(trimmed, "Party#"))
        return;
    p.part = "the game number";
    const int number = p.ToInt(LeadingNumber(Cut(trimmed, 23, 2)), "the game number");
    MapData& map = p.map;
    if (map.GameNumber == 0) {
        const std::optional<std::uint8_t> game = ToByte(number);
        if (!game)
            throw ValueError{"the game number " + std::to_string(number) + " does not fit"};
        map.GameNumber = *game;
    } else if (number != map.GameNumber) {
        if (!p.batch)
            p.host.ShowGameNumberMismatch("You tried importing from G" + std::to_string(number)
                                          + "\r\nBut this map is for G" + std::to_string(map.GameNumber)
                                          + "\r\nAborting Import.");
        p.st.ImportAborted = true;
    }
}

bool NamesSettlementKind(std::string_view heading)
{
    const std::string lower = ToLower(heading);
    return Contains(lower, "city") || Contains(lower, "village") || Contains(lower, "town");
}

// Everything one item of the report is looked at for, in this order: the narrative, the
// section markers, the hide prices, the game number, the banner, and the sections that start
// at it and read on.
void HandleItem(TurnParser& p)
{
    TurnParseState& st = p.st;
    const std::string_view item = st.ReportItem;

    if (!st.NarrativeStopped && !st.ExplorationFound) {
        p.part = "the narrative";
        st.NarrativeText.Append(item);
        if (Contains(item, "Scouts"))
            st.NarrativeText.Clear();
        RunScoutsTest(p);
        RunExplorationsClearing(p, item);
        RunExplorationTest(p);
    }

    if (!st.SectionTestsOff) {
        const bool tableRow = BeginsWith(item, TableRow);
        if ((st.HeadingLayout && item == StandingOrdersHeading)
            || (!st.HeadingLayout && tableRow && Contains(item, "standing"))) {
            st.NarrativeText.Clear();
            st.NarrativeStopped = true;
        }
        if ((st.HeadingLayout && item == OurPartyHeading)
            || (!st.HeadingLayout && tableRow && Contains(item, "WILDERNESS MAP")))
            st.PartyPhase = 1;
        if (st.PartyPhase == 0) {
            st.NarrativeText.Append(item);
            if (Contains(item, "We're in"))
                st.NarrativeText.Clear();
        }
    }

    if (st.PartyPhase == 1)
        TakeHideText(st);

    CheckGameNumber(p, item);

    // Once the banner was seen there is nothing more to learn from it.
    if (!st.HeadingLayout && Contains(item, Banner))
        st.HeadingLayout = true;

    if (!st.ImportAborted) {
        if (Contains(st.ReportItem, "DUNGEON MAP"))
            ReadDungeonMapSection(p);
        if (BeginsWith(st.ReportItem, "<!-- MAP INFO "))
            ReadMapSection(p);
        if (p.options.ImportShops == 1 && BeginsWith(st.ReportItem, SettlementHeading)
            && NamesSettlementKind(st.ReportItem))
            ReadSettlementSection(p);
    }

    p.host.ProcessPendingEvents();
}

} // namespace

} // namespace turn_report

using namespace turn_report;

TurnImportOutcome ImportTurnReport(AppState& state, std::string_view report, bool batch, TurnImportHost& host)
{
    TurnParser p(state, report, batch, host);
    // The narrative takes every item twice until the party section, which mostly comes before
    // the middle of the report: room for that up front spares copying it as it grows.
    p.st.NarrativeText.Reserve(report.size());
    TurnImportOutcome outcome;
    try {
        while (!p.reader.AtEnd()) {
            p.st.ReportItem = p.st.PartyPhase == 0 ? p.reader.ReadLine() : p.reader.ReadField();
            HandleItem(p);
        }
    } catch (const EndOfReport&) {
        outcome.failure = TurnImportFailure{std::string("the report ends inside ") + p.part, p.reader.LineNumber()};
    } catch (const TextRuleError&) {
        outcome.failure = TurnImportFailure{std::string(p.part) + " is not in the expected form", p.reader.LineNumber()};
    } catch (const ValueError& error) {
        outcome.failure = TurnImportFailure{error.what, p.reader.LineNumber()};
    } catch (const std::bad_alloc&) {
        outcome.failure = TurnImportFailure{OutOfMemoryReason(), p.reader.LineNumber()};
    }
    outcome.importAborted = p.st.ImportAborted;
    outcome.mapSeen = p.st.MapSeen;
    outcome.originX = p.st.OriginX;
    outcome.originY = p.st.OriginY;
    outcome.sectorTextsWritten = std::move(p.st.SectorTextsWritten);
    outcome.shopsWritten = std::move(p.st.ShopsWritten);
    return outcome;
}

TurnImportOutcome ImportTurnFile(AppState& state, const std::string& path, bool batch, TurnImportHost& host)
{
    std::string report;
    if (const FileFailure failure = ReadWholeFile(path, report, TurnReportBound)) {
        TurnImportOutcome outcome;
        outcome.failure = TurnImportFailure{"the file cannot be read (" + *failure + ")", 0};
        return outcome;
    }
    return ImportTurnReport(state, report, batch, host);
}

std::string TurnImportFailureMessage(const std::string& fileName, const TurnImportFailure& failure)
{
    std::string text = "Could not import the turn report " + fileName + ": " + failure.what;
    if (failure.line > 0)
        text += " (line " + std::to_string(failure.line) + ")";
    return text;
}

std::string DungeonNoteName(std::string_view note)
{
    const long dot = Position(note, ".");
    return Trim(dot >= 9 ? Cut(note, 9, dot - 9) : Cut(note, 9));
}

ViewOrigin ImportViewOrigin(int originX, int originY, int viewCols, int viewRows)
{
    ViewOrigin view{originX - viewCols / 2 + 5, originY - viewRows / 2 + 5};
    view.top = std::max(view.top, 1);
    view.left = std::max(view.left, 1);
    view.left = std::min(view.left, MapSide - viewCols);
    view.top = std::min(view.top, MapSide - viewRows);
    // A view wider or taller than the map would end up before its first sector.
    view.left = std::max(view.left, 0);
    view.top = std::max(view.top, 0);
    return view;
}

bool PromptsTurnImportHost::ConfirmOverwrite(const std::string& text)
{
    return prompts_.Message(text, Buttons::YesNo, Icon::Question, "Overwrite settlement?") == Answer::Yes;
}

void PromptsTurnImportHost::ShowGameNumberMismatch(const std::string& text)
{
    prompts_.Message(text, Buttons::Ok, Icon::None, ProgramTitle);
}

void PromptsTurnImportHost::ProcessPendingEvents() { pump_.ProcessPendingEvents(); }

} // namespace orrelwick
