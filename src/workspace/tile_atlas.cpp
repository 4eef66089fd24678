#include "workspace/tile_atlas.h"

#include <QPainter>

namespace orrelwick {

QImage LoadPictureFile(const std::string& path)
{
    QImage picture(QString::fromLocal8Bit(path.c_str()));
    if (picture.isNull())
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32);
}

frmGraphics::frmGraphics() : pctGraphics(Width, Height, QImage::Format_RGB32)
{
    pctGraphics.fill(Qt::black);
}

void frmGraphics::Clear(int x, int y)
{
    QPainter painter(&pctGraphics);
    painter.fillRect(x, y, CellSize, CellSize, Qt::black);
}

bool frmGraphics::LoadPicture(const std::string& path)
{
    pctLoad = LoadPictureFile(path);
    return !pctLoad.isNull();
}

void frmGraphics::Paint(const QImage& picture, int x, int y)
{
    if (picture.isNull())
        return;
    // The atlas is opaque: transparent parts of a picture become black, which the note
    // sprite needs for its OR copy.
    QPainter painter(&pctGraphics);
    painter.fillRect(QRect(QPoint(x, y), picture.size()), Qt::black);
    painter.drawImage(x, y, picture);
}

} // namespace orrelwick
