#pragma once
// Positions are kept in twips (1440 per inch, 15 per pixel at 96 dpi) and colours as the toolkit's
// values (&H00BBGGRR, system colours &H800000xx). Each is converted to Qt here and nowhere else.
#include <QColor>
#include <cstdint>

constexpr int TwipsPerPixel = 15;
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

using OleColor = std::uint32_t;
constexpr OleColor vbGrayText = 0x80000011;   // system colour 17, grey text
constexpr OleColor vbButtonText = 0x80000012; // system colour 18, button text
constexpr OleColor vbWindowText = 0x80000008;
constexpr OleColor vbButtonFace = 0x8000000F;
constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbWhite = 0xFFFFFF;
constexpr OleColor RGB(int r, int g, int b) { return OleColor(r & 0xFF) | OleColor(g & 0xFF) << 8 | OleColor(b & 0xFF) << 16; }

QColor ToQColor(OleColor color);

constexpr OleColor vbWindowBackground = 0x80000005; // system colour 5, window background
