// A fixed dialog larger than the screen: its window takes the designed size, or as much as the
// screen holds with the bars that then show, and never more than the room.
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/scrolling_body.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

namespace {
std::string Text(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

struct RoomCase {
    const char* what;
    QSize room;
    QSize expected; // before the bars: a bar's width is added beside or below where the case says
    bool barBeside, barBelow;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.what; }

class WindowSizeForRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(WindowSizeForRoom, ShowsTheDesignedSizeOrWhatTheRoomHoldsWithItsBars)
{
    QWidget window;
    auto* body = new ScrollingBody(&window);
    body->SetDesignedSize(QSize(400, 300));
    const int bar = body->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body);
    const RoomCase& c = GetParam();
    const QSize expected = (c.expected + QSize(c.barBeside ? bar : 0, c.barBelow ? bar : 0))
                               .boundedTo(c.room);
    const QSize size = body->WindowSizeFor(c.room);
    EXPECT_TRUE(size == expected) << c.what << ": " << Text(size) << ", expected " << Text(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, WindowSizeForRoom,
    ::testing::Values(RoomCase{"room to spare", QSize(800, 600), QSize(400, 300), false, false},
                      RoomCase{"exactly the designed size", QSize(400, 300), QSize(400, 300), false, false},
                      RoomCase{"too short: a bar beside", QSize(800, 200), QSize(400, 200), true, false},
                      RoomCase{"too narrow: a bar below", QSize(300, 600), QSize(300, 300), false, true},
                      RoomCase{"too small both ways", QSize(300, 200), QSize(300, 200), false, false},
                      // The bar beside takes the room's last width: a bar below follows.
                      RoomCase{"too short with no width to spare", QSize(405, 200), QSize(405, 200), false, false}));

class TallDialog : public SingleForm<TallDialog> {
public:
    TallDialog() : SingleForm(NewDialogWindow())
    {
        bottom = new CommandButton(Body(), QStringLiteral("cmdBottom"), QStringLiteral("Bottom"));
    }
    ~TallDialog() override { delete bottom; }
    CommandButton* bottom;
};

// A fixed dialog too tall for the screen but narrow enough for it scrolls up and down only: its
// window grows by the bar beside, so that no control hides under the bar and no bar below shows.
TEST(FixedDialogOnASmallScreen, TooTallScrollsOneWayWithItsWholeWidthShown)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TallDialog& dialog = TallDialog::Get();
    QWidget* window = dialog.Widget();
    window->resize(300, screen.height() + 400);
    dialog.bottom->Widget()->setGeometry(10, screen.height() + 350, 100, 30);
    dialog.SetBorderStyle(vbFixedDialog);
    dialog.Show();
    DoEvents();
    ScrollingBody* body = ScrollingBody::Of(window);
    ASSERT_NE(body, nullptr);
    EXPECT_LE(window->height(), screen.height());
    EXPECT_TRUE(body->verticalScrollBar()->isVisible());
    EXPECT_FALSE(body->horizontalScrollBar()->isVisible()) << "window " << Text(window->size());
    EXPECT_GE(body->viewport()->width(), 300);
    dialog.Unload();
    DoEvents();
}

} // namespace
