#pragma once
// A surface for tests: a page of a given size and resolution that paints into an image of its
// own and records every item drawn on it (whether or not DrawingRecord is active).
#include "print/drawing_record.h"
#include "print/drawing_surface.h"

#include <QImage>
#include <QPainter>
#include <vector>

class RecordingSurface : public DrawingSurface {
public:
    // A page of widthInches x heightInches at dpi dots per inch, in scale mode vbTwips.
    RecordingSurface(double widthInches, double heightInches, double dpi = 96.0,
                     QString deviceName = QStringLiteral("Recording"));
    ~RecordingSurface() override;

    int Width() const override;
    int Height() const override;
    // Every item drawn on this surface, in order.
    const std::vector<DrawnItem>& Items() const { return items_; }
    const QImage& Image();
    // Ends the current page (a page-end item; the page is cleared).
    void NewPage();

protected:
    double Dpi() const override { return dpi_; }
    double DrawableWidthPx() const override { return image_.width(); }
    double DrawableHeightPx() const override { return image_.height(); }
    QPainter* Painter() override;
    QPaintDevice* MetricsDevice() const override;
    void OnRecord(const DrawnItem& item) override { items_.push_back(item); }

private:
    double dpi_;
    QImage image_;
    QPainter painter_;
    std::vector<DrawnItem> items_;
};
