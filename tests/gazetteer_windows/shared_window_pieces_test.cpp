// The pieces every tool window shares: the counted hold on the window it was opened from, the
// busy bracket and the report list with its sort.
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_window.h"
#include "gazetteer_windows/settlement_window.h"
#include "platform/busy_scope.h"
#include "platform/multiline_text.h"
#include "support/list_columns.h"
#include "platform/disabled_while_open.h"
#include "platform/report_list.h"
#include "platform/tool_window.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace orrelwick::testing {
namespace {

// Gives the tests a bare window whose only behaviour is to hold its owner and count its
// Form_Unload calls. The counter belongs to the test and must outlive the window, so each test
// closes every window it opens before it returns.
class PlainToolWindow : public ToolWindow {
public:
    PlainToolWindow(WindowServices& services, QWidget& owner, int* unloads)
        : ToolWindow(services, owner, "A Window With A Rather Long Caption For Its Size"), unloads_(unloads)
    {
        // Far too small for the caption, so a width that fits the title can only come from the
        // fitting code. The centring test never calls show(), so both the fit and the position
        // have to be settled by the time this constructor ends.
        resize(60, 40);
        HoldOwner();
    }

protected:
    void Form_Unload() override { ++*unloads_; }

private:
    int* unloads_;
};

TEST(DisabledWhileOpen, TheOwnerComesBackOnlyWithTheLastHold)
{
    WindowHarness h;
    int unloads = 0;
    // Each window adds one hold to the owner passed to it, and its close takes that hold away. The
    // main window goes through 1 hold (first), 2 (third), 1 (first closed) and 0 (third closed),
    // and is enabled only at 0.
    auto* first = new PlainToolWindow(h.services, h.mainWindow, &unloads);
    first->show();
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_TRUE(first->isEnabled());

    // A window over the first one disables it; the main window stays disabled throughout.
    auto* second = new PlainToolWindow(h.services, *first, &unloads);
    second->show();
    // The second window's owner is the first window, not the main window, so this hold is counted
    // separately from those on the main window.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());

    // A hand-over: a third window opens over the main window, then the first closes.
    auto* third = new PlainToolWindow(h.services, h.mainWindow, &unloads);
    third->show();
    second->close();
    EXPECT_TRUE(first->isEnabled());
    first->close();
    // A plain on/off flag would fail here: closing the first window would enable the main window
    // while the third is still open over it.
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_EQ(DisabledWhileOpen::HoldsOn(h.mainWindow), 1);

    third->close();
    // This goes through the same pointer again, so the window must not be destroyed inside close()
    // itself. The total of 3 below is one unload for each window.
    third->close();  // a second close runs nothing more
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_EQ(unloads, 3);
}

TEST(DisabledWhileOpen, CentresTheWindowOverItsOwnerAndFitsItsCaption)
{
    WindowHarness h;
    h.mainWindow.setGeometry(100, 80, 900, 700);
    int unloads = 0;
    auto* window = new PlainToolWindow(h.services, h.mainWindow, &unloads);
    const QPoint ownerCentre = h.mainWindow.frameGeometry().center();
    const QPoint windowCentre = window->frameGeometry().center();
    // QRect::center() works in whole pixels, so windows of odd and even size cannot share an exact
    // centre. Two pixels of difference leave room for that rounding.
    EXPECT_LE(std::abs(ownerCentre.x() - windowCentre.x()), 2);
    EXPECT_LE(std::abs(ownerCentre.y() - windowCentre.y()), 2);
    EXPECT_GT(window->width(), window->fontMetrics().horizontalAdvance(window->windowTitle()));
    window->close();
}

TEST(BusyScope, ClearsBusyHourglassAndStatusOnEveryWayOut)
{
    WindowHarness h;
    // Declared outside the try block because the scope keeps working on the label while the
    // exception unwinds, and the checks after the catch still read it.
    QLabel status(&h.mainWindow);
    try {
        BusyScope busy(h.state, h.mainWindow, status, "Please wait, working...");
        EXPECT_EQ(h.state.Busy, 1);
        EXPECT_EQ(status.text(), "Please wait, working...");
        EXPECT_EQ(h.mainWindow.cursor().shape(), Qt::WaitCursor);
        // Leaving by an exception means that only the destructor of busy can restore the state,
        // since no statement after the throw runs.
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(h.state.Busy, 0);
    EXPECT_TRUE(status.text().isEmpty());
    EXPECT_EQ(h.mainWindow.cursor().shape(), Qt::ArrowCursor);
}

// ----- multi-line text boxes ------------------------------------------------------------------

struct BoxTextCase {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. It prints the size in place of the text, which keeps long cases out of the failure output.
void PrintTo(const BoxTextCase& c, std::ostream* out) { *out << c.name << " (" << c.text.size() << " bytes)"; }

// Returns exactly length bytes, so the end may fall in the middle of a word. The phrase has 26
// bytes: Words(30) appends it twice, giving 52, and cuts back to 30, which ends in "Kel the ".
std::string Words(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "the old road north of Kel ";
    text.resize(length);
    return text;
}

// Every case gets a new box, so no text or undo history carries over from one to the next. The
// member is a widget, so a QApplication must exist before the fixture is built.
class BoxTextTest : public ::testing::TestWithParam<BoxTextCase> {
protected:
    QPlainTextEdit box;
};

// What goes into a box comes back byte for byte, and no paragraph the box lays out is longer
// than the longest it lays out in one piece (with the mark that ends a piece).
TEST_P(BoxTextTest, ComesBackAsItWentInInPiecesTheBoxCanLayOut)
{
    SetBoxText(box, GetParam().text);
    EXPECT_EQ(BoxText(box), GetParam().text);
    // Walks the paragraphs of the document, not the wrapped lines on screen. A block's text leaves
    // out Qt's own paragraph separator, so the one extra character allowed is the box's mark
    // alone.
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(static_cast<std::size_t>(block.text().size()), ShownParagraphLength + 1);
}

// With n for ShownParagraphLength, the cases sit around the cut. 3n + 7 without a blank leaves a
// short last piece, 2n ends exactly on a cut, and n - 1 letters plus a blank put the blank last in
// the first n bytes. The no-break space is there because Qt's toPlainText() gives one back as an
// ordinary blank. Its literal is split because "\xa0b" would be read as one longer hex escape.
const BoxTextCase boxTextCases[] = {
    {"Empty", ""},
    {"Lines", "first line\r\nsecond line\r\n"},
    {"NoBreakSpace", "a\xa0" "b"},
    {"LongRunWithoutABlank", std::string(3 * ShownParagraphLength + 7, 'x')},
    {"RunOfExactlyTwoPieces", std::string(2 * ShownParagraphLength, 'x')},
    {"LongParagraphOfWords", Words(5 * ShownParagraphLength)},
    {"BlankJustBeforeTheCut", std::string(ShownParagraphLength - 1, 'x') + " " + std::string(ShownParagraphLength, 'y')},
    {"LongParagraphsBetweenLines", "title\r\n" + Words(2 * ShownParagraphLength + 5) + "\r\n\r\n"
                                       + std::string(ShownParagraphLength + 1, 'z') + "\r\nend"},
};

// The last argument makes the suffix of each test's name, which GoogleTest requires to be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, BoxTextTest, ::testing::ValuesIn(boxTextCases), CaseName<BoxTextCase>);

TEST(BoxText, ALineBreakTypedWhereALongParagraphWasCutIsKeptAndAJoinedCutIsNoBreak)
{
    QPlainTextEdit box;
    // Ten characters over the limit and no blank to cut at, so the pieces are ShownParagraphLength
    // and 10 characters long.
    const std::string run(ShownParagraphLength + 10, 'x');
    SetBoxText(box, run);
    // An assertion that stops the test, because without a second block the position read next
    // would mean nothing.
    ASSERT_EQ(box.document()->blockCount(), 2);
    // Read from the document and not worked out from the length, since the separator and the mark
    // at the cut also take up positions.
    const int secondPiece = box.document()->findBlockByNumber(1).position();

    QTextCursor cursor(box.document());
    cursor.setPosition(secondPiece);
    // There are now two breaks at the same spot, the one the box made and the typed one. Only the
    // typed one may come back as "\r\n".
    cursor.insertBlock();
    EXPECT_EQ(BoxText(box), run.substr(0, ShownParagraphLength) + "\r\n" + run.substr(ShownParagraphLength));
    box.undo();
    EXPECT_EQ(BoxText(box), run);

    // Backspace at the start of the second piece takes away the break the box made.
    cursor.setPosition(secondPiece);
    // At the start of a block this removes the separator and joins the two pieces. Anything the
    // box left at the join must not show up in the text that is read back.
    cursor.deletePreviousChar();
    EXPECT_EQ(box.document()->blockCount(), 1);
    EXPECT_EQ(BoxText(box), run);
}

TEST(TextBoxes, WrapAtWordsOrScrollSideways)
{
    QPlainTextEdit box;
    // NoWrap is checked first because WidgetWidth is Qt's default, which an untouched box would
    // already have. Using the same box again shows that the second call undoes the first.
    SetUpTextBox(box, BoxWrap::None);
    EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::NoWrap);
    SetUpTextBox(box, BoxWrap::Words);
    EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // This mode breaks inside a word only when the word is too long for the line, so a long run
    // without blanks still stays in view.
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// Lets one test body drive different window classes. The function in box casts the QWidget to a
// concrete class without a check, so it must name the same class that open creates.
struct WindowBoxCase {
    const char* name;
    std::function<QWidget*(WindowHarness&)> open;
    std::function<QPlainTextEdit*(QWidget*)> box;
    BoxWrap wrap;
};

void PrintTo(const WindowBoxCase& c, std::ostream* out) { *out << c.name; }

class WindowTextBoxTest : public ::testing::TestWithParam<WindowBoxCase> {};

// Each box that shows a stored text wraps at words, or scrolls sideways where it shows a map.
TEST_P(WindowTextBoxTest, WrapsAsItsTextNeeds)
{
    WindowHarness h;
    // Gives the settlement window something to open on: its case uses sector (4, 5), where
    // HandOver looks the settlement up.
    PlaceSettlement(h.Map(), 1, 4, 5, "Kel");
    QWidget* window = GetParam().open(h);
    const QPlainTextEdit& box = *GetParam().box(window);
    if (GetParam().wrap == BoxWrap::Words) {
        EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::NoWrap);
    }
    window->close();
}

// The hand-over values of a click on sector (x, y).
void HandOver(WindowHarness& h, int x, int y)
{
    // Coordinates are narrowed to a byte, so they must lie in 0 to 255. CurSett has to be set
    // before OrigSettNum, which copies it.
    h.state.CurX = static_cast<std::uint8_t>(x);
    h.state.CurY = static_cast<std::uint8_t>(y);
    h.state.CurSett = h.Map().SettAt(x, y);
    h.state.OrigSettNum = h.state.CurSett;
    h.state.CurShop = 20;
}

// The state is filled in before the window is constructed, so the constructor can already read the
// chosen sector. The caller gets a bare pointer and has to close the window.
template <typename Window>
QWidget* OpenOnSector(WindowHarness& h, int x, int y)
{
    HandOver(h, x, y);
    auto* window = new Window(h.services, h.mainWindow);
    window->show();
    return window;
}

const WindowBoxCase windowBoxCases[] = {
    {"NoteEditor",
     [](WindowHarness& h) -> QWidget* {
         // The note window is opened through its own static Show, so this case calls HandOver
         // itself where the others leave that to OpenOnSector.
         HandOver(h, 2, 2);
         return frmNote::Show(h.services, h.mainWindow);
     },
     [](QWidget* w) { return static_cast<frmNote*>(w)->txtNoteBox; }, BoxWrap::Words},
    {"SettlementNotes", [](WindowHarness& h) { return OpenOnSector<frmSettlement>(h, 4, 5); },
     [](QWidget* w) { return static_cast<frmSettlement*>(w)->SetNotes; }, BoxWrap::Words},
    {"DungeonLevelMap", [](WindowHarness& h) { return OpenOnSector<frmDungeon>(h, 2, 2); },
     [](QWidget* w) { return static_cast<frmDungeon*>(w)->txtDungeonMap; }, BoxWrap::None},
    {"DungeonRoomData", [](WindowHarness& h) { return OpenOnSector<frmDungeon>(h, 2, 2); },
     [](QWidget* w) { return static_cast<frmDungeon*>(w)->txtRoomData; }, BoxWrap::None},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextBoxTest, ::testing::ValuesIn(windowBoxCases), CaseName<WindowBoxCase>);

// ----- report lists ---------------------------------------------------------------------------

class ReportListTest : public ::testing::Test {
protected:
    ReportList list;
    // Starts all false, which makes the first click on any column sort ascending. It is indexed by
    // column number counted from 1.
    SortFlags flags{};

    void SetUp() override
    {
        // Each column gives its caption, its width in twips, whether it is aligned right, and how
        // it compares. The rows start in neither name nor number order, and 10, 2 and -1 would
        // sort differently as text, so an ascending result proves a sort by value.
        list.SetColumns({{"Name", 2700, false, SortText}, {"Number", 800, true, SortNumber}});
        list.SetRows({{"Kel", "10"}, {"Abbey", "2"}, {"Moor", "-1"}});
    }

    // Columns count from 1 here, as in SortOnHeaderClick, while the model's own indexes count from
    // 0: Column(2) reads what the model has at column 1.
    std::vector<std::string> Column(int c) const
    {
        return ColumnTexts(list.ListModel().Rows(), c);
    }
};

TEST_F(ReportListTest, HeaderClicksSortAscendingThenDescendingPerColumn)
{
    SortOnHeaderClick(list, flags, 2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"-1", "2", "10"}));
    SortOnHeaderClick(list, flags, 2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"10", "2", "-1"}));
    // Another column starts ascending; the first keeps its flag.
    SortOnHeaderClick(list, flags, 1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Abbey", "Kel", "Moor"}));
    // Two clicks on column 2 turned its flag on and off again, and the single click on column 1
    // left that one on.
    EXPECT_FALSE(flags[2]);
    EXPECT_TRUE(flags[1]);
}

