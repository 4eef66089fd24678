#include "gazetteer/object_list.h"

#include "model/repeated_message.h"
#include "model/text_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orrelwick {

const char* const ObjectListErrorMessage =
    "Sorry, but there was an unknown error when filling the object list.\r\n"
    "Please send this map to the Orrelwick developers, along with any other information necessary\r\n"
    "So that the problem may be fixed in future versions.";

namespace {

// Settlement classes by number.
constexpr int LastCity = 20;
constexpr int LastTown = 60;

// Object numbers outside the tables, as an offer keeps them, and an offer of either kind that
// the fill has told of already.
constexpr std::int32_t NumberBelow = -1;
constexpr std::int32_t NumberAbove = -2;
constexpr std::int32_t NumberTold = -3;

// An item that takes part in the walk, with the values read from it once.
struct Offer {
    std::uint8_t settlement;  // the number the row shows
    std::uint8_t source;      // the number whose shops are read (SettAt of its sector)
    std::uint8_t shop;
    std::uint8_t slot;
    std::int32_t number;      // the table index, or NumberBelow / NumberAbove
    double price;
};

// Most numbers and prices are whole and need no rounding.
double Rounded(double value) { return value == std::trunc(value) ? value : RoundHalfEven(value); }

// Outside 0..9999 (before rounding) a number has no table index.
std::int32_t ObjectIndex(double number)
{
    if (number > MaxObjectNumber)
        return NumberAbove;
    if (number < 0)
        return NumberBelow;
    return static_cast<std::int32_t>(Rounded(number));
}

bool LeftOut(const ObjectFilters& filters, int settlement)
{
    if (settlement <= LastCity)
        return filters.cities;
    if (settlement <= LastTown)
        return filters.towns;
    return filters.villages;
}

// Every item of every shop of every settlement that takes part, by settlement number, shop
// number and slot.
std::vector<Offer> TakingPart(const MapData& map, const ObjectFilters& filters)
{
    std::vector<Offer> offers;
    offers.reserve(static_cast<std::size_t>(MaxSettlement) * MaxShop * MaxItemSlot);
    for (int i = 1; i <= MaxSettlement; ++i) {
        if (LeftOut(filters, i))
            continue;
        const std::optional<Sector> sector = RecordedSector(map, i);
        if (!sector || TrimView(map.SettlementName(sector->x, sector->y)).empty())
            continue;
        // A consistent map records i itself; a number beyond the tables has no shops.
        const int n = map.SettAt(sector->x, sector->y);
        if (!IsSettlementNumber(n))
            continue;
        for (int k = 1; k <= MaxShop; ++k) {
            if (TrimView(map.ShopName(n, k)).empty())
                continue;
            for (int m = 1; m <= MaxItemSlot; ++m) {
                if (TrimView(map.ItemName(n, k, m)).empty())
                    continue;
                offers.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(k),
                                  static_cast<std::uint8_t>(m), ObjectIndex(LeadingNumber(map.ItemNumber(n, k, m))),
                                  LeadingNumber(map.ItemCost(n, k, m))});
            }
        }
    }
    return offers;
}

// Stores a price rounded to a whole number, or the nearest value the 32-bit table holds.
void StorePrice(std::int32_t& cell, double price)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    cell = static_cast<std::int32_t>(std::clamp(Rounded(price), lowest, highest));
}

class ObjectFill {
public:
    ObjectFill(const MapData& map, const ObjectFilters& filters) : map_(map), filters_(filters) {}

    ObjectList Run()
    {
        std::vector<Offer> offers = TakingPart(map_, filters_);
        if (filters_.mode == ListAllObjects)
            list_.rows.reserve(offers.size());
        minSeen_[0] = 1;  // number 0 starts at a minimum of 0, so it is never the cheapest
        RecordPrices(offers);
        if (filters_.mode == ListCheapest)
            ListBest(offers, minPrice_, minSeen_);
        else if (filters_.mode == ListDearest)
            ListBest(offers, maxPrice_, maxSeen_);
        for (const bool below : {false, true}) {
            const long further = outOfRange_[below].Further();
            if (further > 0)
                list_.messages.push_back(FurtherObjectsSkippedMessage(further, below));
        }
        return std::move(list_);
    }

private:
    // Pass A: the rows of the all-objects mode, and the lowest and highest price above 0 of
    // each number in every mode.
    void RecordPrices(std::vector<Offer>& offers)
    {
        for (Offer& offer : offers) {
            if (filters_.zeroCost && offer.price <= 0)
                continue;
            const std::optional<int> number = ObjectNumber(offer);
            if (!number)
                continue;
            const auto at = static_cast<std::size_t>(*number);
            if (filters_.mode == ListAllObjects) {
                if (!filters_.oneOfEach || !listed_[at])
                    AddRow(offer);
                if (offer.price > 0)
                    listed_[at] = 1;
            }
            if (offer.price > 0) {
                if (offer.price > maxPrice_[at])
                    StorePrice(maxPrice_[at], offer.price);
                // The first price of a number is its lowest so far, however high it is.
                if (!minSeen_[at] || offer.price < minPrice_[at])
                    StorePrice(minPrice_[at], offer.price);
                minSeen_[at] = 1;
            }
        }
    }

