// The go-to-settlement window: the two boxes filling each other as the user types, the name
// refresh when the number box loses the focus, and Go, Enter, Esc and Cancel.
#include "gazetteer_windows/goto_city_window.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orrelwick::testing {
namespace {

// Types into the real go-to window with simulated keys and checks both boxes, the centred
// positions and whether the window closed. The box the user works in leads: it fills the other
// one, and NumberMode records which of them it is. SetUp places three settlements and opens the
// window, and tests that go on after closing it call Open again. Keys and focus changes need an
// active window, so Open waits for that before returning.
class GotoCityWindowTest : public ::testing::Test {
protected:
    WindowHarness h;
    // A QPointer turns null when its widget is destroyed, so TearDown can check it even after a
    // test has closed the window.
    QPointer<frmGotoCity> window;

    // Settlement 3 Greyford and 7 greenhill, and 12 Ashby.
    void SetUp() override
    {
        PlaceSettlement(h.Map(), 3, 30, 40, "Greyford");
        PlaceSettlement(h.Map(), 7, 1, 200, "greenhill");
        PlaceSettlement(h.Map(), 12, 100, 100, "Ashby");
        Open();
    }

    void TearDown() override
    {
        if (window)
            window->close();
    }

    void Open()
    {
        window = new frmGotoCity(h.services, h.mainWindow);
        window->show();
        QApplication::setActiveWindow(window);
        // ASSERT_TRUE returns from the function it stands in, which is why Open has to return
        // void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Types into `box` as the user does: it takes the focus first.
    void Type(QLineEdit* box, const char* text)
    {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, text);
    }

    // Selecting all and pressing Backspace empties the box even when text is empty, a case in
    // which keyClicks alone would send nothing.
    void Retype(QLineEdit* box, const char* text)
    {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    std::string Number() const { return window->txtNumber->text().toStdString(); }
    std::string Name() const { return window->txtName->text().toStdString(); }
};

TEST_F(GotoCityWindowTest, OpensEmptyWithTheNumberBoxLeading)
{
    EXPECT_EQ(window->windowTitle(), "Goto City...");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_TRUE(window->txtNumber->hasFocus());
    EXPECT_EQ(window->NumberMode, 1);
    EXPECT_TRUE(Number().empty());
    EXPECT_TRUE(Name().empty());
}

TEST_F(GotoCityWindowTest, ANamePrefixShowsTheLowestMatchingNumberAndGoGoesThere)
{
    // Both Greyford and greenhill begin with g, so the lower number shows. They part only at the
    // fourth letter, where "gree" leaves 7.
    Type(window->txtName, "g");
    EXPECT_EQ(window->NumberMode, 0);
    EXPECT_EQ(Number(), "3");
    QTest::keyClicks(window->txtName, "re");
    EXPECT_EQ(Number(), "3");
    QTest::keyClicks(window->txtName, "e");
    EXPECT_EQ(Number(), "7");
    QTest::keyClicks(window->txtName, "x");  // matches nothing: the number stays
    EXPECT_EQ(Number(), "7");
    EXPECT_EQ(Name(), "greex");  // the number box never writes back while the name box leads

    window->Command1->click();
    // Settlement 7 stands at 1,200. The view is centred on the number shown, although the name box
    // holds "greex".
    EXPECT_EQ(h.view.centred, (std::vector<std::pair<int, int>>{{1, 200}}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(GotoCityWindowTest, EmptyingTheNameBoxShowsTheLowestNamedSettlement)
{
    Type(window->txtName, "ash");
    EXPECT_EQ(Number(), "12");
    QTest::keyClicks(window->txtName, "ford");  // no name is that long
    EXPECT_EQ(Number(), "12");
    // An empty prefix fits every name, so the number goes from 12 to the lowest named settlement,
    // 3.
    Retype(window->txtName, "");
    EXPECT_EQ(Number(), "3");
}

TEST_F(GotoCityWindowTest, ANumberShowsItsNameOnlyWhenItIsAWholeSettlementNumber)
{
    struct Typed {
        const char* text;
        const char* name;
    };
    // The boxes react to each key. "7.5" shows greenhill after the 7 and must lose it again by the
    // end, while "12abc" keeps the name found at 12.
    for (const Typed& t : {Typed{"7", "greenhill"}, Typed{"0", ""}, Typed{"161", ""}, Typed{"7.5", ""}, Typed{"abc", ""},
                           Typed{"12abc", "Ashby"}}) {
        Retype(window->txtNumber, t.text);
        EXPECT_EQ(window->NumberMode, 1);
        EXPECT_EQ(Name(), t.name) << t.text;
    }
}

TEST_F(GotoCityWindowTest, LeavingTheNumberBoxRefreshesTheNameFromTheNumber)
{
    Type(window->txtName, "gree");
    EXPECT_EQ(Number(), "7");
    // Entering and leaving the number box is enough, without typing: the partial "gree" is
    // replaced by the full name of 7.
    window->txtNumber->setFocus(Qt::MouseFocusReason);
    window->txtName->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Name(), "greenhill");

    // A number that names no settlement leaves the name as it is.
    Retype(window->txtNumber, "200");
    // Typing a number without a settlement empties the name box, unlike leaving the box with such
    // a number, which is checked below.
    EXPECT_TRUE(Name().empty());
    Type(window->txtName, "zzz");
    EXPECT_EQ(Number(), "200");
    // The number box still holds 200 when it loses the focus, so there is no name to put in place
    // of "zzz".
    window->txtNumber->setFocus(Qt::MouseFocusReason);
    window->Command2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Name(), "zzz");
}

TEST_F(GotoCityWindowTest, EnterNeedsANameWhileTheGoButtonAlwaysCloses)
{
    // The name box is empty, so Enter is ignored and the window stays open.
    QTest::keyClick(window->txtNumber, Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());

    Type(window->txtNumber, "3");
    // Key_Enter is the keypad key and Key_Return the main one. Typing 3 has filled in Greyford, so
    // Enter is now accepted.
    QTest::keyClick(window->txtNumber, Qt::Key_Enter);
    EXPECT_EQ(h.view.centred, (std::vector<std::pair<int, int>>{{30, 40}}));
    EXPECT_FALSE(window->isVisible());

    Open();
    window->Command1->click();
    EXPECT_FALSE(window->isVisible());
    // The one entry comes from the Enter above. Go with empty boxes closes the window without
    // moving the view.
    EXPECT_EQ(h.view.centred.size(), 1u);
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(GotoCityWindowTest, EscAndCancelClose)
{
    QTest::keyClick(window->txtNumber, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    for (const bool byButton : {false, true}) {
        Open();
        // This puts 3 in the number box, a settlement that Go would reach, so the empty list below
        // shows that closing this way never moves the view.
        Type(window->txtName, "gre");
        if (byButton)
            window->Command2->click();
        else
            QTest::keyClick(window->txtName, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(h.view.centred.empty());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(GotoCityWindowTest, ANameWithANumberThatIsNoSettlementInUseGoesNowhere)
{
    h.Map().SettUsed(12) = 0;
    Type(window->txtName, "ash");  // found by its name alone
    EXPECT_EQ(Number(), "12");
    // The name box is filled, so Enter closes the window, but 12 is no longer in use and the view
    // stays put.
    QTest::keyClick(window->txtName, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());

    Open();
    Type(window->txtNumber, "200");
    Type(window->txtName, "zzz");  // matches nothing: 200 stays in the number box
    window->Command1->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.view.centred.empty());
}

} // namespace
} // namespace orrelwick::testing
