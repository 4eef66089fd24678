/*
 * Shows one dungeon level by level and writes the user's room data and known level count back to
 * the map. Form_Load fixes the slot in d_ and picks the first level; after that, the buttons and
 * the level box both change level through ShowLevel. There is no separate save command: room data
 * is stored on leaving a level and on closing, the level count while it is typed and on closing.
 * Setting a box's text from code also fires its change handler, so the order of assignments
 * matters.
 */
#include "gazetteer_windows/dungeon_window.h"

#include "gazetteer/dungeons.h"
#include "platform/any_length.h"
#include "platform/multiline_text.h"
#include "platform/qt_text.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orrelwick {

namespace {

// Courier New where the system has it, else another font whose letters are all one width.
QFont FixedPitchFont(qreal pointSize)
{
    // Qt accepts a family the system lacks and substitutes another font, so QFontInfo is asked
    // about the font really used. The first family that comes out fixed-pitch wins.
    for (const char* family : {"Courier New", "DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS"}) {
        QFont font(QString::fromLatin1(family));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSizeF(pointSize);
        if (QFontInfo(font).fixedPitch())
            return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize);
    return font;
}

// The level maps are wide pictures in characters: the smallest fixed-pitch size that still
// reads on a screen, with scroll bars for the maps wider than the box.
constexpr qreal LevelMapPoints = 7;
constexpr qreal RoomDataPoints = 8.25;

QLineEdit* NumberBox(bool locked)
{
    auto* box = new QLineEdit;
    box->setReadOnly(locked);
    box->setMaximumWidth(60);
    HoldAnyLength(*box);
    return box;
}

} // namespace

