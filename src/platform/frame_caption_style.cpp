/*
 * Draws a group box's border through the middle of its caption's line, with a gap cut for the
 * caption. subControlRect places the caption, border and contents from the font's line height.
 * drawComplexControl clips the caption out, draws a sunken one-pixel border, then the caption
 * text. SetCaptionOnBorder gives each box its own style object.
 */
#include "platform/frame_caption_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {
constexpr int CaptionLeft = 6;    // pixels from the frame's left edge to the caption's gap
constexpr int CaptionPadding = 2; // blank either side of the caption, in the border's gap

class CaptionOnBorderStyle : public QProxyStyle {
public:
    // The proxy wraps a new style built from the application style's name, not the application's
    // own style object.
    CaptionOnBorderStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int lineHeight = box->fontMetrics.height();
        const bool captioned = !box->text.isEmpty();
        switch (part) {
        case SC_GroupBoxLabel:
            // With a 16-pixel line and a caption 30 pixels wide, the caption spans x 6 to 40 and y
            // 0 to 16, the border starts at y 8 and the contents at y 16.
            return captioned ? QRect(CaptionLeft, 0, box->fontMetrics.horizontalAdvance(box->text) + 2 * CaptionPadding, lineHeight)
                             : QRect();
        case SC_GroupBoxFrame: return box->rect.adjusted(0, captioned ? lineHeight / 2 : 0, 0, 0);
        // An uncaptioned box insets its contents by 2 pixels on every side.
        case SC_GroupBoxContents: return box->rect.adjusted(2, captioned ? lineHeight : 2, -2, -2);
        default: return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        painter->save();
        if (!label.isEmpty())
            painter->setClipRegion(QRegion(box->rect) - label); // the border breaks for the caption
        qDrawShadeRect(painter, subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget), box->palette, true, 1, 0);
        painter->restore();
        // The caption is drawn after the painter is restored, so the clip that cut the border's
        // gap does not hide it.
        if (!label.isEmpty())
            drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                         box->state & State_Enabled, box->text, QPalette::WindowText);
    }
};
} // namespace

void SetCaptionOnBorder(QGroupBox* box)
{
    auto* style = new CaptionOnBorderStyle;
    // The style is deleted with the box, since setStyle alone leaves it undeleted.
    style->setParent(box); // a widget does not own its style
    box->setStyle(style);
}