    // Passes B and C: every offer at the recorded price of its number, or only the first of
    // them in walking order while each object is listed once.
    void ListBest(std::vector<Offer>& offers, const std::vector<std::int32_t>& best,
                  const std::vector<std::uint8_t>& seen)
    {
        for (Offer& offer : offers) {
            const std::optional<int> number = ObjectNumber(offer);
            if (!number)
                continue;
            const auto at = static_cast<std::size_t>(*number);
            const bool qualifies = !filters_.zeroCost || (offer.price > 0 && (!filters_.oneOfEach || !listed_[at]));
            if (qualifies && seen[at] && offer.price == static_cast<double>(best[at])) {
                listed_[at] = 1;
                AddRow(offer);
            }
        }
    }

    // The number's table index; outside 0..9999 the item is skipped. A map can hold thousands
    // of such items, and two passes meet each: the first item of each kind is told, the others
    // are counted once.
    std::optional<int> ObjectNumber(Offer& offer)
    {
        if (offer.number >= 0)
            return offer.number;
        if (offer.number != NumberTold) {
            const bool below = offer.number == NumberBelow;
            if (outOfRange_[below].IsFirst())
                list_.messages.push_back(ObjectRangeMessage(offer.settlement, offer.shop, below));
            offer.number = NumberTold;
        }
        return std::nullopt;
    }

    void AddRow(const Offer& offer)
    {
        // The walk goes settlement by settlement and shop by shop: their cells are made once.
        if (offer.settlement != labelSettlement_) {
            labelSettlement_ = offer.settlement;
            labelShop_ = -1;
            const std::optional<Sector> sector = RecordedSector(map_, offer.settlement);
            settlementCell_ = SettlementLabel(TrimView(map_.SettlementName(sector->x, sector->y)), offer.settlement);
        }
        if (offer.shop != labelShop_) {
            labelShop_ = offer.shop;
            shopCell_ = SettlementLabel(TrimView(map_.ShopName(offer.source, offer.shop)), offer.shop);
        }
        list_.rows.push_back({settlementCell_, shopCell_, TrimView(map_.ItemName(offer.source, offer.shop, offer.slot)),
                              TrimView(map_.ItemNumber(offer.source, offer.shop, offer.slot)),
                              TrimView(map_.ItemCost(offer.source, offer.shop, offer.slot))});
    }

    const MapData& map_;
    const ObjectFilters& filters_;
    ObjectList list_;
    std::vector<std::int32_t> minPrice_ = std::vector<std::int32_t>(MaxObjectNumber + 1, 0);
    std::vector<std::int32_t> maxPrice_ = std::vector<std::int32_t>(MaxObjectNumber + 1, 0);
    std::vector<std::uint8_t> minSeen_ = std::vector<std::uint8_t>(MaxObjectNumber + 1, 0);
    std::vector<std::uint8_t> maxSeen_ = std::vector<std::uint8_t>(MaxObjectNumber + 1, 1);  // from 0
    std::vector<std::uint8_t> listed_ = std::vector<std::uint8_t>(MaxObjectNumber + 1, 0);
    std::array<RepeatedMessage, 2> outOfRange_{};  // above 9999, below 0
    int labelSettlement_ = -1;
    int labelShop_ = -1;
    // Copies of these cells share their texts.
    CellText settlementCell_;
    CellText shopCell_;
};

} // namespace

ObjectList ObjectRows(const MapData& map, const ObjectFilters& filters) { return ObjectFill(map, filters).Run(); }

std::string ObjectRangeMessage(int settlement, int shop, bool below)
{
    return "Error in settlement #" + std::to_string(settlement) + ", shop #" + std::to_string(shop) + ".\r\n"
        + "Object # out of range - " + (below ? "below 0" : "above 9999") + " - ignoring object. Please correct.";
}

std::string FurtherObjectsSkippedMessage(long further, bool below)
{
    return std::to_string(further) + " further objects " + (below ? "below 0" : "above 9999") + " were skipped.";
}

std::optional<Sector> ObjectRowTarget(const MapData& map, std::string_view label)
{
    const std::optional<std::string_view> number = AfterLastOpenParen(label);
    if (!number)
        return std::nullopt;
    return GoToTarget(map, LeadingNumber(*number));
}

} // namespace orrelwick