frmDungeon::frmDungeon(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Dungeon Map")
{
    Label1 = new QLabel(QStringLiteral("Dungeon:"));
    txtDungeonName = new QLineEdit;
    txtDungeonName->setReadOnly(true);
    HoldAnyLength(*txtDungeonName);
    Label2 = new QLabel(QStringLiteral("Known levels:"));
    txtLevels = NumberBox(false);
    Label3 = new QLabel(QStringLiteral("Current Level:"));
    txtCurLevel = NumberBox(false);
    Label4 = new QLabel(QStringLiteral("Co-Ordinates:"));
    txtXPos = NumberBox(true);
    txtYPos = NumberBox(true);
    cmdLevelUp = new QPushButton(QStringLiteral("Level Up"));
    cmdLevelDown = new QPushButton(QStringLiteral("Level Down"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));

    txtDungeonMap = new QPlainTextEdit;
    txtDungeonMap->setReadOnly(true);
    txtDungeonMap->setFont(FixedPitchFont(LevelMapPoints));
    SetUpTextBox(*txtDungeonMap, BoxWrap::None);
    txtDungeonMap->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDungeonMap->setMinimumSize(440, 300);

    Label5 = new QLabel(QStringLiteral("Room Data/Notes:"));
    txtRoomData = new QPlainTextEdit;
    txtRoomData->setFont(FixedPitchFont(RoomDataPoints));
    SetUpTextBox(*txtRoomData, BoxWrap::None);
    txtRoomData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRoomData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRoomData->setMinimumHeight(160);

    auto* facts = new QGridLayout;
    facts->addWidget(Label1, 0, 0);
    facts->addWidget(txtDungeonName, 0, 1, 1, 2);
    facts->addWidget(Label2, 1, 0);
    facts->addWidget(txtLevels, 1, 1);
    facts->addWidget(Label3, 2, 0);
    facts->addWidget(txtCurLevel, 2, 1);
    facts->addWidget(Label4, 3, 0);
    facts->addWidget(txtXPos, 3, 1);
    facts->addWidget(txtYPos, 3, 2);
    facts->addWidget(cmdLevelUp, 4, 0, 1, 3);
    facts->addWidget(cmdLevelDown, 5, 0, 1, 3);
    facts->setRowStretch(6, 1);
    facts->addWidget(cmdExit, 7, 0, 1, 3);

    auto* layout = new QGridLayout(this);
    layout->addLayout(facts, 0, 0);
    layout->addWidget(txtDungeonMap, 0, 1);
    layout->addWidget(Label5, 1, 0, 1, 2);
    layout->addWidget(txtRoomData, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(2, 2);

    connect(cmdLevelDown, &QPushButton::clicked, this, &frmDungeon::cmdLevelDown_Click);
    connect(cmdLevelUp, &QPushButton::clicked, this, &frmDungeon::cmdLevelUp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDungeon::cmdExit_Click);
    connect(txtCurLevel, &QLineEdit::textChanged, this, &frmDungeon::txtCurLevel_Change);
    connect(txtLevels, &QLineEdit::textChanged, this, &frmDungeon::txtLevels_Change);
    // Runs after the connections, so the text it puts into txtLevels and txtCurLevel already
    // reaches their change handlers.
    Form_Load();
}

void frmDungeon::Form_Load()
{
    // A slot outside 0..MaxDungeon falls back to 0, so d_ stays within that range for all later
    // map lookups. A CurrentDungeon of -1, for example, opens slot 0.
    d_ = state_.CurrentDungeon >= 0 && state_.CurrentDungeon <= MaxDungeon ? state_.CurrentDungeon : 0;
    // While this is 1, the note editor's "Go to Dungeon" button does nothing; Form_Unload sets it
    // back to 0.
    state_.DungeonWindowOpen = 1;
    const MapData& map = *state_.map;
    CurLevel = static_cast<std::int16_t>(DeepestMappedLevel(map, d_));
    const Sector entrance = DungeonEntrance(map, map.DungeonName(d_));
    txtXPos->setText(QString::number(entrance.x));
    txtYPos->setText(QString::number(entrance.y));
    SetBoxText(*txtDungeonMap, map.DungeonLevelMap(d_, CurLevel));
    txtDungeonName->setText(Latin1(map.DungeonName(d_)));
    // The room data must be in its box before txtCurLevel is set below. That setText calls
    // txtCurLevel_Change, which can go on to ShowLevel, and ShowLevel first saves whatever the box
    // holds.
    SetBoxText(*txtRoomData, map.DungeonRoomData(d_, CurLevel));
    txtLevels->setText(QString::number(map.DungeonLevels(d_)));
    txtCurLevel->setText(QString::number(CurLevel));
    HoldOwner();
    txtRoomData->setFocus();
}

void frmDungeon::StoreRoomData()
{
    // Saves under CurLevel, so it must be called while CurLevel is still the level whose text is
    // in the box.
    StoreMapValue(state_, state_.map->DungeonRoomData(d_, CurLevel), BoxText(*txtRoomData));
}

void frmDungeon::StoreKnownLevels(std::int16_t levels)
{
    StoreMapValue(state_, state_.map->DungeonLevels(d_), levels);
}

void frmDungeon::ShowLevel(int level)
{
    // The old level is saved before CurLevel moves. Going from level 3 to 4, the box is stored as
    // level 3's room data, then CurLevel becomes 4 and both boxes are filled from level 4. Moving
    // CurLevel first would write level 3's text over level 4's.
    StoreRoomData();
    CurLevel = static_cast<std::int16_t>(level);
    // This fires txtCurLevel_Change again when the text differs. CurLevel is already the new level
    // by then, so TypedLevel is given the new text together with the matching level.
    txtCurLevel->setText(QString::number(CurLevel));
    SetBoxText(*txtDungeonMap, state_.map->DungeonLevelMap(d_, CurLevel));
    SetBoxText(*txtRoomData, state_.map->DungeonRoomData(d_, CurLevel));
}

void frmDungeon::cmdLevelDown_Click()
{
    if (CanGoDeeper(CurLevel, state_.map->DungeonLevels(d_)))
        ShowLevel(CurLevel + 1);
}

void frmDungeon::cmdLevelUp_Click()
{
    if (CanGoUp(CurLevel))
        ShowLevel(CurLevel - 1);
}

void frmDungeon::txtCurLevel_Change()
{
    // Runs at each change of the text, so half-typed input arrives here too. When TypedLevel gives
    // nothing, the level shown stays and nothing is stored.
    if (const std::optional<int> level = TypedLevel(Bytes(txtCurLevel->text()), CurLevel))
        ShowLevel(*level);
}

void frmDungeon::txtLevels_Change()
{
    // Text that gives no count leaves the stored one alone while the user types; Form_Unload
    // settles the final value.
    if (const std::optional<std::int16_t> levels = TypedKnownLevels(Bytes(txtLevels->text())))
        StoreKnownLevels(*levels);
}

void frmDungeon::cmdExit_Click() { close(); }

void frmDungeon::Form_Unload()
{
    // Unlike TypedKnownLevels, KnownLevelsOnClose gives a number for whatever text is left, so
    // closing stores a count in any case.
    StoreKnownLevels(KnownLevelsOnClose(Bytes(txtLevels->text())));
    StoreRoomData();
    state_.DungeonWindowOpen = 0;
}

} // namespace orrelwick