TEST_F(ReportListTest, RowsGivenWhileSortedAreSortedAgainUntilTheSortIsSwitchedOff)
{
    SortOnHeaderClick(list, flags, 2);
    list.SetRows({{"a", "30"}, {"b", "4"}, {"c", "100"}});
    // Compared as text the order would be 100, 30, 4.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"4", "30", "100"}));  // by value, not as text

    // Switched off before the rows are given, so they keep the order in which they arrive.
    list.SetSorted(false);
    list.SetRows({{"a", "30"}, {"b", "4"}, {"c", "100"}});
    EXPECT_EQ(Column(2), (std::vector<std::string>{"30", "4", "100"}));
}

TEST_F(ReportListTest, AnEmptyListKeepsOnlyItsSortSettingsAndThePointerComesBack)
{
    list.Clear();
    // A shape other than the default arrow, so a sort that merely reset the pointer, without
    // putting back the earlier one, would fail the check below.
    list.setCursor(Qt::PointingHandCursor);
    SortOnHeaderClick(list, flags, 2);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(list.ListModel().Sorted());
    EXPECT_EQ(list.ListModel().SortColumn(), 2);
    EXPECT_TRUE(list.ListModel().SortAscending());
    EXPECT_EQ(list.cursor().shape(), Qt::PointingHandCursor);
    // A list left with updates off would no longer repaint, so the path for an empty list must end
    // with them on.
    EXPECT_TRUE(list.updatesEnabled());
}

