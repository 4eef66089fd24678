#include "workspace/tile_atlas.h"

#include <QPainter>

namespace orrelwick {

QImage LoadPictureFile(const std::string& path)
{
    QImage picture(QString::fromLocal8Bit(path.c_str()));
    if (picture.isNull())
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32);
}

frmGraphics::frmGraphics() : pctGraphics(Width, Height, QImage::Format_RGB32)
{
    pctGraphics.fill(Qt::black);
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
    QPainter painter(&pctGraphics);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, picture);
}

} // namespace orrelwick
