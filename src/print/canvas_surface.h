#pragma once
// The preview's page canvas: a picture box's persistent image at 96 dots per inch, sized in
// twips, saved page by page as a Windows bitmap. Its Picture is the background that Cls
// restores (empty: BackColor).
#include "print/drawing_surface.h"

#include <QImage>
#include <QPainter>

class CanvasSurface : public DrawingSurface {
public:
    explicit CanvasSurface(QString deviceName = QStringLiteral("Picture1"));
    ~CanvasSurface() override;

    int Width() const override { return widthTwips_; }
    int Height() const override { return heightTwips_; }
    // Resizes the canvas (twips); the image is cleared to the background.
    void SetSize(int widthTwips, int heightTwips);

    // The persistent image: everything drawn since the last Cls.
    const QImage& Image();
    // The background picture (a null image clears it).
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void Cls() override;

    // Saves the persistent image as a Windows bitmap (records a page end); false on failure.
    bool SavePicture(const QString& path);

    // Called after each change of the image, so a widget showing it can repaint.
    std::function<void()> Changed;

protected:
    double Dpi() const override { return 96.0; }
    double DrawableWidthPx() const override { return image_.width(); }
    double DrawableHeightPx() const override { return image_.height(); }
    QPainter* Painter() override;
    QPaintDevice* MetricsDevice() const override;

private:
    void endPainting();
    int widthTwips_ = 0;
    int heightTwips_ = 0;
    QImage image_;
    QImage picture_;
    QPainter painter_;
};