TEST_F(ReportListTest, TheSelectedRowStaysSelectedThroughASort)
{
    list.SelectRow(0);  // Kel
    SortOnHeaderClick(list, flags, 1);
    // Stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(list.SelectedCells());
    EXPECT_EQ((*list.SelectedCells())[0], "Kel");
    // The selection follows the record and not the position: the order is now Abbey, Kel, Moor, so
    // Kel has moved from row 0 to row 1.
    EXPECT_EQ(list.SelectedRow(), 1);
}

TEST_F(ReportListTest, ShowsCaptionsWidthsAndAlignment)
{
    EXPECT_EQ(list.ListModel().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    // A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make a pixel and 2700 / 15 =
    // 180.
    EXPECT_EQ(list.header()->sectionSize(0), 180);  // 2700 twips
    const auto alignment = list.ListModel().data(list.ListModel().index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight);
    EXPECT_FALSE(list.SelectedRow().has_value());
}

TEST_F(ReportListTest, ALongCellShowsItsBeginningAndTheRowKeepsTheWholeText)
{
    // Two notes alike in what the list shows, told apart only far into them.
    const std::string head = "first line\r\n" + std::string(CellShownLength, 'x');
    const std::string later = head + std::string(1000000, 'b');
    const std::string earlier = head + std::string(1000000, 'a');
    list.SetRows({{later, "1"}, {earlier, "2"}, {"short\r\nnote", "3"}});
    const auto cell = [this](int row, int role) { return list.ListModel().data(list.ListModel().index(row, 0), role).toString(); };

    const QString display = cell(0, Qt::DisplayRole);
    // The extra character is the ellipsis checked below, which marks that text was cut off.
    EXPECT_EQ(display.size(), static_cast<qsizetype>(CellShownLength) + 1);
    // The carriage return and the line feed each become one blank, hence the two blanks. The
    // tooltip keeps both characters as they are.
    EXPECT_TRUE(display.startsWith(QStringLiteral("first line  xxx")));
    EXPECT_EQ(display.back(), QChar(0x2026));
    const QString tooltip = cell(0, Qt::ToolTipRole);
    EXPECT_EQ(tooltip.size(), static_cast<qsizetype>(CellShownLength) + 1);
    EXPECT_TRUE(tooltip.startsWith(QStringLiteral("first line\r\nxxx")));
    // A short text shows whole, its tooltip too.
    EXPECT_EQ(cell(2, Qt::DisplayRole), "short  note");
    EXPECT_EQ(cell(2, Qt::ToolTipRole), "short\r\nnote");
    // The cell holding "1" gives an invalid value, for which Qt shows no tooltip.
    EXPECT_FALSE(list.ListModel().data(list.ListModel().index(0, 1), Qt::ToolTipRole).isValid());

    SortOnHeaderClick(list, flags, 1);
    // The numbers identify the rows: the note ending in 'a' comes before the one ending in 'b', so
    // the sort must compare the whole texts and not what is shown.
    EXPECT_EQ(Column(2), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(list.Row(0)[0].Size(), earlier.size());
}

TEST_F(ReportListTest, TakingTheFocusSelectsTheMarkedRowAndNarrowColumnsShowTheirCaption)
{
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent straight to the list, so the result does not depend on whether the test's window can
    // really become active.
    QApplication::sendEvent(&list, &focus);
    EXPECT_EQ(list.SelectedRow(), 0);

    list.SetColumns({{"Mapped Levels", 600, true}});
    // 600 twips would be only 40 pixels, so the column has to grow beyond the requested width to
    // fit its caption.
    EXPECT_GT(list.header()->sectionSize(0), list.header()->fontMetrics().horizontalAdvance("Mapped Levels"));
}

// Only the keyboard's focus marks a row, and it leaves a scrolled list where it is.
TEST_F(ReportListTest, FocusFromTheKeyboardMarksARowWithoutScrollingFocusFromTheMouseMarksNone)
{
    std::vector<ListRow> rows;
    for (int n = 0; n < 100; ++n)
        rows.push_back({"Row " + std::to_string(n), std::to_string(n)});
    list.SetRows(rows);
    list.resize(300, 150);
    list.show();
    // Moves row 0 out of view, so selecting it in the usual way would scroll the list back and
    // change this value. The list is shown first, since the scroll range depends on its layout.
    list.verticalScrollBar()->setValue(40);

    for (const Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        QFocusEvent focus(QEvent::FocusIn, reason);
        QApplication::sendEvent(&list, &focus);
        EXPECT_FALSE(list.SelectedRow().has_value()) << reason;
    }
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        // Without this the second reason would pass on the selection left by the first.
        list.clearSelection();
        QFocusEvent focus(QEvent::FocusIn, reason);
        QApplication::sendEvent(&list, &focus);
        EXPECT_EQ(list.SelectedRow(), 0) << reason;
        EXPECT_EQ(list.verticalScrollBar()->value(), 40) << reason;
    }
}

TEST_F(ReportListTest, ReportsClicksKeysAndHeaderClicks)
{
    int clicks = 0, doubles = 0, header = 0, downKey = 0, upKey = 0;
    QObject::connect(&list, &ReportList::ListClicked, [&] { ++clicks; });
    QObject::connect(&list, &ReportList::ListDoubleClicked, [&] { ++doubles; });
    QObject::connect(&list, &ReportList::HeaderClicked, [&](int column) { header = column; });
    QObject::connect(&list, &ReportList::KeyDown, [&](int key) { downKey = key; });
    QObject::connect(&list, &ReportList::KeyUp, [&](int key) { upKey = key; });
    list.resize(400, 200);
    list.show();

    // Item views take mouse events on their viewport, so the click goes there and not to the list
    // itself. The key below goes to the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Sends a press and a release, so both KeyDown and KeyUp are expected from this one call.
    QTest::keyClick(&list, Qt::Key_Delete);
    // Qt counts header sections from 0 and HeaderClicked counts from 1, so section 1 must arrive
    // as column 2.
    emit list.header()->sectionClicked(1);
    // Only a lower bound, because the double click can report clicks of its own.
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(header, 2);
    EXPECT_EQ(downKey, Qt::Key_Delete);
    EXPECT_EQ(upKey, Qt::Key_Delete);
}

} // namespace
} // namespace orrelwick::testing
