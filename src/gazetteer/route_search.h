#pragma once
// The travel agency: the paid journeys that the shops of the map sell, and the cheapest and the
// shortest chain of them between two settlements, written as the route finder shows it.
//
// A journey is a shop item whose name holds a settlement number in parentheses; its price is the
// fare. The routes are defined by a tick simulation of travellers over a table of slots: every
// tick scans the slots in order; the first traveller to arrive at a settlement claims it and sends
// new travellers along its journeys, each into the lowest free slot. Which route wins, ties
// included, follows from that slot order (a traveller placed above the scanning position moves
// on in the same tick), so a chain one gold piece dearer can beat a direct journey.
//
// Two engines run that simulation. TickByTick does it as defined: each tick visits every slot,
// each new traveller searches the lowest free slot from slot 1. Fast reaches the same claims in
// the same order by visiting, tick by tick in slot order, only the travellers that arrive or are
// dropped, and skips the ticks in between. The window uses Fast; the tests hold it to TickByTick.

#include "model/app_state.h"
#include "model/prompts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

constexpr int DefaultStepFactor = 100;     // ticks: 80 times this in the cheapest pass, once in the shortest
constexpr int DefaultTravellerSlots = 10000;
constexpr int JourneyEntries = 200;        // journeys kept per settlement
constexpr int SearchedJourneys = 110;      // of which the search follows the first ones

// The texts of the route finder.
extern const char* const CalculatingRoutesLine;  // the output's first line, with its CR LF
extern const char* const BadSettlementNamesMessage;
extern const char* const BadSettlementNumbersMessage;
extern const char* const IncreaseValueWarning;
extern const char* const UnknownRouteErrorMessage;
std::string JourneyPriceMessage(int settlement, int shop);
// "N further journey items had a price problem; each was counted as 1."
std::string FurtherJourneyPricesMessage(long further);

// What the From and To boxes ask for.
enum class RouteRequest {
    Nothing,     // a box is empty: no search, no message
    BadNames,    // a box lacks "(" or ")"
    BadNumbers,  // a box has nothing after its last "(", or a number outside 0..160
    Search,
};
struct RouteBoxes {
    RouteRequest request = RouteRequest::Nothing;
    int FromSett = 0;
    int ToSett = 0;
};
// The number of a box is read after its last "(", so a settlement's own label always names it
// ("Kel (3) (12)" is 12).
RouteBoxes ReadRouteBoxes(std::string_view fromText, std::string_view toText);

// The destination of an item as a journey: nothing when its name lacks "(" or ")"; otherwise the
// number between its first "(" and its first ")", rounded, halves to even. A name without a
// number there, with ")" before "(", or with a number outside 0..160 leads nowhere: 0.
std::optional<int> JourneyDestination(std::string_view itemName);

// The fare of a price text, rounded, halves to even; nothing for 0 and for a price beyond 32
// bits (such a journey counts as 1 and the user is told).
std::optional<std::int32_t> JourneyFare(std::string_view costText);

struct Journey {
    int destination = 0;  // 0..160; 0 leads nowhere
    int shop = 0;
    int slot = 0;
};

// The journeys of every settlement in use and the fare of every pair of settlements.
class JourneyTables {
public:
    JourneyTables();

    // Journeys 1.. of `origin` (0..160) in reading order, at most JourneyEntries of them.
    const std::vector<Journey>& Journeys(int origin) const { return journeys_[static_cast<std::size_t>(origin)]; }
    // The journeys the search follows: the first SearchedJourneys.
    std::size_t SearchedCount(int origin) const;
    // The fare of the pair: the price of the last journey item read for it; 0 for no journey.
    std::int32_t Fare(int origin, int destination) const { return fares_[Index(origin, destination)]; }

    void AddJourney(int origin, const Journey& journey);
    void SetFare(int origin, int destination, std::int32_t fare);

private:
    static std::size_t Index(int origin, int destination);
    std::array<std::vector<Journey>, MaxSettlement + 1> journeys_;
    std::vector<std::int32_t> fares_;
};

// Reads the journeys of the map: settlements in use, shops 1..110, item slots 1..20. Tells the
// user of the first journey whose price cannot be a fare and, at the end, how many more there
// were; and of a destination that every origin 1..110 already travels to.
JourneyTables BuildJourneyTables(const MapData& map, Prompts& prompts);

// The line a route shows for journey `journey` of `origin`:
// "B 99 3 17 @ 25gp to get to Millbrook (12)".
std::string JourneyLine(const MapData& map, const Journey& journey, int origin);

enum class RouteEngine { Fast, TickByTick };

struct RouteSearch {
    std::string fromText;  // the boxes as they stand, for the no-route advice
    std::string toText;
    int FromSett = 0;
    int ToSett = 0;
    int StepFactor = DefaultStepFactor;
    // Slots the table starts with; it grows when more travellers are under way. Results do not
    // depend on it (the lowest free slot is taken either way), only TickByTick's time does.
    int travellerSlots = DefaultTravellerSlots;
    RouteEngine engine = RouteEngine::Fast;
};

// Runs the cheapest pass and, when it found the goal, the shortest pass, and appends their routes
// and "Finished.", or the no-route advice, to `output`. The journey tables are read anew in each
// pass, so their messages come once per pass. Whatever escapes (it cannot be the map's contents)
// leaves in `output` what was written so far.
void FindRoutes(const MapData& map, const RouteSearch& search, Prompts& prompts, std::string& output);

} // namespace orrelwick
