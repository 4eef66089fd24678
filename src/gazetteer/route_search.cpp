#include "gazetteer/route_search.h"

#include "gazetteer/settlements.h"
#include "model/repeated_message.h"
#include "model/text_rules.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>

namespace orrelwick {

const char* const CalculatingRoutesLine = "Please wait, calculating routes...\r\n";
const char* const BadSettlementNamesMessage = "Bad settlement names in to/from field? Cancelling search.";
const char* const BadSettlementNumbersMessage = "Bad settlement numbers in to/from field? Cancelling search.";
const char* const IncreaseValueWarning =
    "Warning! Error! Increase 99 value for 'Cost to' variable! Please report this bug ASAP!";
const char* const UnknownRouteErrorMessage =
    "Sorry, but there was an unknown error when calculating this route.\r\n"
    "Please send this map to the Orrelwick developers, along with any other information necessary\r\n"
    "So that the problem may be fixed in future versions.";

std::string JourneyPriceMessage(int settlement, int shop)
{
    return "There seems to be a problem with the price of a journey \r\nitem in settlement #"
        + std::to_string(settlement) + ", shop #" + std::to_string(shop)
        + ".\r\nThe cost has been counted as 1 in these calculations, \r\n"
          "but you should correct this as soon as possible for \r\naccurate journey plans.";
}

std::string FurtherJourneyPricesMessage(long further)
{
    return std::to_string(further) + " further journey items had a price problem; each was counted as 1.";
}

namespace {

// A number read from a text, rounded, when it is a settlement number or 0.
std::optional<int> SettlementOrZero(std::string_view text)
{
    const double number = RoundHalfEven(LeadingNumber(text));
    if (!(number >= 0 && number <= MaxSettlement))
        return std::nullopt;
    return static_cast<int>(number);
}

// The name stored on a sector; a recorded sector off the map has none.
const std::string& NameAt(const MapData& map, int x, int y)
{
    static const std::string none;
    return IsMapSector(x, y) ? map.SettlementName(x, y) : none;
}

const std::string& NameOfSettlement(const MapData& map, int n) { return NameAt(map, map.SettX(n), map.SettY(n)); }

} // namespace

RouteBoxes ReadRouteBoxes(std::string_view fromText, std::string_view toText)
{
    RouteBoxes boxes;
    if (fromText.empty() || toText.empty())
        return boxes;
    for (std::string_view text : {fromText, toText}) {
        if (!Contains(text, "(") || !Contains(text, ")")) {
            boxes.request = RouteRequest::BadNames;
            return boxes;
        }
    }
    std::optional<int> numbers[2];
    int i = 0;
    for (std::string_view text : {fromText, toText}) {
        const std::string_view numberText = *AfterLastOpenParen(text);
        if (!numberText.empty())
            numbers[i] = SettlementOrZero(numberText);
        if (!numbers[i]) {
            boxes.request = RouteRequest::BadNumbers;
            return boxes;
        }
        ++i;
    }
    boxes.request = RouteRequest::Search;
    boxes.FromSett = *numbers[0];
    boxes.ToSett = *numbers[1];
    return boxes;
}

std::optional<int> JourneyDestination(std::string_view itemName)
{
    const std::size_t open = itemName.find('(');
    const std::size_t close = itemName.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    if (close < open)
        return 0;
    return SettlementOrZero(itemName.substr(open + 1, close - open - 1)).value_or(0);
}

std::optional<std::int32_t> JourneyFare(std::string_view costText)
{
    const double fare = RoundHalfEven(LeadingNumber(costText));
    if (fare == 0 || !(fare >= std::numeric_limits<std::int32_t>::min() && fare <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(fare);
}

JourneyTables::JourneyTables() : fares_(static_cast<std::size_t>(MaxSettlement + 1) * (MaxSettlement + 1)) {}

std::size_t JourneyTables::Index(int origin, int destination)
{
    if (!(origin >= 0 && origin <= MaxSettlement && destination >= 0 && destination <= MaxSettlement))
        throw std::out_of_range("a journey outside the settlement numbers");
    return static_cast<std::size_t>(origin) * (MaxSettlement + 1) + static_cast<std::size_t>(destination);
}

std::size_t JourneyTables::SearchedCount(int origin) const
{
    return std::min(Journeys(origin).size(), static_cast<std::size_t>(SearchedJourneys));
}

void JourneyTables::AddJourney(int origin, const Journey& journey)
{
    Index(origin, journey.destination);
    auto& list = journeys_[static_cast<std::size_t>(origin)];
    if (list.size() < static_cast<std::size_t>(JourneyEntries))
        list.push_back(journey);
}

void JourneyTables::SetFare(int origin, int destination, std::int32_t fare) { fares_[Index(origin, destination)] = fare; }

JourneyTables BuildJourneyTables(const MapData& map, Prompts& prompts)
{
    // The warning watches, per destination, how many of the origins 1..110 have a fare to it.
    constexpr int WatchedOrigins = 110;
    std::array<int, MaxSettlement + 1> originsWithFare{};
    // A map can hold thousands of bad prices: the first is told, the others counted.
    RepeatedMessage priceProblem;
    JourneyTables tables;
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (map.SettUsed(n) != 1)
            continue;
        for (int k = 1; k <= MaxShop; ++k) {
            for (int m = 1; m <= MaxItemSlot; ++m) {
                // Most slots are empty, and the whole map is read in every pass: the cheap test first.
                const std::string& name = map.ItemName(n, k, m);
                if (name.size() < 2)
                    continue;
                const std::optional<int> d = JourneyDestination(name);
                if (!d)
                    continue;
                tables.AddJourney(n, Journey{*d, k, m});
                if (originsWithFare[static_cast<std::size_t>(*d)] == WatchedOrigins)
                    prompts.Message(IncreaseValueWarning);
                std::optional<std::int32_t> fare = JourneyFare(map.ItemCost(n, k, m));
                if (!fare) {
                    if (priceProblem.IsFirst())
                        prompts.Message(JourneyPriceMessage(n, k));
                    fare = 1;
                }
                if (n <= WatchedOrigins && tables.Fare(n, *d) == 0)
                    ++originsWithFare[static_cast<std::size_t>(*d)];
                tables.SetFare(n, *d, *fare);
            }
        }
    }
    if (priceProblem.Further() > 0)
        prompts.Message(FurtherJourneyPricesMessage(priceProblem.Further()));
    return tables;
}

std::string JourneyLine(const MapData& map, const Journey& journey, int origin)
{
    const int d = journey.destination;
    return "B 99 " + std::to_string(journey.shop) + " " + map.ItemNumber(origin, journey.shop, journey.slot) + " @ "
        + map.ItemCost(origin, journey.shop, journey.slot) + "gp to get to " + NameOfSettlement(map, d) + " ("
        + std::to_string(d) + ")";
}

namespace {

constexpr std::size_t SettlementCount = MaxSettlement + 1;

enum class SearchMode { Cheapest = 1, Shortest = 2 };

// Whole sectors between two sectors, rounded down (the root of an exact integer is exact).
int Distance(int x, int y, int toX, int toY)
{
    const int dx = x - toX, dy = y - toY;
    return static_cast<int>(std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
}

// The settlement reached so far that lies closest to the goal.
struct Closest {
    int BestSett = 0;
    int BestDist = 0;
    int BestX = 0;
    int BestY = 0;
};

// The rules of one pass that both engines share: what a traveller costs, and what its arrival
// claims. The engines differ only in how they find the next traveller to move.
class Pass {
public:
    Pass(const MapData& map, const JourneyTables& tables, const RouteSearch& search, SearchMode mode, Closest& best)
        : map_(map), tables_(tables), mode_(mode), from_(search.FromSett), to_(search.ToSett),
          toX_(map.SettX(search.ToSett)), toY_(map.SettY(search.ToSett)), best_(best),
          tickLimit_(mode == SearchMode::Cheapest ? 80 * search.StepFactor : search.StepFactor)
    {
        VisitedAt(from_) = -1;
    }

    bool Found() const { return found_; }
    int TickLimit() const { return tickLimit_; }
    int From() const { return from_; }
    const JourneyTables& Tables() const { return tables_; }

    std::int32_t TicksNeeded(int origin, int destination) const
    {
        return mode_ == SearchMode::Cheapest ? tables_.Fare(origin, destination) : 1;
    }
    bool Claimed(int s) const { return Visited[static_cast<std::size_t>(s)] != 0; }

    // A traveller arrives at the unclaimed settlement `s`. True when it is the goal, which ends
    // the pass; otherwise `s` is claimed and the caller sends travellers on from it.
    bool Arrive(int s, int origin, std::int32_t price, std::int32_t travelled)
    {
        Pred[static_cast<std::size_t>(s)] = origin;
        TotalCost[static_cast<std::size_t>(s)] = TotalCost[static_cast<std::size_t>(origin)] + price;
        VisitedAt(s) = travelled;
        if (s == to_) {
            found_ = true;
            return true;
        }
        // A number that no settlement uses has no place to be close to the goal.
        if (map_.SettUsed(s) == 1) {
            const int x = map_.SettX(s), y = map_.SettY(s);
            const int distance = Distance(x, y, toX_, toY_);
            if (distance < best_.BestDist)
                best_ = Closest{s, distance, x, y};
        }
        return false;
    }

    // Per settlement: 0 unclaimed, -1 the start, else the ticks of the traveller that claimed it.
    std::array<std::int32_t, SettlementCount> Visited{};
    std::array<int, SettlementCount> Pred{};
    // Fares are 32 bits; their sums along a route are kept in 64, so that none wraps.
    std::array<std::int64_t, SettlementCount> TotalCost{};

private:
    std::int32_t& VisitedAt(int s) { return Visited[static_cast<std::size_t>(s)]; }

    const MapData& map_;
    const JourneyTables& tables_;
    SearchMode mode_;
    int from_;
    int to_;
    int toX_;
    int toY_;
    Closest& best_;
    int tickLimit_;
    bool found_ = false;
};

// The simulation as defined: every tick visits every slot in order; a new traveller takes the
// lowest free slot, searched from slot 1.
void RunTickByTick(Pass& pass, int travellerSlots)
{
    struct Slot {
        bool TravActive = false;
        int TravTo = 0;
        int TravFrom = 0;
        std::int32_t TravTime = 0;
        std::int32_t TravPrice = 0;
        std::int32_t TravElapsed = 0;
    };
    std::vector<Slot> slots(static_cast<std::size_t>(travellerSlots) + 1);  // slot 0 unused
    auto start = [&](std::size_t c, int origin, int d) {
        slots[c] = Slot{true, d, origin, pass.TicksNeeded(origin, d), pass.Tables().Fare(origin, d), 0};
    };

    const int from = pass.From();
    std::size_t next = 1;
    for (std::size_t j = 0; j < pass.Tables().SearchedCount(from); ++j) {
        const int d = pass.Tables().Journeys(from)[j].destination;
        if (d == 0)
            continue;
        if (next == slots.size())
            slots.emplace_back();
        start(next++, from, d);
    }

    for (int tick = 0;;) {
        for (std::size_t c = 1; c < slots.size(); ++c) {
            Slot& slot = slots[c];
            if (!slot.TravActive)
                continue;
            if (pass.Claimed(slot.TravTo)) {
                slot = Slot{};
                continue;
            }
            if (++slot.TravElapsed != slot.TravTime)
                continue;
            const int s = slot.TravTo;
            if (pass.Arrive(s, slot.TravFrom, slot.TravPrice, slot.TravElapsed))
                return;
            slot = Slot{};
            for (std::size_t j = 0; j < pass.Tables().SearchedCount(s); ++j) {
                const int d = pass.Tables().Journeys(s)[j].destination;
                if (d == 0 || pass.Claimed(d))
                    continue;
                std::size_t free = 1;
                while (free < slots.size() && slots[free].TravActive)
                    ++free;
                if (free == slots.size())
                    slots.emplace_back();
                start(free, s, d);
            }
        }
        if (++tick == pass.TickLimit())
            return;
    }
}

// The same simulation by events. A traveller changes anything only in the tick it arrives and in
// the tick it is dropped (its destination claimed); in every other tick it just travels on. So
// the slots in use are visited only in those ticks, in (tick, slot) order, which is the order in
// which the tick-by-tick scan meets them:
// - a traveller placed in tick t into a slot above the scanning position first travels in tick t,
//   one in that slot or below first in tick t + 1;
// - when a settlement is claimed at slot p in tick t, a traveller to it in a slot above p is
//   dropped later in tick t, one below p early in tick t + 1.
// Free slots are kept ordered, so the lowest one is taken as the scan would take it.
void RunFast(Pass& pass)
{
    struct Traveller {
        int to = 0;
        int from = 0;
        std::int32_t price = 0;
        std::int32_t time = 0;
        std::uint32_t generation = 0;  // tells a slot's travellers apart once the slot is reused
        bool active = false;
    };
    struct Visit {
        std::int64_t tick;
        std::size_t slot;
        std::uint32_t generation;
        bool operator>(const Visit& other) const
        {
            return tick != other.tick ? tick > other.tick : slot > other.slot;
        }
    };
    struct Ref {
        std::size_t slot;
        std::uint32_t generation;
    };

    std::vector<Traveller> slots(1);  // slot 0 unused; grown one slot at a time
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freeSlots;
    std::priority_queue<Visit, std::vector<Visit>, std::greater<>> visits;
    std::array<std::vector<Ref>, SettlementCount> heading;  // travellers by destination
    const std::int64_t limit = pass.TickLimit();

    auto live = [&](const Ref& ref) {
        const Traveller& t = slots[ref.slot];
        return t.active && t.generation == ref.generation;
    };
    auto visitAt = [&](std::int64_t tick, const Ref& ref) {
        if (tick < limit)
            visits.push(Visit{tick, ref.slot, ref.generation});
    };
    auto release = [&](std::size_t c) {
        slots[c].active = false;
        freeSlots.push(c);
    };
    // Places a traveller while the scan of tick `tick` stands at slot `position`.
    auto place = [&](int origin, int d, std::int64_t tick, std::size_t position) {
        std::size_t c;
        if (!freeSlots.empty()) {
            c = freeSlots.top();
            freeSlots.pop();
        } else {
            c = slots.size();
            slots.emplace_back();
        }
        Traveller& t = slots[c];
        t = Traveller{d, origin, pass.Tables().Fare(origin, d), pass.TicksNeeded(origin, d), t.generation + 1, true};
        const Ref ref{c, t.generation};
        const std::int64_t firstTick = c > position ? tick : tick + 1;
        if (pass.Claimed(d))
            visitAt(firstTick, ref);  // dropped at its first visit
        else
            heading[static_cast<std::size_t>(d)].push_back(ref);
        if (t.time >= 1)
            visitAt(firstTick + t.time - 1, ref);
    };

    const int from = pass.From();
    for (std::size_t j = 0; j < pass.Tables().SearchedCount(from); ++j) {
        const int d = pass.Tables().Journeys(from)[j].destination;
        if (d != 0)
            place(from, d, 0, 0);
    }

    while (!visits.empty()) {
        const Visit visit = visits.top();
        visits.pop();
        const Ref ref{visit.slot, visit.generation};
        if (!live(ref))
            continue;
        const Traveller t = slots[visit.slot];
        if (pass.Claimed(t.to)) {
            release(visit.slot);
            continue;
        }
        // Only its arrival brings an unclaimed traveller here.
        if (pass.Arrive(t.to, t.from, t.price, t.time))
            return;
        release(visit.slot);
        auto& rivals = heading[static_cast<std::size_t>(t.to)];
        for (const Ref& rival : rivals)
            if (live(rival))
                visitAt(rival.slot > visit.slot ? visit.tick : visit.tick + 1, rival);
        rivals.clear();
        for (std::size_t j = 0; j < pass.Tables().SearchedCount(t.to); ++j) {
            const int d = pass.Tables().Journeys(t.to)[j].destination;
            if (d != 0 && !pass.Claimed(d))
                place(t.to, d, visit.tick, visit.slot);
        }
    }
}

void WriteRoute(const MapData& map, const Pass& pass, int to, SearchMode mode, std::string& output)
{
    // From the goal back to the start; a route visits every settlement at most once.
    std::vector<int> back{to};
    while (pass.Visited[static_cast<std::size_t>(back.back())] >= 0) {
        if (back.size() > SettlementCount)
            throw std::logic_error("a route that never reaches its start");
        back.push_back(pass.Pred[static_cast<std::size_t>(back.back())]);
    }
    output += mode == SearchMode::Cheapest ? "Cheapest Route:\r\n" : "Shortest Route:\r\n";
    for (std::size_t h = back.size() - 1; h-- > 0;) {
        const int s = back[h];
        const int origin = pass.Pred[static_cast<std::size_t>(s)];
        const std::vector<Journey>& journeys = pass.Tables().Journeys(origin);
        for (std::size_t j = 0; j < pass.Tables().SearchedCount(origin); ++j) {
            if (journeys[j].destination == s) {
                output += JourneyLine(map, journeys[j], origin);
                break;
            }
        }
        output += "\r\n";
    }
    output += "Total cost to reach destination: " + WithLeadingBlank(pass.TotalCost[static_cast<std::size_t>(to)])
        + " gp per head\r\n\r\n";
}

bool RunPass(const MapData& map, const RouteSearch& search, SearchMode mode, Closest& best, Prompts& prompts,
             std::string& output)
{
    const JourneyTables tables = BuildJourneyTables(map, prompts);
    Pass pass(map, tables, search, mode, best);
    if (search.engine == RouteEngine::Fast)
        RunFast(pass);
    else
        RunTickByTick(pass, search.travellerSlots);
    if (pass.Found())
        WriteRoute(map, pass, search.ToSett, mode, output);
    return pass.Found();
}

std::string NoRouteText(const MapData& map, const RouteSearch& search, const Closest& best)
{
    const std::string& to = search.toText;
    const std::string bestLabel = NameAt(map, best.BestX, best.BestY) + " (" + std::to_string(best.BestSett) + ")";
    return "No routes found from " + search.fromText + " to " + to + ".\r\n\r\n"
        + "The closest settlement to your destination was calculated as:\r\n" + bestLabel
        + " with a rough distance of " + std::to_string(best.BestDist) + " sectors from " + to + ".\r\n\r\n"
        + "You may be able to journey to " + bestLabel + " and travel on foot to " + to + "... or journey to "
        + bestLabel + " travel on foot to a nearby settlement, and try to continue the journeys to " + to
        + " from there.";
}

} // namespace

void FindRoutes(const MapData& map, const RouteSearch& search, Prompts& prompts, std::string& output)
{
    if (!(search.FromSett >= 0 && search.FromSett <= MaxSettlement && search.ToSett >= 0 && search.ToSett <= MaxSettlement))
        throw std::out_of_range("a route between numbers that are no settlements");
    if (search.StepFactor < 1)
        throw std::invalid_argument("a search without ticks");
    const int x = map.SettX(search.FromSett), y = map.SettY(search.FromSett);
    Closest best{search.FromSett, Distance(x, y, map.SettX(search.ToSett), map.SettY(search.ToSett)), x, y};
    bool found = RunPass(map, search, SearchMode::Cheapest, best, prompts, output);
    if (found)
        found = RunPass(map, search, SearchMode::Shortest, best, prompts, output);
    if (found)
        output += "Finished.\r\n";
    else
        output += NoRouteText(map, search, best);
}

} // namespace orrelwick
