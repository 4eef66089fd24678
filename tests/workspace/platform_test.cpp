// The Qt side of the platform layer: file dialog filters and the picture box's mouse events.
#include "platform/qt_prompts.h"
#include "support/scripted_prompts.h"
#include "workspace/picture_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace orrelwick {
namespace {

TEST(QtFilter, DescriptionAndPatternPairs)
{
    // Input alternates descriptions and patterns, separated by bars. Semicolons between patterns
    // become spaces, and pairs are joined with ";;" as Qt expects. A description that already ends
    // with its pattern in brackets does not get it twice.
    const std::pair<const char*, const char*> cases[] = {
        {"Orrelwick Map Files (*.tbm)|*.tbm", "Orrelwick Map Files (*.tbm)"},
        {"HTML Files|*.htm;*.html", "HTML Files (*.htm *.html)"},
        {"Maps|*.tbm|All Files|*.*", "Maps (*.tbm);;All Files (*.*)"},
        {"", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(ToQtFilter(filter).toStdString(), expected) << filter;
}

// Each entry of downs holds button, shift state, x and y, in the order of the signal's arguments.
struct MouseRecord {
    std::vector<std::tuple<int, int, double, double>> downs;
    int clicks = 0;
};

void send(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers mods = {})
{
    // Qt reports the buttons held after the event, so a release of the only button carries none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, mods);
    // sendEvent delivers at once, without the event queue, so the signals have fired before the
    // next check and the event can live on the stack.
    QApplication::sendEvent(widget, &event);
}

TEST(PictureBoxMouse, PositionsInsideTheBorderAndOneClickPerDoubleClick)
{
    PictureBox box;
    box.setBorder(2);
    box.place(QRect(0, 0, 104, 104));
    MouseRecord record;
    QObject::connect(&box, &PictureBox::mouseDown, [&](int button, int shift, double x, double y) {
        record.downs.emplace_back(button, shift, x, y);
    });
    QObject::connect(&box, &PictureBox::clicked, [&] { ++record.clicks; });

    // The border of 2 is taken off on both sides, 104 - 4 = 100, and the image matches the inner
    // size.
    EXPECT_EQ(box.innerSize(), QSize(100, 100));
    EXPECT_EQ(box.image().size(), QSize(100, 100));

    send(&box, QEvent::MouseButtonPress, Qt::RightButton, QPointF(12, 7), Qt::ShiftModifier);
    send(&box, QEvent::MouseButtonRelease, Qt::RightButton, QPointF(12, 7));
    ASSERT_EQ(record.downs.size(), 1u);
    // Right is button 2 and Shift is 1. Positions count from inside the border, so (12, 7) becomes
    // (10, 5).
    EXPECT_EQ(record.downs[0], std::make_tuple(2, 1, 10.0, 5.0));
    EXPECT_EQ(record.clicks, 1);

    send(&box, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(30, 30));
    send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(30, 30));
    send(&box, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(30, 30));
    send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(30, 30));
    // A double click reports two presses but one click: with the right click above that makes
    // three downs and two clicks. The release after the second press must stay silent.
    EXPECT_EQ(record.downs.size(), 3u);
    EXPECT_EQ(record.clicks, 2);

    // Released outside the box: no click.
    send(&box, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(30, 30));
    // x = 300 lies beyond the box's width of 104, so press and release do not form a click.
    send(&box, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(300, 30));
    EXPECT_EQ(record.clicks, 2);
}

} // namespace
} // namespace orrelwick

// With an interval of an hour, 999 of the 1000 calls are swallowed. With an interval of zero all
// five pass, giving 1 + 5 = 6 on the shared inner pump, so the second throttle is not held back by
// the first.
TEST(ThrottledEventPump, PassesTheFirstCallAndThenAtMostOncePerInterval)
{
    orrelwick::testing::CountingEventPump inner;
    orrelwick::ThrottledEventPump rarely(inner, std::chrono::hours(1));
    for (int i = 0; i < 1000; ++i)
        rarely.processPendingEvents();
    EXPECT_EQ(inner.calls, 1);

    orrelwick::ThrottledEventPump always(inner, std::chrono::milliseconds(0));
    for (int i = 0; i < 5; ++i)
        always.processPendingEvents();
    EXPECT_EQ(inner.calls, 6);
}
