#pragma once
// The settlement editor opened on its own over a stand-in main window, as a click on a
// settlement sector opens it, with helpers that click and key its lists.

#include "gazetteer_windows/settlement_window.h"
#include "support/list_columns.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace orrelwick::testing {

class SettlementEditorTest : public ::testing::Test {
protected:
    WindowHarness h;
    MapData& map = h.Map();
    QPointer<frmSettlement> editor;

    // The hand-over of a click on sector (x, y), then the editor (with other services when given).
    frmSettlement& Open(int x, int y, WindowServices* services = nullptr)
    {
        h.state.CurShop = 20;
        h.state.CurSett = map.SettAt(x, y);
        h.state.OrigSettNum = map.SettAt(x, y);
        h.state.CurX = static_cast<std::uint8_t>(x);
        h.state.CurY = static_cast<std::uint8_t>(y);
        editor = new frmSettlement(services ? *services : h.services, h.mainWindow);
        editor->show();
        return *editor;
    }

    bool EditorOpen() const { return editor && !editor->Closing(); }

    std::vector<std::string> MessageTexts() const { return h.prompts.MessageTexts(); }

    static QPoint RowCentre(ReportList& list, int row)
    {
        return list.visualRect(list.ListModel().index(row, 0)).center();
    }
    static void ClickRow(ReportList& list, int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }
    // As a mouse does it: a click, then the second press as a double click.
    static void DoubleClickRow(ReportList& list, int row)
    {
        ClickRow(list, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }
    // The next control Tab reaches (without regard to whether it is enabled).
    static QWidget* NextTabStop(QWidget* from)
    {
        QWidget* at = from;
        do
            at = at->nextInFocusChain();
        while (at != from && (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible()));
        return at;
    }
    static std::vector<std::string> Column(const ReportList& list, int c)
    {
        return ColumnTexts(list.ListModel().Rows(), c);
    }
};

} // namespace orrelwick::testing
