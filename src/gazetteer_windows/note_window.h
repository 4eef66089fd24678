#pragma once
// The note editor, "Note...": the free-text note of one sector. A dungeon note also offers
// "Go to Dungeon", which opens that dungeon in the dungeon window.

#include "platform/tool_window.h"

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orrelwick {

class frmNote : public ToolWindow {
    Q_OBJECT
public:
    // The note editor for the sector (CurX, CurY), over `owner`. There is one note editor: while
    // it is open, this only brings it to the front, still on its own sector.
    static frmNote* Show(WindowServices& services, QWidget& owner);

    // The sector being edited, taken from CurX and CurY when the window opened.
    int SectorX() const { return x_; }
    int SectorY() const { return y_; }

    QLabel* lblNote = nullptr;
    QPlainTextEdit* txtNoteBox = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSeeDungeon = nullptr;

    // The stored note as it was when the window opened, blanks and all.
    std::string NoteAtOpen;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdClear_Click();
    void cmdSeeDungeon_Click();
    void txtNoteBox_KeyDown(int KeyCode);  // Qt key codes

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmNote(WindowServices& services, QWidget& owner);
    void Form_Load();
    std::string& StoredNote() const;

    int x_ = 0;
    int y_ = 0;
};

} // namespace orrelwick
