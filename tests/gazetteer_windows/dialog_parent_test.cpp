// A message box asked from a tool window opens over that window, not over the main window
// beneath it (where the window manager would lower the tool window under the main window).
#include "gazetteer_windows/dungeon_list_window.h"
#include "platform/qt_prompts.h"
#include "support/gui/window_harness.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace orrelwick::testing {
namespace {

TEST(QtPrompts, AMessageOpensOverTheActiveWindow)
{
    WindowHarness h;
    h.mainWindow.show();
    auto* list = new frmDungeonList(h.services, h.mainWindow);
    list->show();
    QApplication::setActiveWindow(list);

    QtPrompts prompts(&h.mainWindow);
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            parent = box->parentWidget();
            box->reject();
        }
    });
    EXPECT_EQ(prompts.Message("Really?", Buttons::YesNo, Icon::Question, "Sure?"), Answer::No);
    EXPECT_EQ(parent, list);
    list->close();
}

} // namespace
} // namespace orrelwick::testing
