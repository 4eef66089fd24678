// The Qt side of the platform layer: file dialog filters, message boxes and the picture box's
// mouse events.
#include "model/text_rules.h"
#include "platform/qt_prompts.h"
#include "support/scripted_prompts.h"
#include "workspace_windows/picture_box.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace orrelwick {
namespace {

TEST(QtFilter, DescriptionAndPatternPairs)
{
    // Each filter is a list of description and pattern pairs split by "|". The pattern follows the
    // description in brackets unless the description already ends with it, semicolons inside a
    // pattern become blanks, and pairs are joined by ";;". An empty filter stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Orrelwick Map Files (*.tbm)|*.tbm", "Orrelwick Map Files (*.tbm)"},
        {"HTML Files|*.htm;*.html", "HTML Files (*.htm *.html)"},
        {"Maps|*.tbm|All Files|*.*", "Maps (*.tbm);;All Files (*.*)"},
        {"", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(ToQtFilter(filter).toStdString(), expected) << filter;
}

// The label of a message box that shows `text`.
const QLabel* TextLabel(const QMessageBox& box, const QString& text)
{
    // Matching on the exact text tells the message label from the box's other labels, so a null
    // result also means that the text was changed on its way in.
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

TEST(MessageBox, EveryLineBreakStartsALineAndTheTextIsShownAsItIs)
{
    // The input mixes CR LF, LF and a lone CR. CR LF has to count as one break: "one\r\n\r\ntwo"
    // gives one blank line, not three.
    const auto box = MakeMessageBox("one\r\n\r\ntwo\nthree\rfour <b>five</b>", Buttons::Ok, Icon::None, "Title");
    const QLabel* label = TextLabel(*box, "one\n\ntwo\nthree\nfour <b>five</b>");
    ASSERT_NE(label, nullptr);
    // Plain text format keeps Qt from reading the <b> tags as markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), "Title");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

TEST(MessageBox, WithoutAnIconTheTextStartsAtTheMargin)
{
    const auto plain = MakeMessageBox("The map is 0% complete.", Buttons::Ok, Icon::None, "Map Statistics");
    const auto withIcon = MakeMessageBox("The map is 0% complete.", Buttons::YesNo, Icon::Question, "Sure?");
    // Geometry means nothing until the layout has run, so both boxes are shown and their layouts
    // activated before any position is read.
    for (QMessageBox* box : {plain.get(), withIcon.get()}) {
        box->show();
        box->layout()->activate();
    }
    const QLabel* text = TextLabel(*plain, "The map is 0% complete.");
    ASSERT_NE(text, nullptr);
    const int margin = plain->layout()->contentsMargins().left();
    EXPECT_EQ(text->geometry().left(), margin);
    // The right margin is no wider than the left one: nothing is kept free for an icon.
    EXPECT_LE(plain->width() - text->geometry().right() - 1, margin + 1);
    // With an icon the same text has to start more than 16 pixels past the margin, which shows
    // that the first box really gave that space up.
    EXPECT_GT(TextLabel(*withIcon, "The map is 0% complete.")->geometry().left(), margin + 16);
    EXPECT_EQ(withIcon->standardButtons(), QMessageBox::Yes | QMessageBox::No);
}

TEST(QtPrompts, APathShowsAsTheFileSystemNamesItAndAMapTextAsTheWindowsDo)
{
    const QString folder = QString::fromUtf16(u"/maps/K\u00E4rtchen_\u5730\u56FE");
    // The path is in the bytes the file system uses, while the rest of the message below is UTF-8
    // made from Latin-1. Both must come out readable in one text.
    const std::string path = QFile::encodeName(folder + "/world.tbm").toStdString();
    QtPrompts prompts;
    QString text;
    QString title;
    // Message blocks in a modal loop until the box is answered, so the timer has to be set
    // beforehand. It fires inside that loop, copies what the box shows and rejects it; otherwise
    // the test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            title = box->windowTitle();
            box->reject();
        }
    });
    prompts.Message("Could not save the map to " + path + ": " + Latin1ToUtf8("Caf\xE9 d\xE9j\xE0 vu"),
                    Buttons::YesNo, Icon::Question, Latin1ToUtf8("Sure\xBF"));
    EXPECT_EQ(text,
              "Could not save the map to " + folder + "/world.tbm: " + QString::fromUtf16(u"Caf\u00E9 d\u00E9j\u00E0 vu"));
    EXPECT_EQ(title, QString::fromUtf16(u"Sure\u00BF"));
}

// What the box reported: button, shift state, x and y of each press, and the number of clicks.
struct MouseRecord {
    std::vector<std::tuple<int, int, double, double>> downs;
    int clicks = 0;
};

// The event is delivered before the call returns, so the records can be checked straight after it.
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers mods = {})
{
    // Qt's held buttons describe the state after the event, so a release of the only button leaves
    // none held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(widget, &event);
}

TEST(PictureBoxMouse, PositionsInsideTheBorderAndOneClickPerDoubleClick)
{
    PictureBox box;
    box.SetBorder(2);
    box.Place(QRect(0, 0, 104, 104));
    MouseRecord record;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int button, int shift, double x, double y) {
        record.downs.emplace_back(button, shift, x, y);
    });
    QObject::connect(&box, &PictureBox::Clicked, [&] { ++record.clicks; });

    // The border takes 2 pixels on each side: 104 - 2 * 2 = 100.
    EXPECT_EQ(box.InnerSize(), QSize(100, 100));
    EXPECT_EQ(box.Image().size(), QSize(100, 100));

    Send(&box, QEvent::MouseButtonPress, Qt::RightButton, QPointF(12, 7), Qt::ShiftModifier);
    Send(&box, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(12, 7));
    ASSERT_EQ(record.downs.size(), 1u);
    // The right button is reported as 2 and Shift as 1. The position loses the border: (12 - 2, 7
    // - 2) = (10, 5).
    EXPECT_EQ(record.downs[0], std::make_tuple(2, 1, 10.0, 5.0));
    EXPECT_EQ(record.clicks, 1);

    Send(&box, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(30, 30));
    Send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(30, 30));
    Send(&box, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(30, 30));
    Send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(30, 30));
    // The second press of a double click still reports a mouse down, giving 1 + 2 = 3, but its
    // release adds no click, giving 1 + 1 = 2.
    EXPECT_EQ(record.downs.size(), 3u);
    EXPECT_EQ(record.clicks, 2);

    // Released outside the box: no click.
    Send(&box, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(30, 30));
    Send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(300, 30));
    EXPECT_EQ(record.clicks, 2);
}

} // namespace
} // namespace orrelwick

TEST(ThrottledEventPump, PassesTheFirstCallAndThenAtMostOncePerInterval)
{
    orrelwick::testing::CountingEventPump inner;
    // An hour cannot pass during the loop, so only the first of the 1000 calls gets through.
    orrelwick::ThrottledEventPump rarely(inner, std::chrono::hours(1));
    for (int i = 0; i < 1000; ++i)
        rarely.ProcessPendingEvents();
    EXPECT_EQ(inner.calls, 1);

    // A zero interval holds nothing back. Both pumps share one inner counter, so the five calls
    // bring it from 1 to 6.
    orrelwick::ThrottledEventPump always(inner, std::chrono::milliseconds(0));
    for (int i = 0; i < 5; ++i)
        always.ProcessPendingEvents();
    EXPECT_EQ(inner.calls, 6);
}
