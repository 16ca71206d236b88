/*
 * Keeps the drawing as an RGB32 image at 96 dots per inch and paints it through one QPainter that
 * Painter() opens lazily. Every method that reads, replaces, clears or saves the image ends that
 * painter first. Both SetSize and Cls repaint the background: BackColor, then the Picture at the
 * top left. They then call Changed so a widget showing the image can repaint.
 */
#include "print/canvas_surface.h"

#include <QImageWriter>
#include <cmath>

namespace {
constexpr int DotsPerMeter96 = 3780; // 96 dots per inch

QImage blankImage(int widthPx, int heightPx, OleColor background)
{
    // Each side is at least one pixel, so a zero or negative size still gives a valid image.
    QImage image(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    image.fill(ToQColor(background));
    return image;
}
} // namespace

CanvasSurface::CanvasSurface(QString deviceName) : DrawingSurface(std::move(deviceName))
{
    image_ = blankImage(1, 1, BackColor());
    ResetScale();
}

CanvasSurface::~CanvasSurface() { endPainting(); }

void CanvasSurface::endPainting()
{
    if (painter_.isActive())
        painter_.end();
}

// The painter stays active across draws until endPainting, so consecutive draws share one begin().
QPainter* CanvasSurface::Painter()
{
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
    }
    return &painter_;
}

QPaintDevice* CanvasSurface::MetricsDevice() const { return const_cast<QImage*>(&image_); }

void CanvasSurface::SetSize(int widthTwips, int heightTwips)
{
    endPainting();
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    // 15 twips per pixel at 96 dpi (1440/96); e.g. 12600 twips gives 840 pixels.
    const int w = int(std::lround(widthTwips / 15.0)), h = int(std::lround(heightTwips / 15.0));
    image_ = blankImage(w, h, BackColor());
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    ResetScale();
    if (Changed)
        Changed();
}

const QImage& CanvasSurface::Image()
{
    endPainting();
    return image_;
}

void CanvasSurface::SetPicture(const QImage& picture)
{
    picture_ = picture;
    Cls();
}

void CanvasSurface::Cls()
{
    endPainting();
    image_.fill(ToQColor(BackColor()));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    DrawingSurface::Cls();
    if (Changed)
        Changed();
}

// The painter is ended first so that every draw is in the image when it is written; the writer's
// result is returned.
bool CanvasSurface::SavePicture(const QString& path)
{
    endPainting();
    RecordPageEnd();
    QImageWriter writer(path, "bmp");
    return writer.write(image_);
}
