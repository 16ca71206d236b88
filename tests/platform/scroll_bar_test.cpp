// The scroll bar: Value from code fires Change, a value outside Min to Max is refused with an
// error and the bar keeps its value, and the user's moves fire Change too.
#include "gui_fixture.h"

#include "platform/runtime_error.h"
#include "platform/scroll_bar.h"

#include <QScrollBar>

namespace {
TEST_F(GuiTest, ScrollBarRefusesValuesOutsideItsRange)
{
    ScrollBar bar(Window(), Qt::Vertical, QStringLiteral("VScroll1"));
    EXPECT_EQ(bar.Widget()->objectName(), QStringLiteral("VScroll1"));
    bar.SetMax(7740);
    bar.SetMin(-500);
    bar.SetSmallChange(774);
    bar.SetLargeChange(3870);
    bar.Change = [&] { log << QString::number(bar.Value()); };
    bar.SetValue(774);
    bar.SetValue(774); // the same value again fires nothing
    for (int refused : {-501, 7741}) {
        try {
            bar.SetValue(refused);
            ADD_FAILURE() << refused << " accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrInvalidPropertyValue);
        }
    }
    EXPECT_EQ(bar.Value(), 774);
    // The user's step goes through the same event.
    bar.Inner()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.Value(), 1548);
    EXPECT_EQ(log, (QStringList{QStringLiteral("774"), QStringLiteral("1548")}));
    EXPECT_THROW(bar.SetSmallChange(0), RuntimeError);
}
} // namespace
