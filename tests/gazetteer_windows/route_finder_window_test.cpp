// The route finder window: its boxes, its checks, and a search with its busy state, its one event
// pass and its output.
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer/route_search.h"
#include "platform/qt_text.h"
#include "support/gui/window_harness.h"
#include "support/journey_fixtures.h"
#include "support/map_fixtures.h"

#include "platform/qt_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace orrelwick::testing {
namespace {

// Runs `work` in its one event pass, as a click that arrives while the search writes its first line.
class ActingEventPump : public EventPump {
public:
    // Empty by default, in which case a pass is counted and nothing else happens.
    std::function<void()> work;
    int calls = 0;
    void ProcessPendingEvents() override
    {
        // Counted before work runs, so a search started from inside work would show up as a second
        // call.
        ++calls;
        if (work)
            work();
    }
};

class RouteFinderTest : public ::testing::Test {
protected:
    WindowHarness h;
    ActingEventPump pump;
    // Takes the harness's parts except for the event pump, which is the counting one. h and pump
    // are declared above it because members are initialised in order of declaration.
    WindowServices services{h.state, h.prompts, h.clipboard, pump, h.view, h.mainWindow};
    ShopFiller shops{h.Map()};
    frmRouteFinder* window = nullptr;

    void SetUp() override
    {
        // The three lie in one row at x 10, 20 and 40, and the shops lead from 1 to 2 and from 2
        // to 3. Kel has no shop, so a journey that starts there finds no route. Its name ends in a
        // number in parentheses, which makes its label "Kel (3) (3)" and tests that the last pair
        // is read.
        PlaceSettlement(h.Map(), 1, 10, 10, "Ashford");
        PlaceSettlement(h.Map(), 2, 20, 10, "Brook");
        PlaceSettlement(h.Map(), 3, 40, 10, "Kel (3)");
        shops.Sell(1, "Coach (2)", "0", "17");  // a bad price: a message in each pass
        shops.Sell(2, "Boat (3)", "6", "8");
    }

    void Open()
    {
        window = new frmRouteFinder(services, h.mainWindow);
        window->show();
    }

    // Sets the text of the boxes without picking from their lists, so a test can pass labels that
    // are not offered. The search runs inside the click handler and is over when Find returns.
    void Find(const std::string& from, const std::string& to)
    {
        window->cmbFrom->setEditText(Latin1(from));
        window->cmbTo->setEditText(Latin1(to));
        window->cmdFind_Click();
    }

    std::string Shown() const { return Bytes(window->txtRoutes->toPlainText()); }
};

// Both parts name the same two legs because the shops offer a single way from Ashford to Kel.
const char* const foundRoutes =
    "Please wait, calculating routes...\n"
    "Cheapest Route:\n"
    "B 99 1 17 @ 0gp to get to Brook (2)\n"
    "B 99 1 8 @ 6gp to get to Kel (3) (3)\n"
    "Total cost to reach destination:  7 gp per head\n\n"
    "Shortest Route:\n"
    "B 99 1 17 @ 0gp to get to Brook (2)\n"
    "B 99 1 8 @ 6gp to get to Kel (3) (3)\n"
    "Total cost to reach destination:  7 gp per head\n\n"
    "Finished.\n";

TEST_F(RouteFinderTest, OpensWithTheLabelsOfTheSettlementsInUseOverItsOwner)
{
    Open();
    EXPECT_EQ(window->windowTitle(), "Find Routes...");
    for (QComboBox* box : {window->cmbFrom, window->cmbTo}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), "Ashford (1)");
        EXPECT_EQ(box->itemText(2), "Kel (3) (3)");
        EXPECT_TRUE(box->currentText().isEmpty());
    }
    EXPECT_FALSE(h.mainWindow.isEnabled());
    window->cmdExit_Click();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(RouteFinderTest, FindsTheRoutesBetweenTheLabelsInTheBoxes)
{
    Open();
    int busyMessages = 0;
    // The bad price makes the search ask for a message while it runs, which gives the test a look
    // at the busy state from inside.
    h.prompts.onMessage = [&](const AskedMessage& asked) {
        // The price messages come from inside the search.
        EXPECT_EQ(asked.text, JourneyPriceMessage(1, 1));
        EXPECT_EQ(h.state.Busy, 1);
        EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
        EXPECT_NE(h.mainWindow.cursor().shape(), Qt::WaitCursor);
        // This holds in both passes, so the box still shows just the first line after the cheapest
        // route has been worked out; the rest is put in later.
        EXPECT_EQ(Shown(), "Please wait, calculating routes...\n");
        ++busyMessages;
    };
    Find("Ashford (1)", "Kel (3) (3)");
    EXPECT_EQ(Shown(), foundRoutes);
    // One for the cheapest pass and one for the shortest, both about the same price.
    EXPECT_EQ(busyMessages, 2);
    EXPECT_EQ(pump.calls, 1);
    EXPECT_EQ(h.state.Busy, 0);
    EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
}

