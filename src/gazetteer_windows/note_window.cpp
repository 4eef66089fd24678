/*
 * Edits the note of one sector, with at most one usable editor open at a time. Form_Load copies
 * the sector from state_ and loads its note; StoredNote then gives direct access to the map's own
 * string. Saving happens in Form_Unload, whichever way the window closes, so Cancel works by
 * putting the stored note back into the box first. A note that names a dungeon can also lead on to
 * the dungeon window.
 */
#include "gazetteer_windows/note_window.h"

#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer/dungeons.h"
#include "model/text_rules.h"
#include "platform/multiline_text.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace orrelwick {

namespace {

// The one note editor while it is open.
QPointer<frmNote>& OpenEditor()
{
    // A QPointer turns null by itself when the widget is deleted, so this static never points at
    // an editor that is gone.
    static QPointer<frmNote> editor;
    return editor;
}

} // namespace

frmNote* frmNote::Show(WindowServices& services, QWidget& owner)
{
    QPointer<frmNote>& editor = OpenEditor();
    // An editor already closing is not reused; a new one takes its place in the pointer. When an
    // open one is raised, `services` and `owner` go unused and its sector and text stay as they
    // are.
    if (editor && !editor->Closing()) {
        editor->raise();
        editor->activateWindow();
        return editor;
    }
    editor = new frmNote(services, owner);
    editor->show();
    return editor;
}

frmNote::frmNote(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Note...")
{
    lblNote = new QLabel(QStringLiteral("Notes:"));
    txtNoteBox = new QPlainTextEdit;
    SetUpTextBox(*txtNoteBox, BoxWrap::Words);
    txtNoteBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNoteBox->setMinimumSize(420, 180);
    txtNoteBox->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("Okay"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdClear = new QPushButton(QStringLiteral("Clear"));
    cmdSeeDungeon = new QPushButton(QStringLiteral("Go to Dungeon"));
    // No default button: Enter starts a new line in the note.
    for (QPushButton* button : {cmdOK, cmdCancel, cmdClear, cmdSeeDungeon}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblNote, 0, 0, 1, 5);
    layout->addWidget(txtNoteBox, 1, 0, 1, 5);
    layout->addWidget(cmdOK, 2, 0);
    layout->addWidget(cmdCancel, 2, 1);
    layout->addWidget(cmdClear, 2, 2);
    layout->setColumnStretch(3, 1);
    layout->addWidget(cmdSeeDungeon, 2, 4);

    connect(cmdOK, &QPushButton::clicked, this, &frmNote::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNote::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmNote::cmdClear_Click);
    connect(cmdSeeDungeon, &QPushButton::clicked, this, &frmNote::cmdSeeDungeon_Click);
    Form_Load();
}

// Returns a reference into the map, so assigning to it changes the map at once. It depends on x_
// and y_, which Form_Load sets before its first call.
std::string& frmNote::StoredNote() const { return state_.map->SectorNote(x_, y_); }

void frmNote::Form_Load()
{
    // Copied once, so a later change of CurX or CurY does not send this text to another sector.
    x_ = state_.CurX;
    y_ = state_.CurY;
    NoteAtOpen = StoredNote();
    cmdSeeDungeon->setVisible(IsDungeonNote(NoteAtOpen));
    SetBoxText(*txtNoteBox, Trim(NoteAtOpen));
    lblNote->setText(QStringLiteral("Notes for %1, %2:").arg(x_).arg(y_));
    const bool locked = state_.MapLocked == 1;
    txtNoteBox->setReadOnly(locked);
    cmdClear->setEnabled(!locked);
    HoldOwner();
    txtNoteBox->setFocus();
}

void frmNote::cmdOK_Click()
{
    const std::string text = BoxText(*txtNoteBox);
    if (text != NoteAtOpen)
        MarkMapModified(state_);
    // Stored before the redraw so that the view draws from the new note. Form_Unload, run by the
    // close, then finds box and map equal and adds no modified mark.
    StoredNote() = Trim(text);
    services_.view.RedrawView();
    close();
}

void frmNote::cmdCancel_Click()
{
    // Form_Unload saves whatever the box holds, so closing without this line would keep the edits
    // the user wanted to drop.
    SetBoxText(*txtNoteBox, StoredNote());
    close();
}

// Empties only the box; the map's note goes when the window closes, and Cancel still brings it
// back.
void frmNote::cmdClear_Click() { txtNoteBox->clear(); }

void frmNote::txtNoteBox_KeyDown(int KeyCode)
{
    if (KeyCode == Qt::Key_Escape)
        cmdCancel_Click();
}

bool frmNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtNoteBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        txtNoteBox_KeyDown(key);
        // Esc stops here, since cmdCancel_Click has already dealt with it; other keys go on to the
        // text box.
        if (key == Qt::Key_Escape)
            return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void frmNote::cmdSeeDungeon_Click()
{
    // Keeps to one dungeon window at a time; frmDungeon sets this flag when it loads and clears it
    // when it unloads.
    if (state_.DungeonWindowOpen == 1)
        return;
    // The stored note names the dungeon, not the text being edited.
    const std::optional<DungeonNoteEntry> entry = ReadDungeonNote(StoredNote());
    if (!entry)
        return;
    const DungeonSlotResult found = ClaimDungeonSlot(*state_.map, *entry);
    // Checked before the slot, so a change made by the claim is marked even when no slot came
    // back. Slot 0 means none was found.
    if (found.changed)
        MarkMapModified(state_);
    if (found.slot == 0) {
        prompts_.Message("All 200 dungeon slots are in use.", Buttons::Ok, Icon::Exclamation);
        return;
    }
    state_.CurrentDungeon = static_cast<std::int16_t>(found.slot);
    // Opened over this window's owner before this one closes, so the owner stays disabled.
    (new frmDungeon(services_, Owner()))->show();
    close();
}

void frmNote::Form_Unload()
{
    // Whichever way the window closes, the text is kept; only a change beyond the blanks at
    // its ends is a change of the map.
    std::string text = Trim(BoxText(*txtNoteBox));
    // With "Gold " stored and "Gold" in the box, the two compare equal and the map is not marked,
    // though the trimmed text is still written back below.
    if (text != TrimView(StoredNote()))
        MarkMapModified(state_);
    StoredNote() = std::move(text);
}

} // namespace orrelwick
