/*
 * Turns twips into whole pixels and back at 15 twips a pixel, and the toolkit's colour values into
 * QColor.
 */
#include "platform/units.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

// Rounds to the nearest pixel: 22 twips is 1.47, giving 1; 23 is 1.53, giving 2.
int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

double PixelsToTwips(int pixels) { return double(pixels) * TwipsPerPixel; }

QColor ToQColor(OleColor color)
{
    // The high bit marks a system colour; its low byte picks a palette role, and unknown codes
    // give window text.
    if (color & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFF) {
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::Active, QPalette::ButtonText);
        case 0x08: return palette.color(QPalette::Active, QPalette::WindowText);
        case 0x0F: return palette.color(QPalette::Active, QPalette::Button);
        case 0x05: return palette.color(QPalette::Active, QPalette::Base);
        default: return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }
    // Red sits in the low byte: 0x0000FF gives QColor(255, 0, 0).
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}
