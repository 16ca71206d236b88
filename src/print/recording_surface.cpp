/*
 * Paints a test page into its own white RGB image and records each drawn item; sizes in twips come
 * back from the image size and dpi.
 */
#include "print/recording_surface.h"

#include <cmath>

RecordingSurface::RecordingSurface(double widthInches, double heightInches, double dpi, QString deviceName)
    : DrawingSurface(std::move(deviceName)), dpi_(dpi)
{
    // At least one pixel each way; 8.5 x 11 at 96 dpi gives 816 x 1056.
    image_ = QImage(std::max(1, int(std::lround(widthInches * dpi))), std::max(1, int(std::lround(heightInches * dpi))),
                    QImage::Format_RGB32);
    // At 96 dpi this is 3779.5, which rounds to 3780.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(Qt::white);
    ResetScale();
}

RecordingSurface::~RecordingSurface()
{
    if (painter_.isActive())
        painter_.end();
}

// Back to twips: 816 pixels at 96 dpi is 12240.
int RecordingSurface::Width() const { return int(std::lround(image_.width() * 1440.0 / dpi_)); }
int RecordingSurface::Height() const { return int(std::lround(image_.height() * 1440.0 / dpi_)); }

QPainter* RecordingSurface::Painter()
{
    if (!painter_.isActive())
        painter_.begin(&image_);
    return &painter_;
}

QPaintDevice* RecordingSurface::MetricsDevice() const { return const_cast<QImage*>(&image_); }

// Ends the painter so the image holds all drawing so far; the next Painter call begins it again.
const QImage& RecordingSurface::Image()
{
    if (painter_.isActive())
        painter_.end();
    return image_;
}

void RecordingSurface::NewPage()
{
    if (painter_.isActive())
        painter_.end();
    RecordPageEnd();
    image_.fill(Qt::white);
    HomePosition();
}
