#include "platform/scrolling_body.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

ScrollingBody::ScrollingBody(QWidget* window) : QScrollArea(window)
{
    setObjectName(QStringLiteral("ScrollingBody"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(new QWidget);
    // The layout keeps the area on the whole window before any handler of the window sees a resize.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's size is set by code, never by the layout.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(this);
}

ScrollingBody* ScrollingBody::Of(const QWidget* window)
{
    return window ? window->findChild<ScrollingBody*>(QStringLiteral("ScrollingBody"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QSize ScrollingBody::DesignedSize() const { return widget()->minimumSize(); }

void ScrollingBody::SetDesignedSize(QSize size) { widget()->setMinimumSize(size); }

QSize ScrollingBody::WindowSizeFor(QSize room) const
{
    QSize size = DesignedSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A bar along one edge takes room from the other direction, which may then need its own.
    const bool wide = size.width() > room.width();
    const bool tall = size.height() + (wide ? bar : 0) > room.height();
    if (tall)
        size.rwidth() += bar;
    if (wide || size.width() > room.width())
        size.rheight() += bar;
    return size.boundedTo(room);
}

void ScrollingBody::keyPressEvent(QKeyEvent* event) { event->ignore(); }
