/*
 * Fills a temporary program folder with single-coloured pictures and an options file, and runs a
 * main window over it. The harness points the state at the folder when it is made; Start then
 * writes the pictures, creates the window and loads it, in that order. A test that needs other
 * files writes them itself, then calls MakeWindow and Form_Load. View and MiniMap need the window
 * to exist.
 */
#include "support/gui/main_window_fixture.h"

#include "workspace_windows/about_window.h"
#include "workspace_windows/picture_box.h"

#include <QDir>
#include <QFile>

namespace orrelwick::testing {

const char* const GraphicsSetFolders[4] = {"vrx_set1", "vrx_set2", "vorneor_set", "pelko_set"};

// Red and blue carry the code, green the set: code 3 in set 1 is (36, 90, 214). Blue stays at 0 or
// above up to code 20.
QRgb TileColour(int code, int set) { return qRgb(code * 12, 40 + set * 50, 250 - code * 12); }

QRgb FootColour(int which) { return qRgb(200, which * 40, 0); }

namespace {

QImage Solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void Save(const QImage& image, const std::string& path)
{
    // Pictures are found by their contents, so a PNG serves under any of the names.
    image.save(QString::fromStdString(path), "PNG");
}

// Gives the terrain's name in lower case, except for heavy forest, whose file name is a short
// form.
std::string TileName(int code)
{
    if (code == TerrainHeavyForest)
        return "hforest";
    std::string name = TerrainName[code];
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

ProgramFolder::ProgramFolder() = default;

std::string ProgramFolder::Path() const { return dir_.path().toStdString(); }

std::string ProgramFolder::File(const std::string& name) const { return Path() + "/" + name; }

void ProgramFolder::WriteGraphics(std::initializer_list<const char*> sets, bool withNoteMask)
{
    QDir(dir_.path()).mkpath("graphics");
    for (const char* set : sets) {
        // The colour depends on the set's place in GraphicsSetFolders, not in `sets`:
        // "vorneor_set" written alone still gets the colours of set 2.
        int index = 0;
        while (std::string(GraphicsSetFolders[index]) != set)
            ++index;
        QDir(dir_.path()).mkpath(QString("graphics/") + set);
        // Codes start at 1, so no picture is written for code 0. The small and the large tile
        // share one colour.
        for (int code = 1; code <= MaxTerrain; ++code) {
            const std::string base = File("graphics/" + std::string(set) + "/");
            Save(Solid(16, 16, TileColour(code, index)), base + "s_" + TileName(code) + ".bmp");
            Save(Solid(32, 32, TileColour(code, index)), base + "l_" + TileName(code) + ".bmp");
        }
    }

    QImage sprite = Solid(16, 16, qRgb(0, 0, 0));
    QImage mask = Solid(16, 16, qRgb(255, 255, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            // Sprite and mask are changed at the same pixels, 2 to 5 both ways, so that the two
            // blocks coincide.
            sprite.setPixel(x, y, NoteSpriteColour);
            mask.setPixel(x, y, qRgb(0, 0, 0));
        }
    Save(sprite, File("graphics/note.gif"));
    if (withNoteMask)
        Save(mask, File("graphics/note_m.gif"));
    Save(Solid(16, 16, DungeonColour), File("graphics/dungeon.gif"));
    Save(Solid(16, 16, SpecialColour), File("graphics/special.gif"));
    const char* feet[4] = {"foot.gif", "foot2.gif", "foot3.gif", "foot4.gif"};
    for (int which = 1; which <= 4; ++which)
        Save(Solid(8, 10, FootColour(which)), File(std::string("graphics/") + feet[which - 1]));
    for (const char* name : {"new.gif", "load.gif", "save.gif", "lock.gif", "movement.gif", "gotoxy.gif",
                             "gotonote.gif", "gotosettlement.gif", "horses.gif", "mpclipboard.gif", "orrelwick.gif"})
        Save(Solid(16, 16, qRgb(90, 90, 90)), File(std::string("graphics/") + name));
}

void ProgramFolder::WriteOptions(const std::string& text)
{
    QFile out(QString::fromStdString(File("orrelwick.ini")));
    out.open(QIODevice::WriteOnly);
    QByteArray bytes = QByteArray::fromStdString(text);
    // Expects bare line feeds: text that already holds CR LF would end up with two CRs.
    bytes.replace("\n", "\r\n");
    out.write(bytes);
}

std::string ProgramFolder::ReadOptions() const
{
    QFile in(QString::fromStdString(File("orrelwick.ini")));
    // A missing file reads as an empty string, just like an empty one.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll().toStdString();
}

MainWindowHarness::MainWindowHarness() { state.AppPath = folder.Path(); }

MainWindowHarness::~MainWindowHarness()
{
    // The about window is closed while the main window still exists; the members are destroyed
    // only after this body.
    if (window)
        window->CloseAboutWindow();
}

void MainWindowHarness::MakeWindow()
{
    window = std::make_unique<frmMain>(state, prompts, pump, clipboard);
}

bool MainWindowHarness::Start()
{
    folder.WriteGraphics();
    MakeWindow();
    return window->Form_Load();
}

QImage MainWindowHarness::View() const { return window->Picture1->Image(); }

QImage MainWindowHarness::MiniMap() const { return window->MiniMap->Image(); }

} // namespace orrelwick::testing
