#pragma once
// The dungeon window, "Dungeon Map": one dungeon's name, known level count and entrance sector,
// and level by level its map (as the turn reports drew it) and the player's room data.

#include "platform/tool_window.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orrelwick {

class frmDungeon : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` on the dungeon slot in CurrentDungeon, read once here.
    frmDungeon(WindowServices& services, QWidget& owner);

    int Dungeon() const { return d_; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtDungeonName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtLevels = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtCurLevel = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtXPos = nullptr;
    QLineEdit* txtYPos = nullptr;
    QPlainTextEdit* txtDungeonMap = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtRoomData = nullptr;
    QPushButton* cmdLevelUp = nullptr;
    QPushButton* cmdLevelDown = nullptr;
    QPushButton* cmdExit = nullptr;

    // The level shown, 1..10.
    std::int16_t CurLevel = 1;

public slots:
    void cmdLevelDown_Click();
    void cmdLevelUp_Click();
    void txtCurLevel_Change();
    void txtLevels_Change();
    void cmdExit_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();
    void StoreRoomData();
    void ShowLevel(int level);
    void StoreKnownLevels(std::int16_t levels);

    int d_ = 0;
};

} // namespace orrelwick