TEST_F(RouteFinderTest, TheChecksLeaveTheOutputAsItWas)
{
    Open();
    Find("Ashford (1)", "Brook (2)");
    const std::string before = Shown();
    // The first search has added its own price messages, which would otherwise mix with those of
    // the checks.
    h.prompts.messages.clear();

    // An empty box ends the attempt silently. The next three differ: a name without a number gets
    // the names message, while 161 and reversed parentheses get the numbers message.
    Find("", "Brook (2)");
    EXPECT_TRUE(h.prompts.messages.empty());
    Find("Ashford", "Brook (2)");
    Find("Ashford (1)", "Brook (161)");
    Find("Abc )(", "Brook (2)");
    EXPECT_EQ(h.prompts.MessageTexts(), (std::vector<std::string>{BadSettlementNamesMessage,
                                                                  BadSettlementNumbersMessage,
                                                                  BadSettlementNumbersMessage}));
    EXPECT_EQ(Shown(), before);
    // Still the 1 of the first search: none of the four refused attempts reached the event pass.
    EXPECT_EQ(pump.calls, 1);
    EXPECT_EQ(h.state.Busy, 0);
}

TEST_F(RouteFinderTest, NoRouteEndsWithTheAdvice)
{
    Open();
    Find("Kel (3) (3)", "Ashford (1)");
    // The distance of 30 is 40 - 10, as both settlements have y 10. No journey leaves Kel, so the
    // closest settlement reached is the start itself.
    EXPECT_EQ(Shown(), "Please wait, calculating routes...\nNo routes found from Kel (3) (3) to Ashford (1).\n\n"
                       "The closest settlement to your destination was calculated as:\nKel (3) (3) with a rough "
                       "distance of 30 sectors from Ashford (1).\n\nYou may be able to journey to Kel (3) (3) and "
                       "travel on foot to Ashford (1)... or journey to Kel (3) (3) travel on foot to a nearby "
                       "settlement, and try to continue the journeys to Ashford (1) from there.");
}

// The one event pass could deliver another click on Find Routes, Exit or the close box.
TEST_F(RouteFinderTest, WhileASearchRunsFindExitAndTheCloseBoxDoNothing)
{
    Open();
    // Runs in the middle of the search, where the three calls must be ignored. A second search
    // would add price messages and raise the count of passes above 1.
    pump.work = [&] {
        EXPECT_TRUE(window->Searching());
        window->cmdFind_Click();
        window->cmdExit_Click();
        window->close();
    };
    Find("Ashford (1)", "Kel (3) (3)");
    EXPECT_EQ(Shown(), foundRoutes);
    EXPECT_EQ(h.prompts.messages.size(), 2u);  // the messages of one search
    EXPECT_EQ(pump.calls, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(h.mainWindow.isEnabled());

    EXPECT_FALSE(window->Searching());
    window->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(RouteFinderTest, AFailureInTheSearchIsReportedAndKeepsWhatWasWritten)
{
    Open();
    h.prompts.onMessage = [&](const AskedMessage& asked) {
        // By the time the failure is reported, the busy mark and the pointer have to be back to
        // normal, although the search was left by an exception.
        if (asked.text == UnknownRouteErrorMessage) {
            EXPECT_EQ(h.state.Busy, 0);
            EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
        } else if (h.prompts.messages.size() == 2) {
            throw std::runtime_error("failed in the shortest pass");
        }
    };
    Find("Ashford (1)", "Kel (3) (3)");
    ASSERT_EQ(h.prompts.messages.size(), 3u);
    EXPECT_EQ(h.prompts.messages.back().text, UnknownRouteErrorMessage);
    const std::string text = foundRoutes;
    // What remains is the wait line and the whole cheapest part, cut just before the heading of
    // the second.
    EXPECT_EQ(Shown(), text.substr(0, text.find("Shortest Route:")));
    EXPECT_EQ(h.state.Busy, 0);
}

// A message box owned by the main window would raise it over the route finder, which then stays
// hidden behind the disabled main window.
TEST_F(RouteFinderTest, ItsMessagesStandOverItNotOverTheMainWindow)
{
    Open();
    QApplication::setActiveWindow(window);
    QtPrompts prompts(&h.mainWindow);
    QWidget* owner = nullptr;
    // Message blocks in its own event loop, so the box has to be examined and closed by a timer
    // that fires inside that loop. If no box appears, owner stays null and the last check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            owner = box->parentWidget();
            box->close();
        }
    });
    prompts.Message(BadSettlementNamesMessage, Buttons::Ok, Icon::None, ProgramTitle);
    EXPECT_EQ(owner, window);
}

} // namespace
} // namespace orrelwick::testing
