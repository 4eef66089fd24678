#pragma once
// The route finder, "Find Routes...": a start and a goal settlement, and the cheapest and the
// shortest chain of paid journeys between them, written as text. The search itself is
// gazetteer/route_search.h; the window reads the boxes and shows what it writes.

#include "platform/tool_window.h"

#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orrelwick {

class frmRouteFinder : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` (the main window, or the settlement editor) and disables it.
    frmRouteFinder(WindowServices& services, QWidget& owner);

    QLabel* Label1 = nullptr;
    QComboBox* cmbFrom = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbTo = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtRoutes = nullptr;

    // True while a search runs; Find Routes, Exit and the close box do nothing meanwhile.
    bool Searching() const { return searching_; }

public slots:
    void cmdFind_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void ShowRoutes(const std::string& text);

    bool searching_ = false;
};

} // namespace orrelwick
